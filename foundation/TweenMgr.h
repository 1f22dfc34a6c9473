#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTypes.h"
#include "engine/ui/Graphic.h"

namespace engine {
class CanvasGroup;
class Context;
class Component;
class Node;
}  // namespace engine

// The shared motion recipes of the game's UI: dialogs that pop or slide in, fades with moves,
// counters that count up, delayed calls and rewards flying along curves. Positions are local,
// in canvas units; "the group" is the node's CanvasGroup, added when it has none. Recipes
// that name no easing use the tween library's default. Main thread only.
class TweenMgr {
public:
    // The current game context's shared temporaries (not reentrant): the value SetVec3 last
    // returned, and the dummy count that DelayCall animates.
    static engine::Vec3& vTempVec3() { return S().vTempVec3; }
    static int& _n_call_value() { return S()._n_call_value; }

    static engine::Vec3 SetVec3(float x, float y, float z);

    // Scale set to (min, min, 1); to max + 0.1 in `time`, a 0.1 s pause, to max - 0.05 in 0.1 s,
    // to max in 0.1 s.
    static engine::Sequence ScaleMinToMax(engine::Node* tf, float min, float max, float time);
    // Scale set to (max, max, 1); to max + 0.1 in 0.05 s, a 0.1 s pause, to min in `time`.
    static engine::Sequence ScaleMaxToMin(engine::Node* tf, float max, float min, float time);
    // Drops in from 200 above `orign.y` and fades in (0.3 s); input is off until it lands.
    static engine::Sequence DialogIn(engine::Node* tf, engine::Vec3 orign);
    // Dips 10, then rises 200 while fading out (0.3 s); input is back on at the end. The caller
    // hides or destroys the panel when the sequence completes.
    static engine::Sequence DialogOut(engine::Node* tf, engine::Vec3 orign);

    // Group opacity set to f_alpha_s, then a move to `pos` (with b_from: from `pos` to where it
    // is) joined with a fade to f_alpha_e, both over `time`; appended to `sequence`, or to a new
    // one when it is empty. Returns the sequence.
    static engine::Sequence FadeMove(engine::Node* tf, engine::Vec3 pos, bool b_from, float time,
                                     float f_alpha_s, float f_alpha_e, engine::Sequence sequence = {});
    static engine::Sequence FadeInMoveTo(engine::Node* tf, engine::Vec3 pos, float time, bool b_from = false,
                                         engine::Sequence sequence = {});
    static engine::Sequence FadeInMoveBy(engine::Node* tf, engine::Vec3 off, float time, bool b_from = false,
                                         engine::Sequence sequence = {});
    static engine::Sequence FadeOutMoveTo(engine::Node* tf, engine::Vec3 pos, float time, bool b_from = false,
                                          engine::Sequence sequence = {});
    static engine::Sequence FadeOutMoveBy(engine::Node* tf, engine::Vec3 off, float time, bool b_from = false,
                                          engine::Sequence sequence = {});
    // The opacity of the group of the component's node, from `start` to `end`.
    static engine::Tween FadeTo(engine::Component* component, float start, float end, float time);
    static engine::Tween FadeTo(engine::Node* tf, float start, float end, float time);
    // The opacity of one picture or text (its colour's alpha) to `to`.
    static engine::Tween FadeGraphic(engine::Graphic* graphic, float to, float time);

    // Placed at orign + off, moves to orign.
    static engine::Tween MoveByOff(engine::Node* tf, engine::Vec3 orign, engine::Vec3 off, float time,
                                   engine::TweenCallback callback = nullptr);
    // Placed at orign, moves to orign + off.
    static engine::Tween MoveToOff(engine::Node* tf, engine::Vec3 orign, engine::Vec3 off, float time,
                                   engine::TweenCallback callback = nullptr);

    // `callback` after `delay` seconds; killing the tween cancels it.
    static engine::Tween DelayCall(float delay, engine::TweenCallback callback);
    // Counts from start to end over `delay` seconds (the duration), calling back with every
    // value on every update.
    static engine::Tween NumberTo(float delay, int n_start, int n_end, engine::IntSetter callback);
    static engine::Tween NumberTo(float delay, float f_start, float f_end, engine::FloatSetter callback);

    // `count` copies of the (usually hidden) `cell` fly under the top root from p1 to p3 along
    // curves through p2, the control point spread by a random amount in offh (x) and offv (y).
    // Copy i waits i * 0.01 s, shows, flies for a random fdelay .. fdelay + 0.5 s (quadratic-in
    // easing over the whole), then is destroyed and `callback` runs: once per copy.
    static void BezierFlyer(engine::Node* cell, engine::Vec3 p1, engine::Vec3 p2, engine::Vec3 p3, int count,
                            engine::Vec2 offh, engine::Vec2 offv, float fdelay,
                            engine::TweenCallback callback = nullptr);
    static void BezierFlyerH(engine::Node* cell, engine::Vec3 p1, engine::Vec3 p2, engine::Vec3 p3, int count,
                             engine::Vec2 off, float fdelay, engine::TweenCallback callback = nullptr);
    static void BezierFlyerV(engine::Node* cell, engine::Vec3 p1, engine::Vec3 p2, engine::Vec3 p3, int count,
                             engine::Vec2 off, float fdelay, engine::TweenCallback callback = nullptr);

    // Where flying copies go in the current game context: set by the screen manager; the
    // scene root until then.
    static void SetTopRoot(engine::Handle<engine::Node> root);
    static engine::Node* TopRoot();

    // Gives `context` its own top root (none) and temporaries.
    static void Install(engine::Context& context);

private:
    static engine::CanvasGroup* Group(engine::Node* tf);

    struct State {
        engine::Vec3 vTempVec3{};
        int _n_call_value = 0;
        engine::Handle<engine::Node> topRoot;
    };
    static State& S();
};
