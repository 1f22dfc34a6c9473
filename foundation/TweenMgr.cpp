/*
 * Builds the game's stock animations from engine tweens: scale pops, dialog entrances and exits,
 * fades with moves, number counts and flying copies. Most set the starting state at once, then
 * return the tween or sequence that leads to the end state, so a node changes as soon as the call
 * is made. Fades go through the node's CanvasGroup, which Group adds when missing. The layer that
 * flying copies are placed under is kept per context in State, which Install registers and S()
 * fetches.
 */
#include "foundation/TweenMgr.h"

#include "engine/core/Component.h"
#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/MMath.h"
#include "foundation/TweenCurveExtend.h"

using engine::Ease;
using engine::Node;
using engine::Sequence;
using engine::Tween;
using engine::Tweens;
using engine::Vec3;

// The result is also left in the shared vTempVec3(), which the next call overwrites; the caller
// receives its own copy.
engine::Vec3 TweenMgr::SetVec3(float x, float y, float z) {
    vTempVec3() = {x, y, z};
    return vTempVec3();
}

// An added group stays on the node, so later fades find and reuse it.
engine::CanvasGroup* TweenMgr::Group(Node* tf) {
    auto* group = tf->GetComponent<engine::CanvasGroup>();
    return group ? group : tf->AddComponent<engine::CanvasGroup>();
}

// Overshoots and settles: from 0 to 1 the scale runs to 1.1 over `time`, holds for 0.1, dips to
// 0.95 and ends at 1. The whole takes `time` + 0.3 seconds.
Sequence TweenMgr::ScaleMinToMax(Node* tf, float min, float max, float time) {
    if (!tf) return {};
    tf->SetLocalScale({min, min, 1});
    Sequence seq = Tweens::NewSequence();
    seq.Append(Tweens::Scale(tf, max + 0.1f, time))
        .AppendInterval(0.1f)
        .Append(Tweens::Scale(tf, max - 0.05f, 0.1f))
        .Append(Tweens::Scale(tf, max, 0.1f))
        .SetTarget(tf);
    return seq;
}

// Swells by 0.1 before shrinking, so the whole takes `time` + 0.15 seconds.
Sequence TweenMgr::ScaleMaxToMin(Node* tf, float max, float min, float time) {
    if (!tf) return {};
    tf->SetLocalScale({max, max, 1});
    Sequence seq = Tweens::NewSequence();
    seq.Append(Tweens::Scale(tf, max + 0.1f, 0.05f))
        .AppendInterval(0.1f)
        .Append(Tweens::Scale(tf, min, time))
        .SetTarget(tf);
    return seq;
}

// Only the y of `orign` is used; x and z stay as the panel has them. With `orign.y` 0 the panel
// drops from 200 to -10 in 0.2 seconds while fading in, then rises to 0 in 0.1.
Sequence TweenMgr::DialogIn(Node* tf, Vec3 orign) {
    if (!tf) return {};
    // One group on the panel fades the panel whole.
    engine::CanvasGroup* group = Group(tf);
    const Vec3 now = tf->LocalPosition();
    // Keeps the panel from taking input while it moves; the sequence's last step turns this back
    // on.
    group->interactable = false;
    tf->SetLocalPosition({now.x, orign.y + 200, now.z});
    group->alpha = 0;
    engine::Handle<engine::CanvasGroup> handle(group);
    Sequence seq = Tweens::NewSequence();
    seq.Append(Tweens::Fade(group, 1, 0.2f))
        .Join(Tweens::LocalMove(tf, {now.x, orign.y - 10, now.z}, 0.2f))
        .Append(Tweens::LocalMove(tf, {now.x, orign.y, now.z}, 0.1f))
        .AppendCallback([handle] {
            if (auto* g = handle.Get()) g->interactable = true;
        })
        .SetTarget(tf);
    return seq;
}

