/*
 * Shows a plant in one of its visible states and hides it in any other. The state recorded last
 * decides how blooming begins, so it survives hiding and is reset by Destroy. Unlike the plot,
 * this class does not filter repeated states: showing the same one again restarts its animation.
 */
#include "map/FlowerBody.h"

#include <string>

#include "foundation/LoadMgr.h"
#include "foundation/MMath.h"

namespace {

// One of the three idles of a kind, so neighbouring plants do not sway in step.
std::string Idle(const char* stem) {
    return std::string(stem) + std::to_string(MMath::Random(1, 4));
}

}  // namespace

void FlowerBody::Awake() {
    engine::Node* node = GetNode();
    self = node;
    animator = node->GetComponent<engine::Animator>();
    anim = node->GetComponent<engine::SkeletonAnimation>();
    // An image assigned beforehand is kept; only a missing one is looked up on this node.
    if (!image) image = node->GetComponent<engine::Image>();
    curSt = FlowerStatus::None;
    // The skeleton's stand-in picture follows its current animation (bud or flower).
    if (engine::SkeletonAnimation* skeleton = anim.Get()) {
        engine::Handle<FlowerBody> me(this);
        skeleton->onStart = [me](engine::TrackEntry& entry) {
            FlowerBody* body = me.Get();
            if (!body || entry.TrackIndex() != 0) return;
            engine::SkeletonAnimation* s = body->anim.Get();
            engine::Image* picture = body->image.Get();
            if (!s || !picture || s->StandInSprite().empty()) return;
            picture->SetSprite(LoadMgr::LoadSprite(s->StandInSprite()));
            if (picture->sprite) picture->SetNativeSize();
        };
    }
}

void FlowerBody::SetState(FlowerStatus st) {
    if (st != FlowerStatus::Bud && st != FlowerStatus::Blooming && st != FlowerStatus::Harvest) {
        GetNode()->SetActive(false);
        return;
    }
    GetNode()->SetActive(true);
    engine::SkeletonAnimation* skeleton = anim.Get();
    engine::Animator* pop = animator.Get();
    switch (st) {
        case FlowerStatus::Harvest:
            if (skeleton) skeleton->SetAnimation(0, "flower_fly", false);
            break;
        case FlowerStatus::Bud:
            if (pop) pop->Play("BudShow");
            if (skeleton) skeleton->SetAnimation(0, Idle("bud_idle_"), true);
            break;
        default: {
            const std::string idle = Idle("flower_idle_");
            // A bud opens through flower_born into the idle; from any other state the flower pops
            // up in full bloom. Bud, then Lock, then Blooming still plays flower_born, since
            // hiding does not touch curSt.
            if (curSt == FlowerStatus::Bud) {
                if (skeleton) {
                    skeleton->SetAnimation(0, "flower_born", false);
                    skeleton->AddAnimation(0, idle, true, 0);
                }
            } else {
                if (pop) pop->Play("BudShow");
                if (skeleton) skeleton->SetAnimation(0, idle, true);
            }
            break;
        }
    }
    curSt = st;
}

void FlowerBody::SetSkin(std::string_view skin) {
    if (skin == "0") return;
    if (engine::SkeletonAnimation* skeleton = anim.Get()) {
        skeleton->SetSkin(skin);
        // This clears the tracks, so a skin belongs before SetState; set afterwards, it would stop
        // the running animation.
        ResetPose();
    }
}

void FlowerBody::ResetPose() {
    // The stand-in's setup pose: no animation offsets left on the node.
    if (engine::SkeletonAnimation* skeleton = anim.Get()) skeleton->ClearTracks();
}

void FlowerBody::Destroy() {
    // A reused body must not remember Bud, or its first bloom would play flower_born.
    curSt = FlowerStatus::None;
    GetNode()->SetActive(false);
}

void FlowerBody::RemapRefs(const engine::RefMap& map) {
    map.Remap(self);
    map.Remap(anim);
    map.Remap(animator);
    map.Remap(image);
}
