#pragma once

#include "economy/inventory/PropID.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

// One good's amount in the gift dialog; which good is fixed in the template.
class GiftItem : public engine::ComponentOf<GiftItem> {
public:
    engine::Handle<engine::Text> numTex;
    PropID pId = PropID::Money;

    void Init(int num);

    void RemapRefs(const engine::RefMap& map) override;
};
