/*
 * Passes every builder call on to the manager with this handle's index and generation, then
 * returns the same handle so calls can be chained; the handle itself holds no timeline state.
 */
#include "engine/tween/Sequence.h"

namespace engine {

Sequence& Sequence::Append(Tween tween) {
    Manager().Add(index_, generation_, tween.Index(), tween.Generation(), TweenManager::Placement::Append, 0);
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    Manager().Add(index_, generation_, tween.Index(), tween.Generation(), TweenManager::Placement::Join, 0);
    return *this;
}

Sequence& Sequence::Insert(float at, Tween tween) {
    Manager().Add(index_, generation_, tween.Index(), tween.Generation(), TweenManager::Placement::Insert,
                  at);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    Manager().AddInterval(index_, generation_, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback callback) {
    // `true` places the callback at the end of the timeline, so the 0 after it carries no time.
    Manager().AddCallback(index_, generation_, std::move(callback), true, 0);
    return *this;
}

Sequence& Sequence::InsertCallback(float at, TweenCallback callback) {
    Manager().AddCallback(index_, generation_, std::move(callback), false, at);
    return *this;
}

}  // namespace engine
