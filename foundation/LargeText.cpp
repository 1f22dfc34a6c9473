/*
 * Scales a text's font from a remembered base size. Awake records the base, OnEnable applies the
 * scale and subscribes to the setting's event, and OnDisable unsubscribes; a disabled text
 * therefore catches up when it is next enabled.
 */
#include "foundation/LargeText.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "foundation/DispatcherMgr.h"
#include "foundation/LargeLetters.h"

namespace {
constexpr const char* kTag = "LargeText";
}

void LargeText::Awake() {
    if (nBaseSize > 0) return;  // a copy keeps the size of what it was copied from
    if (auto* text = GetNode()->GetComponent<engine::Text>()) nBaseSize = text->FontSize();
}

void LargeText::OnEnable() {
    Apply();
    DispatcherMgr::On(LargeLetters::kChanged, this, kTag, [this] { Apply(); });
}

void LargeText::OnDisable() {
    DispatcherMgr::Off(LargeLetters::kChanged, this, kTag);
}

void LargeText::Apply() {
    auto* text = GetNode()->GetComponent<engine::Text>();
    if (!text || nBaseSize <= 0) return;
    // Computed from the base, not from the current size, so repeated calls do not add up: 24
    // becomes 31 (31.2 rounded) and returns to 24.
    text->SetFontSize(static_cast<int>(std::lround(static_cast<float>(nBaseSize) * LargeLetters::Scale())));
}