// Mirrors DialogIn: a dip of 10, then a rise to 200 above `orign.y` while fading out. The node is
// left active at alpha 0 in the raised place; DialogIn sets both afresh.
Sequence TweenMgr::DialogOut(Node* tf, Vec3 orign) {
    if (!tf) return {};
    engine::CanvasGroup* group = Group(tf);
    const Vec3 now = tf->LocalPosition();
    group->interactable = false;
    tf->SetLocalPosition({now.x, orign.y, now.z});
    group->alpha = 1;
    engine::Handle<engine::CanvasGroup> handle(group);
    Sequence seq = Tweens::NewSequence();
    // Skeletal-animation graphics would fade out on their own groups after the dip.
    seq.Append(Tweens::LocalMove(tf, {now.x, orign.y - 10, now.z}, 0.1f))
        .Append(Tweens::Fade(group, 0, 0.2f))
        .Join(Tweens::LocalMove(tf, {now.x, orign.y + 200, now.z}, 0.2f))
        .AppendCallback([handle] {
            if (auto* g = handle.Get()) g->interactable = true;
        })
        .SetTarget(tf);
    return seq;
}

// Adds one step, a move with a fade alongside, to `sequence` and returns it, so calls can be
// chained. A null node hands the sequence back unchanged.
Sequence TweenMgr::FadeMove(Node* tf, Vec3 pos, bool b_from, float time, float f_alpha_s, float f_alpha_e,
                            Sequence sequence) {
    if (!tf) return sequence;
    engine::CanvasGroup* group = Group(tf);
    // Takes effect now, even when the step is queued behind others in a running sequence.
    group->alpha = f_alpha_s;
    // Only a sequence created here gets `tf` as its target; one passed in keeps its own.
    if (!sequence.IsActive()) sequence = Tweens::NewSequence().SetTarget(tf);
    Tween move = Tweens::LocalMove(tf, pos, time);
    if (b_from) move.From();
    sequence.Append(move).Join(Tweens::Fade(group, f_alpha_e, time));
    return sequence;
}

Sequence TweenMgr::FadeInMoveTo(Node* tf, Vec3 pos, float time, bool b_from, Sequence sequence) {
    return FadeMove(tf, pos, b_from, time, 0, 1, sequence);
}

// The offset is added to the position at the time of the call, not to where earlier steps of
// `sequence` will leave the node.
Sequence TweenMgr::FadeInMoveBy(Node* tf, Vec3 off, float time, bool b_from, Sequence sequence) {
    if (!tf) return sequence;
    return FadeInMoveTo(tf, tf->LocalPosition() + off, time, b_from, sequence);
}

Sequence TweenMgr::FadeOutMoveTo(Node* tf, Vec3 pos, float time, bool b_from, Sequence sequence) {
    return FadeMove(tf, pos, b_from, time, 1, 0, sequence);
}

Sequence TweenMgr::FadeOutMoveBy(Node* tf, Vec3 off, float time, bool b_from, Sequence sequence) {
    if (!tf) return sequence;
    return FadeOutMoveTo(tf, tf->LocalPosition() + off, time, b_from, sequence);
}

// Fades the component's whole node through its group, not the component alone.
Tween TweenMgr::FadeTo(engine::Component* component, float start, float end, float time) {
    if (!component || !component->GetNode()) return {};
    return FadeTo(component->GetNode(), start, end, time);
}

Tween TweenMgr::FadeTo(Node* tf, float start, float end, float time) {
    if (!tf) return {};
    engine::CanvasGroup* group = Group(tf);
    group->alpha = start;
    return Tweens::Fade(group, end, time);
}

// Ends at `orign`: the node jumps to `orign` + `off` first and travels back. MoveToOff runs the
// other way.
Tween TweenMgr::MoveByOff(Node* tf, Vec3 orign, Vec3 off, float time, engine::TweenCallback callback) {
    if (!tf) return {};
    tf->SetLocalPosition(orign + off);
    return Tweens::LocalMove(tf, orign, time).OnComplete(std::move(callback));
}

Tween TweenMgr::MoveToOff(Node* tf, Vec3 orign, Vec3 off, float time, engine::TweenCallback callback) {
    if (!tf) return {};
    tf->SetLocalPosition(orign);
    return Tweens::LocalMove(tf, orign + off, time).OnComplete(std::move(callback));
}

// The tweened integer is only a carrier; what counts is that the tween lasts `delay` seconds and
// then runs `callback`.
Tween TweenMgr::DelayCall(float delay, engine::TweenCallback callback) {
    return Tweens::Int([] { return _n_call_value(); }, [](int v) { _n_call_value() = v; }, 1, delay)
        .OnComplete(std::move(callback));
}

// `delay` is how long the count runs, not a wait before it.
Tween TweenMgr::NumberTo(float delay, int n_start, int n_end, engine::IntSetter callback) {
    return Tweens::VirtualInt(n_start, n_end, delay, std::move(callback));
}

