#pragma once

#include <string>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "map/FlowerStatus.h"

// The growing plant of a flower plot ("Flowers/" + the kind's prefab). It shows only as a bud,
// in bloom and while it is harvested; its skeletal animation's stand-in pictures are shown by
// `image`.
class FlowerBody : public engine::ComponentOf<FlowerBody> {
public:
    engine::Handle<engine::Node> self;
    engine::Handle<engine::SkeletonAnimation> anim;
    // Plays the "BudShow" pop.
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::Image> image;
    // The state last shown; states in which the body is hidden are not recorded.
    FlowerStatus curSt = FlowerStatus::None;

    // Bud, Blooming and Harvest show the body with their animations; any other state hides it
    // and leaves the recorded state alone.
    void SetState(FlowerStatus st);
    // Any skin but "0" replaces the skeleton's skin and resets it to the setup pose.
    void SetSkin(std::string_view skin);
    // Back to the setup pose (after a flight).
    void ResetPose();
    // Records None and hides the body (for its pool, or a temporary flower that has landed).
    void Destroy();

    void RemapRefs(const engine::RefMap& map) override;

protected:
    void Awake() override;
};
