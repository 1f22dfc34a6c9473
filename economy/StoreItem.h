#pragma once

#include <vector>

#include "config/StoreData.h"
#include "economy/PropInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"

class MButton;

// One product row of the store: its name, its goods with their amounts, and a buy button that
// shows the localised price once the shop has sent it.
class StoreItem : public engine::ComponentOf<StoreItem> {
public:
    engine::Handle<engine::Text> nameTx;
    engine::Handle<engine::Node> buyBtn;
    engine::Handle<engine::Text> priceTex;
    std::vector<PropInfo> pInfos;
    StoreData data;

    void Init(const StoreData& entry);
    // A paid row starts a purchase (the waiting overlay covers the shop's answer); the free
    // row adds the first catalogue entry's gold at once.
    void Buy(MButton* btn);

    void RemapRefs(const engine::RefMap& map) override;
};
