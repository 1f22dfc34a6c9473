/*
 * Fills one calendar cell from its day index and the stored progress; the index also becomes the
 * button's tag, which the calendar dialog reads back when the cell is tapped.
 */
#include "challenge/ItemChallenge.h"

#include "engine/core/Node.h"
#include "startup/Global.h"

void ItemChallenge::RemapRefs(const engine::RefMap& map) {
    map.Remap(txtId);
    map.Remap(imgBg);
    map.Remap(imgStar);
    map.Remap(button);
}

void ItemChallenge::init(int n_id, bool b_interactable) {
    GetNode()->SetActive(true);
    if (MButton* b = button.Get()) {
        b->nTag = n_id;
        b->SetInteractable(b_interactable);
    }
    if (engine::Text* text = txtId.Get()) text->SetText(std::to_string(n_id + 1));
    const auto& status = Global::ltChallengePrefs().status;
    if (engine::Image* star = imgStar.Get()) {
        // Days not yet reached have no entry in the list, so the bound check comes first and they
        // get no star.
        const bool stored = n_id >= 0 && n_id < static_cast<int>(status.size());
        star->GetNode()->SetActive(stored &&
                                   status[static_cast<size_t>(n_id)] >= ChallengeData::kDayComplete);
    }
}
