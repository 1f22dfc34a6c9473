#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/MotionApplier.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/TrackEntry.h"
#include "engine/core/Component.h"

namespace engine {

// A skeletal animation stand-in: the named animations and skins of a description, played on
// numbered tracks. Each track has a current entry and a queue; a queued entry takes over when
// its delay after the previous entry's start has passed. Advanced each Update by the scaled
// frame delta × timeScale × the entry's timeScale.
//
// Listeners, entry's first and then the component's: start when an entry becomes current
// (at once, inside SetAnimation, or when a queued entry takes over), complete each time an
// entry reaches its duration (every loop), end when it is replaced or cleared. Track 0's
// stand-in motion is applied to the node.
class SkeletonAnimation : public ComponentOf<SkeletonAnimation> {
public:
    // Set before the component awakes: played looping or not on track 0, and the skin.
    std::string startingAnimation;
    bool startingLoop = false;
    std::string initialSkinName;
    float timeScale = 1;
    std::function<void(TrackEntry&)> onStart;
    std::function<void(TrackEntry&)> onComplete;
    std::function<void(TrackEntry&)> onEnd;

    SkeletonAnimation() = default;
    // A copy shares the description and settings and starts with empty tracks.
    SkeletonAnimation(const SkeletonAnimation& other);

    // The description ("Skeletons/star"); the tracks are cleared. False (logged) on a miss.
    bool Load(std::string_view path);
    bool IsValid() const { return data_ != nullptr; }
    const std::shared_ptr<const SkeletonData>& Data() const { return data_; }
    bool HasAnimation(std::string_view name) const;
    // The animation's duration, or -1 when there is none.
    float AnimationDuration(std::string_view name) const;

    const std::string& Skin() const { return skin_; }
    // False (logged) for a skin the description does not have.
    bool SetSkin(std::string_view name);

    // Replaces the track's entry (which ends) and drops its queue. Null (logged) for an
    // unknown animation.
    std::shared_ptr<TrackEntry> SetAnimation(int track, std::string_view name, bool loop);
    // Queues after the track's last entry. A delay ≤ 0 counts from that entry's end (for a
    // loop, the end of its current cycle) plus the delay; on an empty track it plays at once.
    std::shared_ptr<TrackEntry> AddAnimation(int track, std::string_view name, bool loop, float delay = 0);
    std::shared_ptr<TrackEntry> GetCurrent(int track) const;
    void ClearTrack(int track);
    void ClearTracks();
    // Track 0's current animation, or empty.
    const std::string& AnimationName() const;
    const std::string& StandInSprite() const;

protected:
    void Awake() override;
    void Update() override;

private:
    struct Track {
        std::shared_ptr<TrackEntry> current;
        std::vector<std::shared_ptr<TrackEntry>> queue;
    };

    std::shared_ptr<TrackEntry> MakeEntry(int track, const AnimationClip& clip, bool loop);
    Track& EnsureTrack(int track);
    bool IsCurrent(int track, const TrackEntry* entry) const;
    // Advances the current entry of `track` by `delta` and hands over to queued entries.
    void AdvanceTrack(int track, double delta);
    // Reports the completions in (from, to]; false when the track changed meanwhile.
    bool ReportCompletions(int track, const std::shared_ptr<TrackEntry>& entry, double from, double to);
    void FireStart(const std::shared_ptr<TrackEntry>& entry);
    void FireComplete(const std::shared_ptr<TrackEntry>& entry);
    void FireEnd(const std::shared_ptr<TrackEntry>& entry);
    void ApplyMotion();

    std::shared_ptr<const SkeletonData> data_;
    std::string skin_;
    std::vector<Track> tracks_;
    MotionApplier motion_;
};

}  // namespace engine
