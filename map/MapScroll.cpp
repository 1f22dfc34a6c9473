/*
 * Builds and drives the scrolling map view. TotalNum makes a map current and reads its spots, then
 * Load starts Build, a coroutine that creates pages and spots frame by frame from the pools of
 * MapRes. Spots report back through callbacks: levels and chests record themselves in slLv and
 * slChest, and from these two the arrow, the circles and the scroll position follow. A pending
 * chest takes precedence over the level behind it. Progress made on a map that is already built
 * goes through the refresh branch of Load instead, which re-evaluates the spots in place.
 */
#include "map/MapScroll.h"

#include <algorithm>

#include "economy/RateUsDialog.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tweens.h"
#include "foundation/DialogBase.h"
#include "foundation/DispatcherMgr.h"
#include "foundation/SceneMgr.h"
#include "foundation/TweenMgr.h"
#include "map/Chest.h"
#include "map/Lv.h"
#include "map/MapHarvest.h"
#include "map/MapRules.h"
#include "startup/Global.h"

namespace {

// The map's layout width: spot x runs from the centre line, the pages are this wide.
constexpr float kPageWidth = 720;
constexpr float kArrowBob = 20;
constexpr float kArrowBobTime = 0.4f;
constexpr float kArrowBobRest = 0.1f;
constexpr float kArrowJumpHeight = 200;
constexpr float kArrowJumpTime = 0.5f;
constexpr engine::Vec2 kArrowOverLevel{-3, 90};
constexpr engine::Vec2 kArrowOverChest{-3, 100};
constexpr engine::Vec2 kCirclesUnderLevel{0.5f, -2};
// The origin button stands this far inside the screen's edge.
constexpr float kOriginBtnInset = 50;

engine::Node* NodeOf(engine::Component* c) {
    return c ? c->GetNode() : nullptr;
}

}  // namespace

// The beds in fGroup are uniquely owned and the routines and tweens belong to one view, so none of
// them is taken over. The copy starts unbuilt with enabledOnce_ false, and its first enable
// therefore runs a build of its own.
MapScroll::MapScroll(const MapScroll& other)
    : ComponentOf(other),
      mapRes(other.mapRes),
      sRect(other.sRect),
      mask(other.mask),
      content(other.content),
      arrow(other.arrow),
      circles(other.circles),
      bgs(other.bgs),
      lvSprites(other.lvSprites),
      nextBtn(other.nextBtn),
      lastBtn(other.lastBtn),
      originBtn(other.originBtn) {}

// Points the handles taken over by a copy at the copy's own nodes. A new layout handle has to be
// added both here and in the copy constructor. lvSprites holds shared pictures rather than nodes
// and needs no remapping.
void MapScroll::RemapRefs(const engine::RefMap& map) {
    map.Remap(mapRes);
    map.Remap(sRect);
    map.Remap(mask);
    map.Remap(content);
    map.Remap(arrow);
    map.Remap(circles);
    for (auto& slot : bgs) map.Remap(slot);
    map.Remap(nextBtn);
    map.Remap(lastBtn);
    map.Remap(originBtn);
}

void MapScroll::Awake() {
    fGroup.clear();
    bgPool.clear();
    if (engine::Node* button = originBtn.Get()) button->SetActive(false);
    StartArrowBob();
}

void MapScroll::StartArrowBob() {
    engine::Node* node = arrow.Get();
    if (!node) return;
    // The picture bobs inside the arrow, so the bob adds to the arrow's own jumps.
    engine::Node* picture = node->ChildCount() > 0 ? node->Child(0) : node;
    // One round is 0.4 s up, 0.1 s rest and 0.4 s down. The two relative moves cancel out, so the
    // endless loop does not drift.
    arrowBob_ = engine::Tweens::NewSequence();
    arrowBob_.Append(engine::Tweens::LocalMove(picture, {0, kArrowBob, 0}, kArrowBobTime).SetRelative())
        .AppendInterval(kArrowBobRest)
        .Append(engine::Tweens::LocalMove(picture, {0, -kArrowBob, 0}, kArrowBobTime).SetRelative());
    arrowBob_.SetLoops(-1).SetTarget(picture);
}

