/*
 * Opens one bed of the scroll plot by plot. Unlock picks the bed, fills the shared plot list and
 * cursor, and starts the routine. The routine and OnDisable both move the cursor through
 * PlantNext, so a plot is visited once whichever of them gets to it. Both end in Finish, which
 * resets the state, runs the callback and releases the scroll.
 */
#include "map/MapUnlockSequence.h"

#include <algorithm>
#include <utility>

#include "map/Flower.h"
#include "map/Flowers.h"
#include "map/MapScroll.h"

MapUnlockSequence* MapUnlockSequence::Of(MapScroll* scroll) {
    if (!scroll) return nullptr;
    engine::Node* node = scroll->GetNode();
    auto* sequence = node->GetComponent<MapUnlockSequence>();
    return sequence ? sequence : node->AddComponent<MapUnlockSequence>();
}

MapScroll* MapUnlockSequence::Scroll() const {
    return GetNode()->GetComponent<MapScroll>();
}

void MapUnlockSequence::Unlock(std::function<void()> completed) {
    MapScroll* scroll = Scroll();
    // A call during a run completes at once and leaves the current run and its callback untouched.
    if (running_ || !scroll) {
        if (completed) completed();
        return;
    }
    running_ = true;
    completed_ = std::move(completed);
    scroll->IsLockOperation(true);

    Flowers* bed = nullptr;
    for (auto& [fId, candidate] : scroll->fGroup)
        if (candidate && candidate->JudgeUnLock()) {
            bed = candidate.get();
            fId_ = fId;
            break;
        }
    plots_.clear();
    next_ = 0;
    if (!bed) {
        Finish();
        return;
    }
    // Dead handles are dropped here because the sort below dereferences each one.
    for (const engine::Handle<Flower>& plot : bed->flowers)
        if (plot) plots_.push_back(plot);
    std::stable_sort(plots_.begin(), plots_.end(),
                     [](const auto& a, const auto& b) { return a.Get()->spot.pos.y < b.Get()->spot.pos.y; });
    StartRoutine(Plant());
}

void MapUnlockSequence::PlantNext() {
    // The cursor moves first, so a plot or bed that has since gone is skipped and the loops still
    // end.
    engine::Handle<Flower> plot = plots_[next_++];
    MapScroll* scroll = Scroll();
    Flowers* bed = scroll ? scroll->FindBed(fId_) : nullptr;
    if (bed && plot) bed->Unlock(plot.Get());
}

engine::Routine MapUnlockSequence::Plant() {
    while (next_ < plots_.size()) {
        PlantNext();
        co_await engine::Seconds{kPlantInterval};
    }
    Finish();
}

void MapUnlockSequence::Finish() {
    running_ = false;
    plots_.clear();
    next_ = 0;
    std::function<void()> completed = std::move(completed_);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    completed_ = nullptr;
    if (completed) completed();
    if (MapScroll* scroll = Scroll()) scroll->IsLockOperation(false);
}

void MapUnlockSequence::OnDisable() {
    if (!running_) return;
    while (next_ < plots_.size()) PlantNext();
    Finish();
}
