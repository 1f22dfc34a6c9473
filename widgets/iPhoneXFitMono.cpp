/*
 * Picks edge offsets from the device model and applies them by changing height and position
 * together, so the opposite edge stays put.
 */
#include "widgets/iPhoneXFitMono.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/Node.h"
#include "platform/Device.h"

bool iPhoneXFitMono::IsNotchedModel(const std::string& model) {
    static const char* const kModels[] = {"iPhone10,3", "iPhone10,6", "iPhone11,2", "iPhone11,6",
                                          "iPhone11,8", "iPhone12,1", "iPhone12,3", "iPhone12,5"};
    return std::any_of(std::begin(kModels), std::end(kModels), [&](const char* m) { return model == m; });
}

void iPhoneXFitMono::Awake() {
    std::string model = Device::Model();
    if (IsNotchedModel(model)) {
        // No aspect-ratio fitter exists in this engine, so the edge offsets always apply.
        if (bDownOffset) RaiseBottom(60);
        if (bUpOffset) LowerTop(60);
        return;
    }
    std::string lower = model;
    // Lower case makes the iPad prefix test ignore case, unlike the exact match above. The
    // unsigned char parameter matters because tolower is undefined for negative values other than
    // EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (lower.rfind("ipad", 0) == 0 && bDownOffset) RaiseBottom(30);
}

void iPhoneXFitMono::RaiseBottom(float by) {
    engine::Node* n = GetNode();
    engine::Vec2 size = n->Size();
    engine::Vec3 p = n->LocalPosition();
    n->SetSize({size.x, size.y - by});
    // The pivot shares out the lost height. With pivot 0.5 and height 1000, raising by 60 gives
    // 940 and moves the node up 30: the bottom goes from -500 to -440 and the top stays at 500.
    n->SetLocalPosition({p.x, p.y + by * (1 - n->Pivot().y), p.z});
}

void iPhoneXFitMono::LowerTop(float by) {
    engine::Node* n = GetNode();
    engine::Vec2 size = n->Size();
    engine::Vec3 p = n->LocalPosition();
    n->SetSize({size.x, size.y - by});
    n->SetLocalPosition({p.x, p.y - by * n->Pivot().y, p.z});
}