void MapScroll::OnEnable() {
    if (!enabledOnce_) {
        enabledOnce_ = true;
        ShowMaxMap();
        return;
    }
    // Back from a level: a build that a level interrupted, or another map than the highest
    // reached, is built afresh; otherwise the shown map catches up with the progress made.
    if (!built_ || loading_ || Global::nCurMapId() != Global::nMaxMapId()) {
        // An interrupted switch leaves its overlay open, because its build no longer reaches the
        // completion that would close it, and the ShowMaxMap below passes no progress callback
        // that could do so.
        CloseJumpDialog();
        ShowMaxMap();
        return;
    }
    refreshRoutine_ = StartRoutine(RefreshNextFrame());
}

void MapScroll::OnDestroy() {
    // The bob loops without end, so it has to be stopped explicitly.
    arrowBob_.Kill();
    arrowSeq.Kill();
    originTween_.Kill();
}

engine::Routine MapScroll::RefreshNextFrame() {
    co_await engine::NextFrame{};
    Load(true);
}

// Must run before a building Load: Build takes its pages and records from spots and compares
// nCurMapId with the highest map.
int MapScroll::TotalNum(int id) {
    Global::nCurMapId() = id;
    spots = Global::pMap().Spots(id);
    return spots.LoadSteps();
}

void MapScroll::ShowMaxMap(Progress progress) {
    TotalNum(Global::nMaxMapId());
    Load(false, std::move(progress));
}

void MapScroll::Load(bool isRefresh, Progress progress) {
    if (!isRefresh) {
        // TotalNum may already have replaced spots, so the record indices of the old build no
        // longer fit. Stopping it also keeps two builds from filling the same pools.
        if (buildRoutine_) StopRoutine(buildRoutine_);
        buildRoutine_ = StartRoutine(Build(std::move(progress)));
        return;
    }
    MapRes* res = mapRes.Get();
    if (!res) return;
    // Chests go before levels: a chest that reports its selection here is already in slChest when
    // a level reaches LvSelected, which then leaves the arrow to the chest.
    res->RefreshChests();
    // The beds are re-evaluated here only when no level announced its function in this pass.
    if (!res->RefreshLvs()) Refresh(MapHarvest::IsReady());
    if (Lv* lv = slLv.Get(); lv && slChest.Get()) lv->ForceChangeState(LvStatus::Lock);
    // With the last level passed there is no level to point at.
    if (MapRules::IsMaxMapComplete()) {
        if (engine::Node* node = arrow.Get()) node->SetActive(false);
        if (engine::Node* node = circles.Get()) node->SetActive(false);
    }
    if (progress) progress(true, spots.LoadSteps());
}