Tween TweenMgr::NumberTo(float delay, float f_start, float f_end, engine::FloatSetter callback) {
    return Tweens::VirtualFloat(f_start, f_end, delay, std::move(callback));
}

// Sends `count` copies of `cell` from p1 to p3, each on its own sequence with its own bend and
// speed. `callback` runs once per completed flight, so several times for one call.
void TweenMgr::BezierFlyer(Node* cell, Vec3 p1, Vec3 p2, Vec3 p3, int count, engine::Vec2 offh,
                           engine::Vec2 offv, float fdelay, engine::TweenCallback callback) {
    if (!cell || count <= 0) return;
    Node* root = TopRoot();
    for (int i = 0; i < count; ++i) {
        Node* copy = Node::Instantiate(*cell, root, false);
        copy->SetLocalPosition(p1);
        // `offh` and `offv` are ranges around p2, from their x to their y. With p2.x = 100 and
        // `offh` (-20, 60), a random 0.5 gives 100 - 20 + 80 * 0.5 = 120.
        const Vec3 control{p2.x + offh.x + (offh.y - offh.x) * static_cast<float>(MMath::Random()),
                           p2.y + offv.x + (offv.y - offv.x) * static_cast<float>(MMath::Random()), p2.z};
        // `fdelay` is the base flight time, to which the random part adds. Together with the 0.01
        // second stagger between starts, it spreads the copies out.
        const float flight = fdelay + 0.5f * static_cast<float>(MMath::Random());
        engine::Handle<Node> handle(copy);
        Tweens::NewSequence()
            .AppendInterval(static_cast<float>(i) * 0.01f)
            .AppendCallback([handle] {
                // Copies are activated only when their own wait is over, so an inactive `cell` can
                // serve as the template without its copies showing early.
                if (Node* n = handle.Get()) n->SetActive(true);
            })
            .Append(TweenCurveExtend::DOLocalBezier(copy, flight, p1, control, p3))
            .AppendCallback([handle] {
                // Destroys the copy on arrival; the handle check here and in OnKill lets whichever
                // runs second find nothing to do.
                if (Node* n = handle.Get()) Node::Destroy(n);
            })
            .SetEase(Ease::InQuad)
            .OnComplete(callback)
            // A flight killed early (a screen change) takes its copy with it.
            .OnKill([handle] {
                if (Node* n = handle.Get()) Node::Destroy(n);
            });
    }
}

// Varies the control point in x only; the zero range keeps p2.y exact.
void TweenMgr::BezierFlyerH(Node* cell, Vec3 p1, Vec3 p2, Vec3 p3, int count, engine::Vec2 off, float fdelay,
                            engine::TweenCallback callback) {
    BezierFlyer(cell, p1, p2, p3, count, off, {0, 0}, fdelay, std::move(callback));
}

void TweenMgr::BezierFlyerV(Node* cell, Vec3 p1, Vec3 p2, Vec3 p3, int count, engine::Vec2 off, float fdelay,
                            engine::TweenCallback callback) {
    BezierFlyer(cell, p1, p2, p3, count, {0, 0}, off, fdelay, std::move(callback));
}

void TweenMgr::SetTopRoot(engine::Handle<Node> root) {
    S().topRoot = std::move(root);
}

// Looked up through the current context on each call, so a context must be current whenever the
// top root is set or read.
TweenMgr::State& TweenMgr::S() {
    return engine::Context::Current().Get<State>();
}

void TweenMgr::Install(engine::Context& context) {
    context.Install<State>();
}

// Falls back to the runtime's root when no top root was set or the one set is gone, so BezierFlyer
// need not check.
Node* TweenMgr::TopRoot() {
    if (Node* root = S().topRoot.Get()) return root;
    return engine::Runtime::Instance().Root();
}

// Reads and writes the colour through a handle: once the graphic is gone, the getter answers a
// default Color and the setter does nothing.
engine::Tween TweenMgr::FadeGraphic(engine::Graphic* graphic, float to, float time) {
    engine::Handle<engine::Graphic> handle(graphic);
    return engine::Tweens::AlphaTo([handle] { return handle ? handle->color : engine::Color{}; },
                                   [handle](engine::Color c) {
                                       if (engine::Graphic* g = handle.Get()) g->color = c;
                                   },
                                   to, time, graphic);
}
