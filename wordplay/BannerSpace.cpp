#include "wordplay/BannerSpace.h"

#include "services/SDKADV.h"
#include "wordplay/MenuControl.h"

void BannerSpace::RemapRefs(const engine::RefMap& map) {
    for (auto& node : ltLifted) map.Remap(node);
    map.Remap(pMenuCtrl);
}

void BannerSpace::Update() {
    SDKADV& ads = SDKADV::I();
    SetLift(ads.IsBannerShown() ? ads.BannerHeight() + kClearance : 0);
}

void BannerSpace::SetLift(float lift) {
    const float by = lift - fLift;
    if (by == 0) return;
    fLift = lift;
    // Everything on the field moves together, so the pile keeps its shape: the floor, the
    // walls and the balls on it go up as one (moving a node moves its body with it).
    for (auto& handle : ltLifted)
        if (engine::Node* node = handle.Get()) {
            engine::Vec3 at = node->LocalPosition();
            node->SetLocalPosition({at.x, at.y + by, at.z});
        }
    if (MenuControl* menu = pMenuCtrl.Get()) menu->SetBottomLift(lift);
}
