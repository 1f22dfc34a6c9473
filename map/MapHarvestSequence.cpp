/*
 * Plays one harvest: the gold is credited at once, then flowers fly to the gold counter while the
 * shown amount catches up. Harvest locks the scroll, sums the yield, sorts the blooming plots into
 * below, on screen and above, and starts one Run routine per group. The routines share
 * scroll->glod, the gold not yet given to a flight, and scroll->oldGlod, the amount the next
 * flight counts from. Landings go through Arrived, which lowers nExpected_ and at zero calls
 * Finish; OnDisable ends a running harvest early.
 */
#include "map/MapHarvestSequence.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "config/FlowerCfg.h"
#include "economy/inventory/PropID.h"
#include "economy/inventory/PropMng.h"
#include "engine/core/Log.h"
#include "engine/tween/Easing.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/MMath.h"
#include "foundation/SceneMgr.h"
#include "foundation/TweenCurveExtend.h"
#include "map/Flower.h"
#include "map/FlowerBody.h"
#include "map/Flowers.h"
#include "map/MapRes.h"
#include "map/MapScroll.h"
#include "startup/Global.h"

namespace {

// A plant back on its plot after its flight.
constexpr float kLandedScale = 0.7f;

}  // namespace

// The sequence lives on the scroll's own node, which is where Scroll() looks for the scroll.
MapHarvestSequence* MapHarvestSequence::Of(MapScroll* scroll) {
    if (!scroll) return nullptr;
    engine::Node* node = scroll->GetNode();
    auto* sequence = node->GetComponent<MapHarvestSequence>();
    return sequence ? sequence : node->AddComponent<MapHarvestSequence>();
}

// With other maps on that side the full number flies however few plots there are, since Run fills
// up with temporary flowers; otherwise 2 plots give at most 2 flights. Harvest and Run must both
// take the number from here, or nExpected_ would not match the flights sent.
int MapHarvestSequence::SideFlights(bool hasOtherMaps, std::size_t plots) {
    const int wanted =
        hasOtherMaps ? kSideFlights : static_cast<int>(std::min<std::size_t>(plots, kSideFlights));
    return std::clamp(wanted, 0, kSideFlights);
}

MapScroll* MapHarvestSequence::Scroll() const {
    return GetNode()->GetComponent<MapScroll>();
}

// GoldTarget converts the counter's position into this node's space, and flying plants are made
// its children, so start and target of a flight are in the same coordinates.
engine::Node* MapHarvestSequence::FlightParent() const {
    engine::Node* parent = GetNode()->Parent();
    return parent ? parent : GetNode();
}

float MapHarvestSequence::Uniform(float min, float max) {
    return min + (max - min) * static_cast<float>(MMath::Random());
}

engine::Vec2 MapHarvestSequence::GoldTarget() const {
    engine::Node* parent = FlightParent();
    engine::Node* gold = parent->Find("Gold");
    if (!gold) {
        // Without a counter the flowers still leave the screen at its top.
        return {0, SceneMgr::height() / 2 - kGoldDrop};
    }
    engine::Vec3 world = gold->WorldPosition();
    engine::Vec2 local = parent->InverseTransformPoint({world.x, world.y});
    return {local.x, local.y - kGoldDrop};
}

// A call made while a harvest is running is ignored and its callback dropped; without a scroll the
// callback runs at once.
void MapHarvestSequence::Harvest(std::function<void()> call) {
    MapScroll* scroll = Scroll();
    if (running_ || !scroll) {
        // One harvest at a time; the one running ends the shield.
        if (!scroll && call) call();
        return;
    }
    running_ = true;
    call_ = std::move(call);
    flights_.clear();
    sent_ = {};
    temporary_ = {};

    scroll->IsLockOperation(true);
    if (engine::ScrollRect* rect = scroll->sRect.Get()) rect->inertia = false;

    // Plot heights are scaled by s before they are compared with this band. With an offset of
    // -1000, a height of 1920 and a scale of 0.5, the upper limit is 2920, and a plot at y 6000
    // scales to 3000 and so counts as above.
    const float y = std::fabs(scroll->Offset());
    const float lower = y - kBelowMargin;
    const float upper = y + SceneMgr::height();
    const float s = SceneMgr::scale().x;

    std::vector<int> dIds, uIds;
    int dOutput = 0, uOutput = 0;
    Global::pMap().GetDownUpMapsFlowersIdAndOutput(dIds, uIds, dOutput, uOutput);
    scroll->glod = dOutput + uOutput;

    std::vector<engine::Handle<Flower>> below, onScreen, above;
    for (auto& [fId, bed] : scroll->fGroup) {
        if (!bed || bed->_gState() != FlowerGroupStatus::Unlock) continue;
        // The price is paid per grown bed, not per plot: a price of 30 adds 30 whether 3 or 10
        // plots bloom. The plots collected below only decide what flies.
        scroll->glod += bed->cfg.price;
        for (const engine::Handle<Flower>& handle : bed->flowers) {
            Flower* plot = handle.Get();
            if (!plot || plot->curSt != FlowerStatus::Blooming) continue;
            const float f = s * plot->spot.pos.y;
            if (f < lower)
                below.push_back(handle);
            else if (f > upper)
                above.push_back(handle);
            else
                onScreen.push_back(handle);
        }
    }

    // Everything is credited before the first flight; the flights only drive the counter.
    scroll->oldGlod = Global::pProp().ModifyByID(PropID::Money, scroll->glod, false);

    // Highest plots fly first; those at the same height keep the order in which they were
    // collected.
    std::stable_sort(onScreen.begin(), onScreen.end(),
                     [](const auto& a, const auto& b) { return a.Get()->spot.pos.y > b.Get()->spot.pos.y; });

    // Has to be the full total before a routine starts, because Arrived ends the harvest when it
    // reaches zero. With 4 plots on screen, 2 below, none above, no other maps and kSideFlights of
    // at least 2, it is 4 + 2 + 0 = 6.
    nExpected_ = static_cast<int>(onScreen.size()) + SideFlights(!dIds.empty(), below.size()) +
                 SideFlights(!uIds.empty(), above.size());
    if (nExpected_ == 0) {
        // Nothing will land: the harvest ends here.
        Finish();
        return;
    }
    StartRoutine(Run(kFromBelow, std::move(below), std::move(dIds)));
    StartRoutine(Run(kOnScreen, std::move(onScreen), {}));
    StartRoutine(Run(kFromAbove, std::move(above), std::move(uIds)));
}

