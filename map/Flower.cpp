/*
 * Drives one plot through its life: Init places it, AddBody hangs the plant on it, and SetState
 * passes each new state to the plant before changing the soil. The soil's animations also pick its
 * picture, through a start handler installed on creation.
 */
#include "map/Flower.h"

#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "foundation/LoadMgr.h"
#include "map/FlowerBody.h"

void Flower::OnCreate() {
    ItemBase::OnCreate();
    spType = MapSpotType::Flower;
    // The soil's picture follows its animation (bare, or with a seedling).
    if (engine::SkeletonAnimation* land = landAnim.Get()) {
        engine::Handle<engine::SkeletonAnimation> soil(land);
        land->onStart = [soil](engine::TrackEntry& entry) {
            engine::SkeletonAnimation* s = soil.Get();
            if (!s || entry.TrackIndex() != 0 || s->StandInSprite().empty()) return;
            if (auto* picture = s->GetNode()->GetComponent<engine::Image>()) {
                picture->SetSprite(LoadMgr::LoadSprite(s->StandInSprite()));
                if (picture->sprite) picture->SetNativeSize();
            }
        };
    }
}

void Flower::Init(const FlowerSpot& s) {
    // Keeps the first SetState on a reused plot from being dropped as unchanged.
    curSt = FlowerStatus::None;
    spot = s;
    engine::Node* node = GetNode();
    node->SetActive(true);
    node->SetAnchoredPosition(spot.pos);
}

// Call it before SetState: a plant added later is not told the current state, and repeating that
// state does nothing. A null body just clears the handle.
void Flower::AddBody(FlowerBody* b) {
    body = b;
    if (!b) return;
    b->GetNode()->SetParent(GetNode(), false);
    b->GetNode()->SetLocalPosition({0, 0, 0});
}

void Flower::SetState(FlowerStatus st) {
    if (st == curSt) return;
    if (FlowerBody* b = body.Get()) b->SetState(st);
    engine::SkeletonAnimation* land = landAnim.Get();
    if (land) land->GetNode()->SetActive(st != FlowerStatus::Lock);
    curSt = st;
    if (st == FlowerStatus::Lock || !land) return;
    switch (st) {
        case FlowerStatus::Seedling:
            // The sprouting plays once, then the queued seedling loop takes over.
            land->SetAnimation(0, "seed_born", false);
            land->AddAnimation(0, "flower_seed", true, 0);
            break;
        case FlowerStatus::Harvest:
            land->SetAnimation(0, "flower_over", true);
            break;
        default:
            land->SetAnimation(0, "flower_plant", true);
            break;
    }
}

void Flower::Unlock() {
    // Recording the state here keeps a following SetState(Unlock) from cutting plant_born short
    // with the plain loop.
    curSt = FlowerStatus::Unlock;
    if (engine::SkeletonAnimation* land = landAnim.Get()) {
        land->GetNode()->SetActive(true);
        land->SetAnimation(0, "plant_born", false);
        land->AddAnimation(0, "flower_plant", true, 0);
    }
}

void Flower::Destroy() {
    body.Reset();
    GetNode()->SetActive(false);
}

void Flower::RemapRefs(const engine::RefMap& map) {
    ItemBase::RemapRefs(map);
    map.Remap(landAnim);
    map.Remap(body);
}
