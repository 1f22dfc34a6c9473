/*
 * Builds tween records and hands out handles to them. A factory asks the one manager for a record
 * of some kind, fills in the end values and settings for that kind, stores any getter and setter
 * in the record's callbacks, and returns the record's index and generation as a handle. Node
 * factories share a helper that creates nothing for a null node, which the caller then sees as an
 * empty handle. The functions that kill, pause, query or reserve forward straight to the same
 * manager.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {
namespace {

TweenManager& Manager() {
    return TweenManager::Instance();
}

// A node tween: nothing at all without a node.
int32_t NodeTween(TweenKind kind, Node* node, Vec3 to, float duration, const char* name) {
    // Checked before Create, so a null node costs a warning and no record. Callers that fill in
    // more fields must test for kNone before they ask for the record.
    if (!node) {
        Log::Warning(std::string("Tweens::") + name + ": no node");
        return TweenManager::kNone;
    }
    int32_t index = Manager().Create(kind, duration, TweenTarget(node));
    TweenRecord& r = Manager().Record(index);
    // The kind decides what these three numbers are: a destination for the moves, a punch or shake
    // vector for the effects, or an angle in the first slot for Rotate.
    r.end[0] = to.x;
    r.end[1] = to.y;
    r.end[2] = to.z;
    return index;
}

}  // namespace

Tween Tweens::HandleOf(int32_t index) {
    // Tested first because kNone names no record whose generation could be read.
    if (index == TweenManager::kNone) return {};
    return Tween(static_cast<uint32_t>(index), Manager().Record(index).generation);
}

Tween Tweens::LocalMove(Node* node, Vec3 to, float duration) {
    return HandleOf(NodeTween(TweenKind::LocalMove, node, to, duration, "LocalMove"));
}

Tween Tweens::Move(Node* node, Vec3 worldTo, float duration) {
    return HandleOf(NodeTween(TweenKind::WorldMove, node, worldTo, duration, "Move"));
}

Tween Tweens::AnchorMove(Node* node, Vec2 to, float duration) {
    return HandleOf(NodeTween(TweenKind::AnchorMove, node, Vec3(to), duration, "AnchorMove"));
}

Tween Tweens::Scale(Node* node, Vec3 to, float duration) {
    return HandleOf(NodeTween(TweenKind::Scale, node, to, duration, "Scale"));
}

Tween Tweens::Scale(Node* node, float to, float duration) {
    // One factor for all three axes: 2 becomes {2, 2, 2}. A null node is reported by the other
    // overload.
    return Scale(node, Vec3{to, to, to}, duration);
}

Tween Tweens::Rotate(Node* node, float degrees, float duration) {
    return HandleOf(NodeTween(TweenKind::Rotate, node, Vec3{degrees, 0, 0}, duration, "Rotate"));
}

Tween Tweens::Jump(Node* node, Vec3 to, float jumpPower, int jumps, float duration) {
    int32_t index = NodeTween(TweenKind::Jump, node, to, duration, "Jump");
    if (index != TweenManager::kNone) {
        TweenRecord& r = Manager().Record(index);
        r.strength = jumpPower;
        // Zero or negative jumps count as one, so -2 is stored as 1. The jump power is stored
        // unclamped.
        r.count = std::max(1, jumps);
    }
    return HandleOf(index);
}

Tween Tweens::BlendableScaleBy(Node* node, Vec3 by, float duration) {
    // The amount goes into the same end slots as Scale's target; only the kind tells the two
    // records apart.
    return HandleOf(NodeTween(TweenKind::BlendableScale, node, by, duration, "BlendableScaleBy"));
}

Tween Tweens::PunchScale(Node* node, Vec3 punch, float duration, int vibrato, float elasticity) {
    int32_t index = NodeTween(TweenKind::PunchScale, node, punch, duration, "PunchScale");
    if (index != TweenManager::kNone) {
        TweenRecord& r = Manager().Record(index);
        r.count = std::max(1, vibrato);
        // Elasticity shares the field that holds the jump power in a Jump; 1.5 is stored as 1.
        r.strength = std::clamp(elasticity, 0.0f, 1.0f);
    }
    return HandleOf(index);
}

Tween Tweens::PunchPosition(Node* node, Vec3 punch, float duration, int vibrato, float elasticity) {
    int32_t index = NodeTween(TweenKind::PunchPosition, node, punch, duration, "PunchPosition");
    if (index != TweenManager::kNone) {
        TweenRecord& r = Manager().Record(index);
        r.count = std::max(1, vibrato);
        r.strength = std::clamp(elasticity, 0.0f, 1.0f);
    }
    return HandleOf(index);
}

Tween Tweens::ShakePosition(Node* node, float duration, Vec3 strength, int vibrato, float randomness,
                            bool fadeOut) {
    // The strength vector travels in the end values, which leaves the record's own strength field
    // free for the randomness below.
    int32_t index = NodeTween(TweenKind::ShakePosition, node, strength, duration, "ShakePosition");
    // A null node skips the whole block, so it draws no random number and later shakes keep their
    // seeds.
    if (index != TweenManager::kNone) {
        TweenRecord& r = Manager().Record(index);
        r.count = std::max(1, vibrato);
        // Limited to 0 to 180, so 270 is stored as 180.
        r.strength = std::clamp(randomness, 0.0f, 180.0f);
        r.fadeOut = fadeOut;
        // From the one generator, so a seeded run shakes the same way every time.
        r.seed = static_cast<uint32_t>(Random::Generator()());
    }
    return HandleOf(index);
}

Tween Tweens::ShakePosition(Node* node, float duration, float strength, int vibrato, float randomness,
                            bool fadeOut) {
    // A single strength shakes x and y only: 5 becomes {5, 5, 0}.
    return ShakePosition(node, duration, Vec3{strength, strength, 0}, vibrato, randomness, fadeOut);
}

Tween Tweens::Fade(CanvasGroup* group, float to, float duration) {
    if (!group) {
        Log::Warning("Tweens::Fade: no canvas group");
        return {};
    }
    // The group is held as a component target, so Alive() also turns false once the group's node
    // is being destroyed.
    int32_t index = Manager().Create(TweenKind::GroupAlpha, duration, TweenTarget(group));
    Manager().Record(index).end[0] = to;
    return HandleOf(index);
}

// An empty target counts as alive, so whatever the callables refer to must then last until the
// tween ends or is killed. A tween with a target stays off the update pass's fast path, which
// takes only records without one.
Tween Tweens::Float(FloatGetter getter, FloatSetter setter, float to, float duration, TweenTarget target) {
    int32_t index = Manager().Create(TweenKind::Float, duration, std::move(target));
    Manager().Record(index).end[0] = to;
    Manager().CallbacksOf(index).access.Set(TweenRecord::FloatAccess{std::move(getter), std::move(setter)});
    return HandleOf(index);
}

Tween Tweens::Int(IntGetter getter, IntSetter setter, int to, float duration, TweenTarget target) {
    int32_t index = Manager().Create(TweenKind::Int, duration, std::move(target));
    // Whole numbers have their own field; a float would round 16777217 to 16777216.
    Manager().Record(index).intEnd = to;
    Manager().CallbacksOf(index).access.Set(TweenRecord::IntAccess{std::move(getter), std::move(setter)});
    return HandleOf(index);
}

Tween Tweens::ColorTo(ColorGetter getter, ColorSetter setter, Color to, float duration, TweenTarget target) {
    int32_t index = Manager().Create(TweenKind::ColorValue, duration, std::move(target));
    TweenRecord& r = Manager().Record(index);
    r.end[0] = to.r;
    r.end[1] = to.g;
    r.end[2] = to.b;
    r.end[3] = to.a;
    Manager().CallbacksOf(index).access.Set(TweenRecord::ColorAccess{std::move(getter), std::move(setter)});
    return HandleOf(index);
}

Tween Tweens::AlphaTo(ColorGetter getter, ColorSetter setter, float to, float duration, TweenTarget target) {
    int32_t index = Manager().Create(TweenKind::AlphaValue, duration, std::move(target));
    // The alpha sits in the first end slot, not the fourth as in ColorTo. The access is still a
    // colour one, since the getter and setter handle whole colours.
    Manager().Record(index).end[0] = to;
    Manager().CallbacksOf(index).access.Set(TweenRecord::ColorAccess{std::move(getter), std::move(setter)});
    return HandleOf(index);
}

Tween Tweens::VirtualFloat(float from, float to, float duration, FloatSetter onValue) {
    int32_t index = Manager().Create(TweenKind::VirtualFloat, duration, {});
    TweenRecord& r = Manager().Record(index);
    // There is no getter to read a start from, so the start is written here.
    r.start[0] = from;
    r.end[0] = to;
    Manager().CallbacksOf(index).access.Set(TweenRecord::FloatAccess{nullptr, std::move(onValue)});
    return HandleOf(index);
}

Tween Tweens::VirtualInt(int from, int to, float duration, IntSetter onValue) {
    int32_t index = Manager().Create(TweenKind::VirtualInt, duration, {});
    TweenRecord& r = Manager().Record(index);
    r.intStart = from;
    r.intEnd = to;
    Manager().CallbacksOf(index).access.Set(TweenRecord::IntAccess{nullptr, std::move(onValue)});
    return HandleOf(index);
}

Tween Tweens::Delay(float duration) {
    return HandleOf(Manager().Create(TweenKind::Delay, duration, {}));
}

Sequence Tweens::NewSequence() {
    // A sequence begins with a duration of zero and no target.
    int32_t index = Manager().Create(TweenKind::Sequence, 0, {});
    return Sequence(static_cast<uint32_t>(index), Manager().Record(index).generation);
}

int Tweens::KillById(std::string_view id, bool complete) {
    return Manager().KillById(id, complete);
}

int Tweens::KillByTarget(TweenTarget target, bool complete) {
    return Manager().KillByTarget(target, complete);
}

int Tweens::KillAll(bool complete) {
    return Manager().KillAll(complete);
}

int Tweens::PauseAll() {
    // Pausing and resuming are one manager call; PlayAll passes false.
    return Manager().SetPausedAll(true);
}

int Tweens::PlayAll() {
    return Manager().SetPausedAll(false);
}

bool Tweens::IsTweening(TweenTarget target) {
    return Manager().IsTweening(target);
}

size_t Tweens::ActiveCount() {
    return Manager().ActiveCount();
}

void Tweens::Reserve(size_t capacity) {
    Manager().Reserve(capacity);
}

size_t Tweens::Capacity() {
    return Manager().Capacity();
}

}  // namespace engine
