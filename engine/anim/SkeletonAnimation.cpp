/*
 * Plays named clips on numbered tracks and tells listeners when an entry starts, completes or
 * ends. SetAnimation replaces a track's entry at once, AddAnimation queues behind it, and Update
 * moves each track forward through AdvanceTrack, which reports completions and hands over to
 * queued entries. Listeners run in the middle of these steps and may change the tracks themselves,
 * so state is updated before a listener is called and IsCurrent is asked afterwards. The node
 * shows the motion of track 0, refreshed by ApplyMotion.
 */
#include "engine/anim/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
// Accessors that return a reference need an object that outlives the call when there is no name or
// sprite to give.
const std::string kNone;
constexpr double kEpsilon = 1e-5;
// Both limits bound the work of one step: after a long frame with a very short loop, or when
// listeners keep queueing zero-length entries.
constexpr long kMaxCompletionsPerStep = 64;
constexpr int kMaxHandoversPerStep = 16;
}  // namespace

// Tracks and the motion applier are left at their defaults, so the copy does not share playing
// entries with the original. Awake or a call to SetAnimation starts it.
SkeletonAnimation::SkeletonAnimation(const SkeletonAnimation& other)
    : ComponentOf<SkeletonAnimation>(other),
      startingAnimation(other.startingAnimation),
      startingLoop(other.startingLoop),
      initialSkinName(other.initialSkinName),
      timeScale(other.timeScale),
      onStart(other.onStart),
      onComplete(other.onComplete),
      onEnd(other.onEnd),
      data_(other.data_),
      skin_(other.skin_) {}

bool SkeletonAnimation::Load(std::string_view path) {
    auto data = SkeletonData::Load(path);
    if (!data) return false;
    // The old tracks end while the old description is still in place, so that is what end
    // listeners see. A failed load returns earlier and leaves everything playing.
    ClearTracks();
    data_ = std::move(data);
    // front() relies on SkeletonData::FromJson, which puts in "default" when a description lists
    // no skins.
    skin_ = data_->skins.front();
    // Loaded after the component awoke (added to a live node first): start as Awake would.
    if (IsActiveAndEnabled()) {
        if (!initialSkinName.empty()) SetSkin(initialSkinName);
        if (!startingAnimation.empty()) SetAnimation(0, startingAnimation, startingLoop);
    }
    return true;
}

bool SkeletonAnimation::HasAnimation(std::string_view name) const {
    return data_ && data_->FindAnimation(name) != nullptr;
}

float SkeletonAnimation::AnimationDuration(std::string_view name) const {
    const AnimationClip* clip = data_ ? data_->FindAnimation(name) : nullptr;
    return clip ? clip->length : -1.0f;
}

bool SkeletonAnimation::SetSkin(std::string_view name) {
    if (!data_ || !data_->HasSkin(name)) {
        Log::Warning("SkeletonAnimation: no skin \"" + std::string(name) + "\" in \"" +
                     (data_ ? data_->path : std::string("(nothing loaded)")) + "\"");
        return false;
    }
    skin_ = std::string(name);
    return true;
}

// Copies what playback needs out of the clip, so an entry stays usable after another description
// is loaded.
std::shared_ptr<TrackEntry> SkeletonAnimation::MakeEntry(int track, const AnimationClip& clip, bool loop) {
    auto entry = std::make_shared<TrackEntry>();
    entry->name_ = clip.name;
    entry->duration_ = clip.length;
    entry->loop_ = loop;
    entry->track_ = track;
    entry->motion_ = clip.motion;
    entry->sprite_ = clip.sprite;
    return entry;
}

// Track 2 on an empty component creates tracks 0 to 2, the first two without an entry. Growing may
// move the tracks, so a reference from here must not be used after a listener has run. Callers
// reject negative numbers first.
SkeletonAnimation::Track& SkeletonAnimation::EnsureTrack(int track) {
    if (static_cast<int>(tracks_.size()) <= track) tracks_.resize(track + 1);
    return tracks_[track];
}

// Compares the entry object and not its name, so restarting the same animation counts as a change.
// The bounds check lets callers ask about a track that was not created yet.
bool SkeletonAnimation::IsCurrent(int track, const TrackEntry* entry) const {
    return track < static_cast<int>(tracks_.size()) && tracks_[track].current.get() == entry;
}