// Each wait is a point where Load may stop the routine for good. loading_ then stays true, which
// is how OnEnable recognises an interrupted build. A map of 3 pages and 40 spots reports 43 steps
// and waits 42 times, as no wait follows the last spot.
engine::Routine MapScroll::Build(Progress progress) {
    Release();
    loading_ = true;
    built_ = false;
    int counter = 0;
    const int pages = static_cast<int>(spots.bgs.size());
    const float h = PageHeight();
    // The scale is a divisor below, so a scale that is not positive is replaced by 1.
    const float s = SceneMgr::scale().x > 0 ? SceneMgr::scale().x : 1.0f;
    if (engine::Node* button = lastBtn.Get()) button->SetActive(Global::nCurMapId() != 1);
    if (engine::Node* button = nextBtn.Get())
        button->SetActive(Global::nCurMapId() != Global::pConfigurer().nMaxMapNum);
    if (engine::Node* node = content.Get()) {
        // A page is one visible height high on screen.
        node->SetLocalScale({s, s, 1});
        node->SetSizeDelta({kPageWidth, std::max(1, pages) * h / s});
    }

    // Pages from the top one down, one per frame.
    for (int i = pages - 1; i >= 0; --i) {
        // The loop starts at the highest index, so its first pass adds all missing slots at once.
        // New slots join the parent of the first slot, or the content when there is none.
        while (static_cast<int>(bgs.size()) <= i) {
            engine::Node* parent = bgs.empty() || !bgs.front() ? content.Get() : bgs.front()->Parent();
            bgs.emplace_back(parent ? parent->AddChild("Page" + std::to_string(bgs.size())) : nullptr);
        }
        if (engine::Node* slot = bgs[static_cast<size_t>(i)].Get()) {
            // Sizes are divided by the scale that the content applies again. With h 1280 and s 0.5
            // a page is 2560 high in local units and 1280 on screen; slot 0 is placed at 1280 and
            // slot 1 at 3840.
            slot->SetAnchors({0.5f, 0}, {0.5f, 0});
            slot->SetSizeDelta({kPageWidth, h / s});
            slot->SetAnchoredPosition({0, (static_cast<float>(i) + 0.5f) * h / s});
            if (engine::Node* page =
                    mapRes ? mapRes->Res(kBgPrefix + spots.bgs[static_cast<size_t>(i)], slot) : nullptr) {
                page->SetAsFirstSibling();
                // Only the page instance is recorded for Release to destroy; the slot stays for
                // the next map.
                bgPool.emplace_back(page);
            }
        }
        // Counted even if the page could not be made, so the progress still reaches its total.
        ++counter;
        if (progress) progress(false, counter);
        co_await engine::NextFrame{};
    }

    // The highest map reached is placed by the selection of its level to play.
    if (Global::nCurMapId() != Global::nMaxMapId()) SetOffset(ViewPosition(nullptr));

    const std::vector<SpotRecord> records = spots.Records();
    for (size_t r = 0; r < records.size(); ++r) {
        const SpotRecord& record = records[r];
        switch (record.type) {
            case MapSpotType::Lv:
                CreateLv(record.index);
                break;
            case MapSpotType::Chest:
                CreateChest(record.index);
                break;
            case MapSpotType::Flower:
                CreatePlot(record.index, record.plot);
                break;
        }
        ++counter;
        if (progress) progress(false, counter);
        // The map is complete in the frame of its last spot.
        if (r + 1 < records.size()) co_await engine::NextFrame{};
    }

    if (MapHarvest::IsReady()) Refresh(true);
    // The state is settled before the completion callback, so a listener sees a finished build and
    // may start another Load without stopping this routine.
    loading_ = false;
    built_ = true;
    buildRoutine_ = 0;
    if (progress) progress(true, counter);
    Lv* lv = slLv.Get();
    Chest* chest = slChest.Get();
    // A level behind an unopened chest waits until the chest is opened.
    if (lv && chest) lv->ForceChangeState(LvStatus::Lock);
    SetArrow(lv, chest, true);
    SetCircles(lv, chest);
    // LvSelected does not move the arrow while slChest is set, so the chest is dropped once the
    // arrow and circles have used it.
    slChest.Reset();
}

// Pages are destroyed, while levels, chests, plots and plants go back to the pools of MapRes. The
// beds are taken down first, since they work with objects drawn from those pools.
void MapScroll::Release() {
    slLv.Reset();
    slChest.Reset();
    for (auto& page : bgPool)
        if (engine::Node* node = page.Get()) engine::Node::Destroy(node);
    bgPool.clear();
    for (auto& [kind, bed] : fGroup) bed->Destroy();
    fGroup.clear();
    if (MapRes* res = mapRes.Get()) res->Release();
}

void MapScroll::CreateLv(int index) {
    MapRes* res = mapRes.Get();
    if (!res || index < 0 || index >= static_cast<int>(spots.lvs.size())) return;
    Lv* lv = res->GetLv();
    if (!lv) return;
    // The callbacks hold a handle instead of this, so a call that comes after the view is gone
    // does nothing. They are set anew for each spot, as a pooled level may have served before, and
    // they stand before Init so that it can already use them.
    engine::Handle<MapScroll> me(this);
    lv->maskCallback = [me](bool isLock) {
        if (MapScroll* scroll = me.Get()) scroll->IsLockOperation(isLock);
    };
    lv->gSprite = [me](LvStatus st) -> std::shared_ptr<engine::Sprite> {
        MapScroll* scroll = me.Get();
        // The state serves as the index into lvSprites; a value outside the array yields no
        // picture.
        const int i = static_cast<int>(st);
        if (!scroll || i < 0 || i >= static_cast<int>(scroll->lvSprites.size())) return nullptr;
        return scroll->lvSprites[static_cast<size_t>(i)];
    };
    lv->selectedCallback = [me](bool isInit, bool isClick, Lv* level) {
        if (MapScroll* scroll = me.Get()) scroll->LvSelected(isInit, isClick, level);
    };
    lv->Init(spots.lvs[static_cast<size_t>(index)]);
}

