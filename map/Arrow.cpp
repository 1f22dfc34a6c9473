/*
 * Loops two relative moves, up 20 and down 20 over 0.8 seconds, so the node does not drift, until
 * destruction kills the sequence.
 */
#include "map/Arrow.h"

#include "engine/core/Node.h"
#include "engine/tween/Tweens.h"

void Arrow::Awake() {
    engine::Node* node = GetNode();
    seq = engine::Tweens::NewSequence();
    seq.Append(engine::Tweens::LocalMove(node, {0, kLift, 0}, kHalfPeriod).SetRelative())
        .Append(engine::Tweens::LocalMove(node, {0, -kLift, 0}, kHalfPeriod).SetRelative());
    seq.SetLoops(-1).SetTarget(node);
}

void Arrow::OnDestroy() {
    seq.Kill();
}