std::shared_ptr<TrackEntry> SkeletonAnimation::SetAnimation(int track, std::string_view name, bool loop) {
    const AnimationClip* clip = data_ ? data_->FindAnimation(name) : nullptr;
    if (!clip || track < 0) {
        Log::Warning("SkeletonAnimation: no animation \"" + std::string(name) + "\" in \"" +
                     (data_ ? data_->path : std::string("(nothing loaded)")) + "\"");
        return nullptr;
    }
    auto entry = MakeEntry(track, *clip, loop);
    Track& t = EnsureTrack(track);
    t.queue.clear();  // never started: they get no callbacks
    auto old = std::move(t.current);
    // The new entry is in place before the old one's end listeners run. If such a listener sets or
    // clears this track, the new entry is no longer current and its start is not reported; the
    // caller then gets back an entry that has already ended.
    t.current = entry;
    if (old) FireEnd(old);
    if (IsCurrent(track, entry.get())) FireStart(entry);
    ApplyMotion();
    return entry;
}

std::shared_ptr<TrackEntry> SkeletonAnimation::AddAnimation(int track, std::string_view name, bool loop,
                                                            float delay) {
    const AnimationClip* clip = data_ ? data_->FindAnimation(name) : nullptr;
    if (!clip || track < 0) {
        Log::Warning("SkeletonAnimation: no animation \"" + std::string(name) + "\" in \"" +
                     (data_ ? data_->path : std::string("(nothing loaded)")) + "\"");
        return nullptr;
    }
    Track& t = EnsureTrack(track);
    // With nothing to wait for, the entry becomes current and its start listeners run right away.
    // A positive delay is set afterwards and holds back its time, not its start.
    if (!t.current) {
        auto entry = SetAnimation(track, name, loop);
        if (entry && delay > 0) entry->delay_ = delay;
        return entry;
    }
    // Delays count from the start of the entry just ahead, which is the last queued one if there
    // is a queue.
    const TrackEntry& last = t.queue.empty() ? *t.current : *t.queue.back();
    double at = delay;
    if (at <= 0) {
        // Turns a delay of 0 or less into a time on the previous entry's clock. For a 2-second
        // loop at 3 seconds, floor(1.5) + 1 gives 2 cycles, so a delay of -0.5 takes over at 3.5.
        // A 2-second one-shot would give 1.5, or 2.5 if it had already been held to 3 seconds.
        const double duration = last.duration_;
        if (duration > 0) {
            if (last.loop_)
                at += duration * (1 + std::floor(last.trackTime_ / duration + kEpsilon));
            else
                at += std::max(duration, last.trackTime_);
        } else {
            at += last.trackTime_;
        }
    }
    auto entry = MakeEntry(track, *clip, loop);
    // A negative delay longer than the wait is cut to 0, which means the next step that moves the
    // track.
    entry->delay_ = std::max(0.0, at);
    t.queue.push_back(entry);
    return entry;
}

std::shared_ptr<TrackEntry> SkeletonAnimation::GetCurrent(int track) const {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) return nullptr;
    return tracks_[track].current;
}

// The track is emptied before the end listeners run, so an animation they set here survives and is
// the one ApplyMotion shows.
void SkeletonAnimation::ClearTrack(int track) {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) return;
    tracks_[track].queue.clear();
    auto old = std::move(tracks_[track].current);
    tracks_[track].current = nullptr;
    if (old) FireEnd(old);
    ApplyMotion();
}

void SkeletonAnimation::ClearTracks() {
    for (int i = 0; i < static_cast<int>(tracks_.size()); ++i) ClearTrack(i);
}

// The reference belongs to the entry, so it is good while something still holds that entry. Copy
// it before changing track 0.
const std::string& SkeletonAnimation::AnimationName() const {
    auto entry = GetCurrent(0);
    return entry ? entry->name_ : kNone;
}

// The current clip's own picture goes before the description's general one.
const std::string& SkeletonAnimation::StandInSprite() const {
    auto entry = GetCurrent(0);
    if (entry && !entry->sprite_.empty()) return entry->sprite_;
    return data_ ? data_->sprite : kNone;
}

void SkeletonAnimation::Awake() {
    // The skin comes first so that start listeners already see it. Testing data_ avoids a warning
    // when nothing is loaded yet.
    if (!initialSkinName.empty() && data_) SetSkin(initialSkinName);
    if (!startingAnimation.empty() && data_) SetAnimation(0, startingAnimation, startingLoop);
}

void SkeletonAnimation::Update() {
    const double delta = static_cast<double>(Time::DeltaTime()) * timeScale;
    // The size is read again each round because a listener may add tracks. A hand-over does not
    // refresh the node itself, hence the ApplyMotion after the loop.
    for (int i = 0; i < static_cast<int>(tracks_.size()); ++i) AdvanceTrack(i, delta);
    ApplyMotion();
}