void MapScroll::CreateChest(int index) {
    MapRes* res = mapRes.Get();
    if (!res || index < 0 || index >= static_cast<int>(spots.chests.size())) return;
    const ChestSpot& spot = spots.chests[static_cast<size_t>(index)];
    Chest* chest = res->GetChest(spot.cType);
    if (!chest) return;
    engine::Handle<MapScroll> me(this);
    chest->maskCallback = [me](bool isLock) {
        if (MapScroll* scroll = me.Get()) scroll->IsLockOperation(isLock);
    };
    chest->receivedCallback = [me] {
        if (MapScroll* scroll = me.Get()) scroll->ChestReceived();
    };
    chest->selectedCallback = [me](bool isInit, bool isClick, Chest* c) {
        if (MapScroll* scroll = me.Get()) scroll->ChestSelected(isInit, isClick, c);
    };
    chest->Init(spot);
}

void MapScroll::CreatePlot(int bedIndex, int plot) {
    MapRes* res = mapRes.Get();
    if (!res || bedIndex < 0 || bedIndex >= static_cast<int>(spots.flowers.size())) return;
    const FlowersSpot& bed = spots.flowers[static_cast<size_t>(bedIndex)];
    if (plot < 0 || plot >= static_cast<int>(bed.group.size())) return;
    // The first plot of a kind creates and initialises the bed, and later plots of that kind join
    // it. Two beds with fId 7 thus share one Flowers object, set up from the bed whose plot came
    // first.
    Flowers* flowers = FindBed(bed.fId);
    if (!flowers) {
        auto made = std::make_unique<Flowers>();
        engine::Handle<MapRes> pools(res);
        made->fLand = [pools]() -> Flower* {
            MapRes* r = pools.Get();
            return r ? r->GetLand() : nullptr;
        };
        made->fBody = [pools](const std::string& prefab) -> FlowerBody* {
            MapRes* r = pools.Get();
            return r ? r->GetBody(prefab) : nullptr;
        };
        made->Init(bed);
        flowers = made.get();
        fGroup.emplace_back(bed.fId, std::move(made));
    }
    flowers->Load(bed.group[static_cast<size_t>(plot)]);
}

Flowers* MapScroll::FindBed(int fId) const {
    for (auto& [kind, bed] : fGroup)
        if (kind == fId) return bed.get();
    return nullptr;
}

void MapScroll::Refresh(bool isBlooming) {
    for (auto& [kind, bed] : fGroup) bed->Refresh(isBlooming);
}

void MapScroll::IsLockOperation(bool isLock) {
    if (engine::Image* shield = mask.Get()) shield->SetEnabled(isLock);
}

void MapScroll::HarvestCompleted() {
    if (engine::ScrollRect* rect = sRect.Get()) rect->inertia = true;
    IsLockOperation(false);
}

// During a build the view jumps to the level at once and Build places the arrow at the end. Later
// selections scroll there by animation, except after a click, where the player already has the
// level in view.
void MapScroll::LvSelected(bool isInit, bool isClick, Lv* lv) {
    if (!lv) return;
    slLv = lv;
    // On the highest map this also records originPos, which Origin below scrolls to, so it has to
    // come first.
    const engine::Vec2 pos = ViewPosition(lv);
    if (isInit) {
        SetOffset(pos);
        return;
    }
    if (!isClick) Origin();
    if (slChest.Get()) return;
    if (lv->spot.lv == 1) DispatcherMgr::Emit("TutorialsTouchLevel1");
    engine::Handle<Lv> level(lv);
    // Runs when the arrow lands, half a second later, by which time the level may be gone; hence
    // the handle. Without an arrow node SetArrow returns early and the level is not opened
    // automatically.
    SetArrow(lv, nullptr, false, [level, isClick] {
        Lv* l = level.Get();
        if (l && Global::bAutoOpenLv() && !isClick && !l->isOut) l->Jump(true);
    });
    if (!isClick) SetCircles(lv, nullptr);
}

