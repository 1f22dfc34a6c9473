/*
 * Shows a good's amount as a label, so 3 reads x3.
 */
#include "economy/GiftItem.h"

#include <string>

void GiftItem::RemapRefs(const engine::RefMap& map) {
    map.Remap(numTex);
}

void GiftItem::Init(int num) {
    if (engine::Text* text = numTex.Get()) text->SetText("x" + std::to_string(num));
}