// Holding the entry in a local pointer keeps it alive while its own listeners replace it. Time
// does not run backwards: a negative component timeScale stops here, and a negative entry
// timeScale counts as 0.
void SkeletonAnimation::AdvanceTrack(int track, double delta) {
    auto entry = tracks_[track].current;
    if (!entry || delta <= 0) return;
    double d = delta * std::max(0.0f, entry->timeScale);
    if (entry->delay_ > 0) {
        entry->delay_ -= d;
        if (entry->delay_ > 0) return;
        // What remains after the delay goes to the animation: 0.3 seconds of delay and a step of
        // 0.5 leave 0.2.
        d = -entry->delay_;
        entry->delay_ = 0;
    }
    double from = entry->trackTime_;
    entry->trackTime_ += d;
    if (!ReportCompletions(track, entry, from, entry->trackTime_)) return;

    for (int hand = 0; hand < kMaxHandoversPerStep; ++hand) {
        // Looked up again each round, since the listeners of the round before may have resized
        // tracks_.
        Track& t = tracks_[track];
        if (t.queue.empty() || entry->trackTime_ + kEpsilon < t.queue.front()->delay_) return;
        auto next = t.queue.front();
        t.queue.erase(t.queue.begin());
        // If the old entry stands at 1.2 and the next was due at 1.0, the next begins at 0.2, so a
        // chain does not drift with the frame rate.
        const double carried = std::max(0.0, entry->trackTime_ - next->delay_);
        next->delay_ = 0;
        t.current = next;
        FireEnd(entry);
        if (!IsCurrent(track, next.get())) return;
        FireStart(next);
        if (!IsCurrent(track, next.get())) return;
        // The time past the hand-over belongs to the new entry.
        next->trackTime_ = carried;
        if (!ReportCompletions(track, next, 0, carried)) return;
        entry = next;
    }
}

bool SkeletonAnimation::ReportCompletions(int track, const std::shared_ptr<TrackEntry>& entry, double from,
                                          double to) {
    const double duration = entry->duration_;
    // A zero-length clip has no span to cross and would divide by zero below, so a flag makes it
    // complete once, even when looping.
    if (duration <= kEpsilon) {
        if (entry->completedEmpty_) return true;
        entry->completedEmpty_ = true;
        FireComplete(entry);
        return IsCurrent(track, entry.get());
    }
    if (!entry->loop_) {
        // True just for the step that crosses the end, so an entry held past its end does not
        // complete again.
        if (from + kEpsilon < duration && to + kEpsilon >= duration) {
            FireComplete(entry);
            return IsCurrent(track, entry.get());
        }
        return true;
    }
    // Counts the cycle ends crossed: with duration 1, going from 0.5 to 2.25 gives first 1 and
    // last 2, so two calls. Both ends use the same tolerance, so an end reached early by rounding
    // is not counted again in the next step.
    const long first = static_cast<long>(std::floor((from + kEpsilon) / duration)) + 1;
    const long last = static_cast<long>(std::floor((to + kEpsilon) / duration));
    for (long k = std::max(first, last - kMaxCompletionsPerStep + 1); k <= last; ++k) {
        FireComplete(entry);
        if (!IsCurrent(track, entry.get())) return false;
    }
    return true;
}

void SkeletonAnimation::FireStart(const std::shared_ptr<TrackEntry>& entry) {
    if (entry->onStart) entry->onStart(*entry);
    if (onStart) onStart(*entry);
}

void SkeletonAnimation::FireComplete(const std::shared_ptr<TrackEntry>& entry) {
    if (entry->onComplete) entry->onComplete(*entry);
    if (onComplete) onComplete(*entry);
}

void SkeletonAnimation::FireEnd(const std::shared_ptr<TrackEntry>& entry) {
    // Set first, so HasEnded() is already true inside the end listeners.
    entry->ended_ = true;
    if (entry->onEnd) entry->onEnd(*entry);
    if (onEnd) onEnd(*entry);
}

// Works from track 0 whichever track changed, and takes the motion off the node when that track is
// empty.
void SkeletonAnimation::ApplyMotion() {
    Node* node = GetNode();
    if (!node) return;
    auto entry = GetCurrent(0);
    if (entry)
        motion_.Apply(*node, entry->motion_, entry->AnimationTime());
    else
        motion_.Remove(*node);
}

}  // namespace engine