void MapScroll::ChestSelected(bool isInit, bool isClick, Chest* chest) {
    if (!chest) return;
    slChest = chest;
    // Build reads slChest after the last spot and places the arrow itself.
    if (isInit) return;
    SetArrow(slLv.Get(), chest, false);
    if (!isClick) SetCircles(slLv.Get(), chest);
}

void MapScroll::ChestReceived() {
    if (Lv* lv = slLv.Get()) {
        // Cleared before SetState, because a selection reported from there would otherwise stop at
        // the chest check in LvSelected and the arrow would stay on the chest.
        slChest.Reset();
        lv->SetState();
    }
    // An exact match, so the dialog is tied to one level count and does not return for higher
    // ones.
    if (Global::nMaxLevel() == Global::pConfigurer().nRateCondition) RateUsDialog::ShowRate(nullptr);
}

void MapScroll::SetArrow(Lv* lv, Chest* chest, bool isFirst, std::function<void()> callback) {
    // A jump still under way would keep pulling the arrow towards its former target.
    arrowSeq.Kill();
    engine::Node* node = arrow.Get();
    if (!node) return;
    if (!lv && !chest) {
        node->SetActive(false);
        return;
    }
    node->SetActive(true);
    // The chest wins when both are given; the check above ensures that one of them exists.
    engine::Node* target = chest ? NodeOf(chest) : NodeOf(lv);
    const engine::Vec2 at = target->AnchoredPosition();
    node->SetAsLastSibling();
    const engine::Vec2 dest = at + (chest ? kArrowOverChest : kArrowOverLevel);
    if (isFirst) {
        node->SetAnchoredPosition(dest);
        return;
    }
    // The jump moves the local position: the destination in local terms.
    const engine::Vec2 shift = dest - node->AnchoredPosition();
    // With fixed anchors the anchored and local positions differ by a constant, so the same shift
    // applies to both. A move from anchored (0, 100) to (50, 300) adds (50, 200) to the local
    // position.
    const engine::Vec3 local = node->LocalPosition();
    arrowSeq = engine::Tweens::Jump(node, {local.x + shift.x, local.y + shift.y, local.z}, kArrowJumpHeight,
                                    1, kArrowJumpTime);
    if (callback) arrowSeq.OnComplete([callback] { callback(); });
}

void MapScroll::SetCircles(Lv* lv, Chest* chest) {
    engine::Node* node = circles.Get();
    if (!node) return;
    const bool show = lv && !chest;
    node->SetActive(show);
    if (show) node->SetAnchoredPosition(NodeOf(lv)->AnchoredPosition() + kCirclesUnderLevel);
}

float MapScroll::PageHeight() const {
    return SceneMgr::height();
}

float MapScroll::MinOffset() const {
    const int pages = std::max<int>(1, static_cast<int>(spots.bgs.size()));
    // Three pages at a height of 1280 give -2560. An empty map counts as one page and gives 0.
    return -PageHeight() * static_cast<float>(pages - 1);
}

engine::Vec2 MapScroll::ViewPosition(const Lv* lv) {
    const float h = PageHeight();
    const float span = -MinOffset();
    engine::Vec2 pos{0, 0};
    if (lv) {
        const float y = lv->GetNode()->AnchoredPosition().y;
        // Centres the level on screen without leaving the map. With h 1280, scale 0.5 and span
        // 2560, a level at y 3000 gives 1500 - 640 = 860, so the offset is -860. A level at 1000
        // would give -140 and is held at 0; one at 7000 would give 2860 and is held at 2560.
        pos.y = -std::clamp(y * SceneMgr::scale().x - h / 2, 0.0f, span);
    } else if (Global::nCurMapId() < Global::nMaxMapId()) {
        pos.y = -span;
    }
    if (Global::nCurMapId() == Global::nMaxMapId()) originPos = pos;
    return pos;
}

