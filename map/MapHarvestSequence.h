#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"

class Flower;
class FlowerBody;
class MapScroll;

// The flower harvest over the map's scroll view. The gold is credited at once; then flowers
// fly to the gold counter, each arrival advancing the shown count by one while gold is left to
// show. Blooming plots on screen fly from where they stand; plots below or above the view, and
// the maps below and above the shown one, send flowers in from the bottom or top edge, at most
// 20 per side and exactly 20 whenever there are other maps on that side.
//
// It lives on the scroll's node (Of adds it there) and keeps its running counts on the scroll
// (MapScroll::glod, oldGlod). Flights run in the local space of the scroll's parent, whose child
// "Gold" is the counter they fly to.
class MapHarvestSequence : public engine::ComponentOf<MapHarvestSequence> {
public:
    // Flight kinds (posType).
    static constexpr int kFromBelow = 1;
    static constexpr int kOnScreen = 2;
    static constexpr int kFromAbove = 3;
    static constexpr int kSideFlights = 20;
    static constexpr float kFlightTime = 1;
    // The flights land this far below the counter's centre.
    static constexpr float kGoldDrop = 30;
    // A plot counts as below the view once it is more than this far under its bottom edge.
    static constexpr float kBelowMargin = 100;
    // Between two departures of one run.
    static constexpr float kGapMin = 0.03f;
    static constexpr float kGapMax = 0.08f;

    // The sequence of the scroll's node, added on first use.
    static MapHarvestSequence* Of(MapScroll* scroll);

    // Runs the harvest; `call` runs once, when the last flight has landed (at once when no
    // flight is expected). While it runs the scroll's input shield is on and its inertia off;
    // `call` is expected to end with MapScroll::HarvestCompleted (without `call` the sequence
    // does that itself).
    void Harvest(std::function<void()> call);
    bool IsRunning() const { return running_; }
    // The flights still expected to land (T).
    int Expected() const { return nExpected_; }
    // The flights the last harvest sent, by kind, and how many of them were temporary flowers
    // standing for maps that are not shown.
    int Sent(int posType) const { return InRange(posType) ? sent_[static_cast<std::size_t>(posType)] : 0; }
    int SentTemporary(int posType) const {
        return InRange(posType) ? temporary_[static_cast<std::size_t>(posType)] : 0;
    }

    // How many flights one side off screen sends: 20 when there are other maps on that side,
    // else one per plot there, never more than 20.
    static int SideFlights(bool hasOtherMaps, std::size_t plots);

    // One blooming plot's flight: its plant leaves the plot for `parent`, flies to `ePos` and
    // comes back to the plot, hidden, at scale 0.7. A plot not in bloom is logged and
    // `callback` runs at once.
    void FlyPlot(Flower* plot, int posType, engine::Node* parent, int oldGlod, int output, engine::Vec2 ePos,
                 std::function<void()> callback);
    // The flight path of a plant: from where it is (on screen), or from just under or just above
    // the screen, along a quadratic curve to `ePos` in 1 s. On landing it hides (a temporary
    // plant is discarded), the counter counts from oldGlod by `output`, then `callback` runs.
    void Fly(FlowerBody* body, int posType, engine::Vec2 ePos, int oldGlod, int output,
             std::function<void()> callback, bool isTem);

    // Where the flights land, in the local space of the scroll's parent.
    engine::Vec2 GoldTarget() const;

protected:
    // A screen left in the middle of a harvest (routines stop with it) lands every flight in
    // the air and ends the harvest, so the shield and inertia never stay as the harvest left
    // them.
    void OnDisable() override;

private:
    engine::Routine Run(int posType, std::vector<engine::Handle<Flower>> plots, std::vector<int> kinds);
    // One flower of a map that is not shown; false when none could be made.
    bool FlyTemporary(int kind, int posType, engine::Vec2 ePos);
    void Arrived();
    void Finish();
    MapScroll* Scroll() const;
    engine::Node* FlightParent() const;
    static float Uniform(float min, float max);
    static bool InRange(int posType) { return posType >= kFromBelow && posType <= kFromAbove; }

    bool running_ = false;
    int nExpected_ = 0;
    std::function<void()> call_;
    std::vector<engine::Tween> flights_;
    std::array<int, 4> sent_{};
    std::array<int, 4> temporary_{};
};
