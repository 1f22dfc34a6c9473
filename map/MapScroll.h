#pragma once

#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "config/MapSpots.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "map/Flowers.h"
#include "map/MapRes.h"

class Lv;
class Chest;
class DialogBase;

// The map screen's vertically scrolling view of one map: it builds a map's pages and spots over
// several frames, keeps the registry of the shown map's flower beds, puts the selection arrow
// over the level to play (or over a chest that must be opened first), scrolls back to that
// level on request and switches to the previous or next map behind a loading overlay.
//
// Content offsets: the content's anchored y; 0 shows the bottom page, -H·(P - 1) the top page
// of a map of P pages, H being the visible height.
//
// On its first enable the view builds the highest map reached; each later enable (the map
// screen coming back after a level) refreshes the shown map one frame later, once every
// component of the screen has subscribed its events again.
//
// The harvest flights and the planting of a new bed run from their own classes over the
// members below (fGroup, content, mask, sRect) and end with HarvestCompleted.
class MapScroll : public engine::ComponentOf<MapScroll> {
public:
    using Progress = std::function<void(bool isCompleted, int count)>;
    static constexpr const char* kJumpMapDialog = "Prefab/JumpMapDialog";
    static constexpr const char* kBgPrefix = "MapBgs/";
    static constexpr float kOriginTime = 0.8f;

    // ---- set in the screen layout
    engine::Handle<MapRes> mapRes;
    engine::Handle<engine::ScrollRect> sRect;
    // The input shield: while enabled it takes every press over the map.
    engine::Handle<engine::Image> mask;
    engine::Handle<engine::Node> content;
    engine::Handle<engine::Node> arrow;
    engine::Handle<engine::Node> circles;
    // Page slots: slot i receives page bgs[i] of the map file.
    std::vector<engine::Handle<engine::Node>> bgs;
    // Level pictures by LvStatus: passed, to play next, locked.
    std::array<std::shared_ptr<engine::Sprite>, 3> lvSprites;
    engine::Handle<engine::Node> nextBtn;
    engine::Handle<engine::Node> lastBtn;
    engine::Handle<engine::Node> originBtn;

    // ---- the shown map
    MapSpots spots;
    // Keyed by flower kind, in registration order (two beds of one kind form one).
    std::vector<std::pair<int, std::unique_ptr<Flowers>>> fGroup;
    engine::Handle<Lv> slLv;
    // The chest that holds the arrow.
    engine::Handle<Chest> slChest;
    // The offset that shows the selected level of the highest map reached.
    engine::Vec2 originPos;
    std::vector<engine::Handle<engine::Node>> bgPool;
    // Gold bookkeeping of a running harvest.
    int glod = 0;
    int oldGlod = 0;
    float scY = 0;
    // More than half a screen below / above the origin position.
    bool isDown = false;
    bool isUp = false;
    engine::Tween arrowSeq;

    MapScroll() = default;
    // A copy carries the layout references only.
    MapScroll(const MapScroll& other);

    // Makes map `id` the shown map (Global::nCurMapId()), reads its layout and returns the number
    // of loading steps: pages, levels, chests and plots.
    int TotalNum(int id);
    // Builds the shown map over the next frames (one page or one spot per frame), or with
    // isRefresh re-evaluates what is shown. `progress` hears every step and the completion.
    void Load(bool isRefresh, Progress progress = nullptr);
    // Every bed re-evaluated, in registration order.
    void Refresh(bool isBlooming);
    void IsLockOperation(bool isLock);
    // The previous / next map, and back to the level to play (switching to the highest map
    // reached first when another is shown).
    void Last();
    void Next();
    void Origin();
    // Bound to the scroll view's position notification: the origin button shows while the
    // view is more than half a screen away from the origin position.
    void ScrollValueChanged(engine::Vec2 position);
    // Inertia back on and the input shield off.
    void HarvestCompleted();

    // Switches to map `id` behind the loading overlay, which closes in the frame in which the
    // last spot of the new map exists. Moving onto a higher map raises the highest map reached
    // only when that map is complete.
    void SwitchMap(int id);
    // Builds the highest map reached afresh (TotalNum and Load without an overlay).
    void ShowMaxMap(Progress progress = nullptr);
    // A build is running (pages or spots still to come).
    bool IsLoading() const { return loading_; }
    // The shown map has been built completely at least once.
    bool IsBuilt() const { return built_; }

    // The bed of kind `fId`, or none.
    Flowers* FindBed(int fId) const;
    // The offset that shows `lv` (none: the top page of a lower map, the bottom page of a
    // higher one); on the highest map reached it is also recorded as the origin position.
    engine::Vec2 ViewPosition(const Lv* lv);
    float Offset() const;
    void SetOffset(engine::Vec2 offset);
    // H, and the lowest offset of the shown map, -H·(P - 1).
    float PageHeight() const;
    float MinOffset() const;

    void RemapRefs(const engine::RefMap& map) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    engine::Routine Build(Progress progress);
    engine::Routine RefreshNextFrame();
    void Release();
    void CreateLv(int index);
    void CreateChest(int index);
    void CreatePlot(int bed, int plot);
    void LvSelected(bool isInit, bool isClick, Lv* lv);
    void ChestSelected(bool isInit, bool isClick, Chest* chest);
    void ChestReceived();
    void SetArrow(Lv* lv, Chest* chest, bool isFirst, std::function<void()> callback = nullptr);
    void SetCircles(Lv* lv, Chest* chest);
    void StartArrowBob();
    void CloseJumpDialog();

    bool loading_ = false;
    bool built_ = false;
    bool enabledOnce_ = false;
    int buildRoutine_ = 0;
    int refreshRoutine_ = 0;
    engine::Sequence arrowBob_;
    engine::Tween originTween_;
    // The loading overlay of the running switch.
    engine::Handle<DialogBase> jumpDialog_;
};