float MapScroll::Offset() const {
    engine::Node* node = content.Get();
    return node ? node->AnchoredPosition().y : 0.0f;
}

void MapScroll::SetOffset(engine::Vec2 offset) {
    // Remaining scroll velocity would otherwise carry the content away from the offset set here.
    if (engine::ScrollRect* rect = sRect.Get()) rect->StopMovement();
    if (engine::Node* node = content.Get()) node->SetAnchoredPosition(offset);
}

void MapScroll::Origin() {
    if (Global::nCurMapId() != Global::nMaxMapId()) {
        // The rebuild places the view itself through the selection of its level, so no scrolling
        // follows.
        SwitchMap(Global::nMaxMapId());
        return;
    }
    IsLockOperation(true);
    // Two running tweens would both write the offset. The shield raised above is lowered by the
    // completion of the new one.
    originTween_.Kill();
    if (engine::ScrollRect* rect = sRect.Get()) rect->StopMovement();
    engine::Handle<MapScroll> me(this);
    originTween_ = TweenMgr::NumberTo(kOriginTime, Offset(), originPos.y,
                                      [me](float y) {
                                          if (MapScroll* scroll = me.Get()) scroll->SetOffset({0, y});
                                      })
                       .SetEase(engine::Ease::InCubic)
                       .OnComplete([me] {
                           if (MapScroll* scroll = me.Get()) scroll->IsLockOperation(false);
                       });
}

void MapScroll::ScrollValueChanged(engine::Vec2) {
    if (Global::nCurMapId() != Global::nMaxMapId()) return;
    const float y = Offset();
    scY = y;
    const float half = PageHeight() / 2;
    // With the origin at -2000 and half a screen of 640, the view counts as below from -1360
    // upwards and as above from -2640 downwards. The button stands at the edge that faces the
    // level: the upper one when the view is below it.
    isDown = y >= originPos.y + half;
    isUp = y <= originPos.y - half;
    engine::Node* button = originBtn.Get();
    if (!button) return;
    // Placed only when it is about to appear, not on every scroll step.
    if ((isDown || isUp) && !button->ActiveSelf()) {
        button->SetLocalPosition({0, isDown ? half - kOriginBtnInset : -(half - kOriginBtnInset), 0});
        // At the screen's edge it stands over the screen's other buttons, beneath the shield.
        button->SetAsLastSibling();
        if (engine::Node* shield = NodeOf(mask.Get()); shield && shield->Parent() == button->Parent())
            shield->SetAsLastSibling();
    }
    button->SetActive(isDown || isUp);
}

void MapScroll::SwitchMap(int id) {
    // A switch that replaces one still loading takes over its overlay's closing.
    CloseJumpDialog();
    jumpDialog_ = SceneMgr::AddNode<DialogBase>(kJumpMapDialog);
    TotalNum(id);
    engine::Handle<MapScroll> me(this);
    Load(false, [me](bool isCompleted, int) {
        if (MapScroll* scroll = me.Get(); scroll && isCompleted) scroll->CloseJumpDialog();
    });
    // Going from a completed highest map 2 to map 3 makes 3 the highest; going back to map 1
    // changes nothing. After a raise the shown map passes the comparisons with nMaxMapId, so
    // ViewPosition records the origin on it.
    MapRules::RaiseMaxMap(id);
}

void MapScroll::CloseJumpDialog() {
    if (DialogBase* dialog = jumpDialog_.Get()) dialog->Close();
    // Emptied so that a late completion does not close the same overlay twice.
    jumpDialog_.Reset();
}

void MapScroll::Last() {
    // Maps are numbered from 1. The same bounds decide in Build whether the two buttons are shown.
    if (Global::nCurMapId() > 1) SwitchMap(Global::nCurMapId() - 1);
}

void MapScroll::Next() {
    if (Global::nCurMapId() < Global::pConfigurer().nMaxMapNum) SwitchMap(Global::nCurMapId() + 1);
}
