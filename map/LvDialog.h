#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "foundation/DialogBase.h"

class MButton;

// The level dialog ("Prefab/LvDialog"), opened by a level spot of the map: the level's number
// and title, a play button and a close button. `playCallback` hears whether the player chose
// to play; the caller then leads into the level.
class LvDialog : public engine::ComponentOf<LvDialog, DialogBase> {
public:
    static constexpr const char* kTemplate = "Prefab/LvDialog";

    engine::Handle<engine::Text> lvText;
    engine::Handle<engine::Text> txtMsg;
    std::function<void(bool play)> playCallback;
    // The level number shown (1-based).
    int cLv = 0;

    // Numbers past the last level show the last level.
    void Show(int cLv);
    void ClickPlay(MButton* button = nullptr);
    void ClickClose(MButton* button = nullptr);

    bool IsClosing() const { return bClosing_; }

    void RemapRefs(const engine::RefMap& map) override;

private:
    bool bClosing_ = false;
};
