/*
 * Holds a table with one row per kind of tween: how many floats it blends, which settings apply to
 * it, and the functions that read its start and write an update. TweenKinds::Of picks a row by the
 * enum's value, and a compile-time check keeps the rows in that order. At the start of a tween,
 * the row's capture fills in the record's starting state; after that, apply receives the blended
 * values and writes them to the node, the canvas group or the tween's own setter.
 */
#include "engine/tween/TweenKinds.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/tween/TweenShapes.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {
namespace {

using R = TweenRecord;
using Callbacks = TweenRecord::Callbacks;

// The target has to be a living node: the pointer is dereferenced without a test.
Node& NodeOf(const R& r) {
    return *r.target.AsNode();
}

// The cast is unchecked, so this fits just the kinds whose target component is a CanvasGroup; in
// the table that is GroupAlpha.
CanvasGroup& GroupOf(const R& r) {
    return *static_cast<CanvasGroup*>(r.target.AsComponent());
}

Vec3 V3(const float* v) {
    return {v[0], v[1], v[2]};
}

void Put(float* out, Vec3 v) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

// ---- capture: the current value becomes the start (or, with From, the end), with the given
// value taken as an offset from it when relative.

template <int Dims, void (*Read)(const R&, Callbacks&, float*)>
void CaptureCurrent(R& r, Callbacks& cb) {
    // Four floats whatever Dims is, since a reader may write more than the kind blends:
    // ReadAnchoredPosition puts three values for a kind with two dimensions.
    float cur[4] = {};
    Read(r, cb, cur);
    for (int i = 0; i < Dims; ++i) {
        // With a given value of 5 and a current value of 2, the tween runs 2 to 5, or 2 to 7 when
        // relative. From swaps the ends: 5 to 2, or 7 to 2 when relative. The given value is
        // overwritten here, so a second capture would start from different numbers.
        const float given = r.end[i] + (r.Has(R::kRelative) ? cur[i] : 0);
        r.start[i] = r.Has(R::kFrom) ? given : cur[i];
        r.end[i] = r.Has(R::kFrom) ? cur[i] : given;
    }
}

void ReadLocalPosition(const R& r, Callbacks&, float* cur) {
    Put(cur, NodeOf(r).LocalPosition());
}
void ReadWorldPosition(const R& r, Callbacks&, float* cur) {
    Put(cur, NodeOf(r).WorldPosition());
}
void ReadAnchoredPosition(const R& r, Callbacks&, float* cur) {
    Put(cur, NodeOf(r).AnchoredPosition());
}
void ReadScale(const R& r, Callbacks&, float* cur) {
    Put(cur, NodeOf(r).LocalScale());
}
void ReadRotation(const R& r, Callbacks&, float* cur) {
    cur[0] = NodeOf(r).LocalRotation();
}
void ReadGroupAlpha(const R& r, Callbacks&, float* cur) {
    cur[0] = GroupOf(r).alpha;
}
void ReadFloat(const R&, Callbacks& cb, float* cur) {
    cur[0] = cb.access.Float().get();
}
void ReadColor(const R&, Callbacks& cb, float* cur) {
    const Color c = cb.access.Color().get();
    cur[0] = c.r;
    cur[1] = c.g;
    cur[2] = c.b;
    cur[3] = c.a;
}
void ReadAlpha(const R&, Callbacks& cb, float* cur) {
    cur[0] = cb.access.Color().get().a;
}

void CaptureInt(R& r, Callbacks& cb) {
    const int now = cb.access.Int().get();
    // Same rule as CaptureCurrent, on the integer fields: now 10 and a relative 5 give 10 to 15,
    // or 15 to 10 with From.
    const int given = r.intEnd + (r.Has(R::kRelative) ? now : 0);
    r.intStart = r.Has(R::kFrom) ? given : now;
    r.intEnd = r.Has(R::kFrom) ? now : given;
}

// The effects start where the node is and keep their given values as their strengths.
void CaptureScaleOrigin(R& r, Callbacks&) {
    Put(r.start, NodeOf(r).LocalScale());
}
void CapturePositionOrigin(R& r, Callbacks&) {
    Put(r.start, NodeOf(r).LocalPosition());
}
void CaptureNoChangeYet(R& r, Callbacks&) {
    // With nothing applied so far, the first update in ApplyScaleChange adds its whole value.
    r.prev[0] = r.prev[1] = r.prev[2] = 0;
}

// ---- apply

int IntValue(const R& r, const TweenBlend& b) {
    // Worked out in double, because a float cannot hold every int above 16777216. From 0 to 10
    // with eased 0.5 and steps 2 this gives 5 + 20 = 25; lround then takes halves away from zero.
    const double d = (1.0 - b.eased) * r.intStart + static_cast<double>(b.eased) * r.intEnd +
                     static_cast<double>(b.steps) * (static_cast<double>(r.intEnd) - r.intStart);
    return static_cast<int>(std::lround(d));
}

void ApplyLocalPosition(R& r, Callbacks&, const TweenBlend& b) {
    NodeOf(r).SetLocalPosition(V3(b.v));
}
void ApplyWorldPosition(R& r, Callbacks&, const TweenBlend& b) {
    NodeOf(r).SetWorldPosition(V3(b.v));
}
void ApplyAnchoredPosition(R& r, Callbacks&, const TweenBlend& b) {
    NodeOf(r).SetAnchoredPosition({b.v[0], b.v[1]});
}
void ApplyScale(R& r, Callbacks&, const TweenBlend& b) {
    NodeOf(r).SetLocalScale(V3(b.v));
}
void ApplyRotation(R& r, Callbacks&, const TweenBlend& b) {
    NodeOf(r).SetLocalRotation(b.v[0]);
}
void ApplyGroupAlpha(R& r, Callbacks&, const TweenBlend& b) {
    GroupOf(r).alpha = b.v[0];
}
void ApplyFloat(R&, Callbacks& cb, const TweenBlend& b) {
    cb.access.Float().set(b.v[0]);
}
void ApplyInt(R& r, Callbacks& cb, const TweenBlend& b) {
    cb.access.Int().set(IntValue(r, b));
}
void ApplyColor(R&, Callbacks& cb, const TweenBlend& b) {
    cb.access.Color().set(Color{b.v[0], b.v[1], b.v[2], b.v[3]});
}
// Only the alpha: the colour itself may be animated by someone else.
void ApplyAlpha(R& r, Callbacks& cb, const TweenBlend& b) {
    auto& color = cb.access.Color();
    Color c = color.get();
    // The getter is user code and may have killed this tween; the setter must not run after that.
    if (r.Has(R::kKilled)) return;
    c.a = b.v[0];
    color.set(c);
}
void ApplyPunchScale(R& r, Callbacks&, const TweenBlend& b) {
    // Added to the captured origin, not to the current scale, so the offsets of successive updates
    // do not pile up.
    NodeOf(r).SetLocalScale(V3(r.start) + TweenShapes::PunchOffset(r, b.eased));
}
void ApplyPunchPosition(R& r, Callbacks&, const TweenBlend& b) {
    NodeOf(r).SetLocalPosition(V3(r.start) + TweenShapes::PunchOffset(r, b.eased));
}
void ApplyShakePosition(R& r, Callbacks&, const TweenBlend& b) {
    NodeOf(r).SetLocalPosition(V3(r.start) + TweenShapes::ShakeOffset(r, b.eased));
}
void ApplyJump(R& r, Callbacks&, const TweenBlend& b) {
    // The arc follows linear progress while the move itself is eased, so the hops keep an even
    // rhythm whatever the ease.
    NodeOf(r).SetLocalPosition({b.v[0], b.v[1] + TweenShapes::JumpArc(r, b.lin), b.v[2]});
}
// Adds its own change since the last update, so that several of these on one target sum up
// instead of overwriting each other.
void ApplyScaleChange(R& r, Callbacks&, const TweenBlend& b) {
    float d[3];
    for (int i = 0; i < 3; ++i) {
        // With end 0.5 and eased going from 0.2 to 0.4, the change grows from 0.1 to 0.2, so this
        // update adds 0.1 to whatever scale the node has now. prev must be stored on each update,
        // or the same change would be added twice.
        const float now = r.end[i] * (b.eased + b.steps);
        d[i] = now - r.prev[i];
        r.prev[i] = now;
    }
    Node& node = NodeOf(r);
    node.SetLocalScale(node.LocalScale() + V3(d));
}

// The kind is stored beside its info just so that RowsInKindOrder can compare it with the row's
// position.
struct Row {
    TweenKind kind;
    TweenKindInfo info;
};

// clang-format off
constexpr Row kRows[] = {
    // kind                         dims linear from   target plain  capture                                   apply
    {TweenKind::Sequence,       {0, true,  false, true,  false, nullptr,                                  nullptr}},
    {TweenKind::Callback,       {0, true,  false, false, false, nullptr,                                  nullptr}},
    {TweenKind::Delay,          {0, true,  false, true,  true,  nullptr,                                  nullptr}},
    {TweenKind::LocalMove,      {3, false, true,  false, false, CaptureCurrent<3, ReadLocalPosition>,    ApplyLocalPosition}},
    {TweenKind::WorldMove,      {3, false, true,  false, false, CaptureCurrent<3, ReadWorldPosition>,    ApplyWorldPosition}},
    {TweenKind::AnchorMove,     {2, false, true,  false, false, CaptureCurrent<2, ReadAnchoredPosition>, ApplyAnchoredPosition}},
    {TweenKind::Scale,          {3, false, true,  false, false, CaptureCurrent<3, ReadScale>,            ApplyScale}},
    {TweenKind::Rotate,         {1, false, true,  false, false, CaptureCurrent<1, ReadRotation>,         ApplyRotation}},
    {TweenKind::GroupAlpha,     {1, false, true,  false, false, CaptureCurrent<1, ReadGroupAlpha>,       ApplyGroupAlpha}},
    {TweenKind::Float,          {1, false, true,  true,  true,  CaptureCurrent<1, ReadFloat>,            ApplyFloat}},
    {TweenKind::Int,            {0, false, true,  true,  false, CaptureInt,                               ApplyInt}},
    {TweenKind::ColorValue,     {4, false, true,  true,  false, CaptureCurrent<4, ReadColor>,            ApplyColor}},
    {TweenKind::AlphaValue,     {1, false, true,  true,  false, CaptureCurrent<1, ReadAlpha>,            ApplyAlpha}},
    {TweenKind::VirtualFloat,   {1, false, false, true,  true,  nullptr,                                  ApplyFloat}},
    {TweenKind::VirtualInt,     {0, false, false, true,  false, nullptr,                                  ApplyInt}},
    {TweenKind::PunchScale,     {3, true,  false, false, false, CaptureScaleOrigin,                       ApplyPunchScale}},
    {TweenKind::PunchPosition,  {3, true,  false, false, false, CapturePositionOrigin,                    ApplyPunchPosition}},
    {TweenKind::ShakePosition,  {3, true,  false, false, false, CapturePositionOrigin,                    ApplyShakePosition}},
    {TweenKind::Jump,           {3, false, true,  false, false, CaptureCurrent<3, ReadLocalPosition>,    ApplyJump}},
    {TweenKind::BlendableScale, {3, false, false, false, false, CaptureNoChangeYet,                       ApplyScaleChange}},
};
// clang-format on

constexpr bool RowsInKindOrder() {
    // The size is compared first: a kind missing at the end of the table would leave the remaining
    // rows in order and slip through the loop.
    if (std::size(kRows) != static_cast<size_t>(kTweenKindCount)) return false;
    for (size_t i = 0; i < std::size(kRows); ++i)
        if (static_cast<size_t>(kRows[i].kind) != i) return false;
    return true;
}
static_assert(RowsInKindOrder(), "one row per tween kind, in the order of TweenKind");

}  // namespace

const TweenKindInfo& TweenKinds::Of(TweenKind kind) {
    // Plain indexing, with no search and no range check; it relies on the static_assert above and
    // on a valid enum value.
    return kRows[static_cast<size_t>(kind)].info;
}

}  // namespace engine