// Launches one group's flowers one at a time with a random gap. Real plots go first; a side group
// then spends the rest of its budget on temporary flowers of the other maps' kinds, while the
// on-screen group ignores the budget and sends every plot. The lists are taken by value because
// the coroutine goes on after the call that started it has returned.
engine::Routine MapHarvestSequence::Run(int posType, std::vector<engine::Handle<Flower>> plots,
                                        std::vector<int> kinds) {
    const engine::Vec2 target = GoldTarget();
    int budget = SideFlights(!kinds.empty(), plots.size());
    engine::Handle<MapHarvestSequence> self(this);
    auto arrival = [self] {
        if (MapHarvestSequence* sequence = self.Get()) sequence->Arrived();
    };

    for (const engine::Handle<Flower>& plot : plots) {
        if (budget <= 0 && posType != kOnScreen) co_return;
        MapScroll* scroll = Scroll();
        if (!scroll) co_return;
        // Each flight carries 1 gold while some is left. With glod 2 and oldGlod 100, three
        // flights show 100 + 1, 101 + 1 and 102 + 0. Gold beyond the number of flights stays in
        // glod.
        const int output = scroll->glod > 0 ? 1 : 0;
        ++sent_[static_cast<std::size_t>(posType)];
        FlyPlot(plot.Get(), posType, FlightParent(), scroll->oldGlod, output, target, arrival);
        scroll->oldGlod += output;
        scroll->glod = std::max(scroll->glod - 1, 0);
        --budget;
        co_await engine::Seconds{Uniform(kGapMin, kGapMax)};
    }
    if (budget < 1 || posType == kOnScreen) co_return;
    for (; budget > 0; --budget) {
        // kinds is not empty here: without kinds the budget is no larger than the plot count, and
        // the loop above has used it up.
        const int kind = kinds[static_cast<std::size_t>(MMath::Random(static_cast<int>(kinds.size())))];
        FlyTemporary(kind, posType, target);
        co_await engine::Seconds{Uniform(kGapMin, kGapMax)};
    }
}

bool MapHarvestSequence::FlyTemporary(int kind, int posType, engine::Vec2 ePos) {
    MapScroll* scroll = Scroll();
    if (!scroll) return false;
    ++sent_[static_cast<std::size_t>(posType)];
    ++temporary_[static_cast<std::size_t>(posType)];
    // The share is taken before the plant is made, so the next flight counts on from the right
    // amount even when this one fails.
    const int oldGlod = scroll->oldGlod;
    const int output = scroll->glod > 0 ? 1 : 0;
    scroll->oldGlod += output;
    scroll->glod = std::max(scroll->glod - 1, 0);
    engine::Handle<MapHarvestSequence> self(this);
    auto arrival = [self] {
        if (MapHarvestSequence* sequence = self.Get()) sequence->Arrived();
    };

    // A missing config, missing resources or a node without a FlowerBody all end in the one
    // failure branch below.
    const FlowerCfg* cfg = Global::pMap().FlowerCfgAt(kind);
    MapRes* res = scroll->mapRes.Get();
    engine::Node* node = cfg && res ? res->Res("Flowers/" + cfg->prefab, FlightParent()) : nullptr;
    FlowerBody* body = node ? node->GetComponent<FlowerBody>() : nullptr;
    if (!body) {
        if (node) engine::Node::Destroy(node);
        // The flight is counted all the same, so the harvest still ends and the count is right.
        PropMng::ModifyShowByID(PropID::Money, oldGlod, output);
        arrival();
        return false;
    }
    body->SetSkin(cfg->skin);
    body->SetState(FlowerStatus::Harvest);
    Fly(body, posType, ePos, oldGlod, output, arrival, true);
    return true;
}

