#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "widgets/MButton.h"

// One day cell of the challenge calendar: its number, its background (past, today or to
// come), a star once the day is complete, and a button whose tag is the day's index.
class ItemChallenge : public engine::ComponentOf<ItemChallenge> {
public:
    engine::Handle<engine::Text> txtId;
    engine::Handle<engine::Image> imgBg;
    engine::Handle<engine::Image> imgStar;
    engine::Handle<MButton> button;

    // Day `n_id` (0-based); a day not reached yet cannot be tapped.
    void init(int n_id, bool b_interactable);

    void RemapRefs(const engine::RefMap& map) override;
};