// Takes the plant off its plot, flies it and puts it back on landing. The plot is checked again
// because it may have changed or gone while Run waited between launches.
void MapHarvestSequence::FlyPlot(Flower* plot, int posType, engine::Node* parent, int oldGlod, int output,
                                 engine::Vec2 ePos, std::function<void()> callback) {
    FlowerBody* body = plot ? plot->body.Get() : nullptr;
    if (!plot || plot->curSt != FlowerStatus::Blooming || !body) {
        engine::Log::Error("没有盛开的，也在执行收割操作！");
        // Its share of the count still shows.
        PropMng::ModifyShowByID(PropID::Money, oldGlod, output);
        if (callback) callback();
        return;
    }
    plot->SetState(FlowerStatus::Harvest);
    // Done before Fly, which for an on-screen plant reads the local position as the start and
    // needs it in the flight parent's space.
    body->GetNode()->SetParent(parent, true);
    engine::Handle<Flower> home(plot);
    engine::Handle<FlowerBody> plant(body);
    Fly(
        body, posType, ePos, oldGlod, output,
        [home, plant, callback = std::move(callback)] {
            Flower* p = home.Get();
            FlowerBody* b = plant.Get();
            if (p && b) {
                engine::Node* node = b->GetNode();
                node->SetParent(p->GetNode(), true);
                // Scale and position are set after the change of parent because both are relative
                // to the plot.
                node->SetLocalScale({kLandedScale, kLandedScale, kLandedScale});
                node->SetLocalPosition({0, 0, 0});
            }
            if (callback) callback();
        },
        false);
}

// Moves the plant along a curve with one control point. An on-screen plant starts where it is; the
// others start 100 units beyond the bottom or top edge. With a height of 1920 a flower from below
// starts at y -1060 with its control point at -560, and one from above starts at 1060.
void MapHarvestSequence::Fly(FlowerBody* body, int posType, engine::Vec2 ePos, int oldGlod, int output,
                             std::function<void()> callback, bool isTem) {
    engine::Node* node = body->GetNode();
    const float h = SceneMgr::height();
    engine::Vec3 start, control;
    if (posType == kOnScreen) {
        start = node->LocalPosition();
        control = {-250, (ePos.y + start.y) / 2, 0};
    } else if (posType == kFromBelow) {
        start = {Uniform(-250, 50), -h / 2 - 100, 0};
        control = {ePos.x + 250, start.y + 500, 0};
        node->SetLocalPosition(start);
    } else {
        start = {Uniform(-100, 100), h / 2 + 100, 0};
        control = {start.x, ePos.y - 500, 0};
        node->SetLocalPosition(start);
    }
    node->SetAsLastSibling();
    engine::Handle<FlowerBody> plant(body);
    engine::Tween flight =
        TweenCurveExtend::DOLocalBezier(node, kFlightTime, start, control, {ePos.x, ePos.y, 0});
    flight.SetEase(engine::Ease::InQuad)
        .OnComplete([plant, isTem, oldGlod, output, callback = std::move(callback)] {
            if (FlowerBody* b = plant.Get()) {
                b->GetNode()->SetActive(false);
                if (isTem) {
                    b->Destroy();
                    // Never used again.
                    engine::Node::Destroy(b->GetNode());
                } else {
                    // A plot's plant is used again, so it is reset instead of destroyed.
                    b->ResetPose();
                }
            }
            // Runs even when the plant is gone, so neither the count nor the end of the harvest
            // depends on it. The callback comes last because it may finish the harvest.
            PropMng::ModifyShowByID(PropID::Money, oldGlod, output);
            if (callback) callback();
        });
    // Kept so that OnDisable can complete the flight; the list is emptied when the harvest ends.
    flights_.push_back(flight);
}

void MapHarvestSequence::Arrived() {
    // An arrival after the end must not finish the harvest a second time.
    if (!running_) return;
    if (--nExpected_ <= 0) Finish();
}

// The state is reset and the callback moved out before it runs, so it may start the next harvest
// itself. A given callback replaces HarvestCompleted; it does not run in addition to it.
void MapHarvestSequence::Finish() {
    running_ = false;
    nExpected_ = 0;
    flights_.clear();
    std::function<void()> call = std::move(call_);
    call_ = nullptr;
    if (call)
        call();
    else if (MapScroll* scroll = Scroll())
        scroll->HarvestCompleted();
}

void MapHarvestSequence::OnDisable() {
    if (!running_) return;
    // Land what is in the air (each landing counts), then end whatever was never sent.
    std::vector<engine::Tween> inFlight = std::move(flights_);
    flights_.clear();
    // Completing a flight runs its landing, which can reach Finish and clear flights_, hence the
    // loop over a separate list.
    for (engine::Tween& flight : inFlight) flight.Kill(true);
    // Still running means some flights were never launched, so their arrivals will not come.
    if (running_) Finish();
}
