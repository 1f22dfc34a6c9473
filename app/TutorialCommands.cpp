/*
 * Answers the driver's "tutorial" command with a snapshot of the tutorial on the current scene.
 * Register hands TutorialCommand to the driver; each call looks the control up afresh through
 * OnScreen, starts from an answer with every detail null, and fills in what the control can tell.
 */
#include "app/TutorialCommands.h"

#include "app/Driver.h"
#include "engine/core/Node.h"
#include "foundation/SceneMgr.h"
#include "wordplay/TutorialsControl.h"

using nlohmann::json;

namespace {

// Null when there is no current scene, no "TutorialsObject" node or no control on it; the command
// then answers as not playing.
TutorialsControl* OnScreen() {
    engine::Node* screen = SceneMgr::pParam().objCurScene.Get();
    engine::Node* layer = screen ? screen->Find("TutorialsObject") : nullptr;
    return layer ? layer->GetComponent<TutorialsControl>() : nullptr;
}

// The tutorial playing on the current screen: its step and type, the hint shown, the node
// its step waits to be touched and the condition it waits for.
json TutorialCommand(const json&) {
    TutorialsControl* tutorial = OnScreen();
    json answer = {{"ok", true},      {"playing", false},  {"step", nullptr},     {"type", nullptr},
                   {"hint", nullptr}, {"target", nullptr}, {"condition", nullptr}};
    if (!tutorial || !tutorial->IsPlay()) return answer;
    answer["playing"] = true;
    answer["step"] = tutorial->nCurStep;
    // An index outside cfg leaves the type null: with 3 steps, nCurStep 3 does. A step without a
    // "type" gives "".
    if (tutorial->cfg.is_array() && tutorial->nCurStep >= 0 &&
        tutorial->nCurStep < static_cast<int>(tutorial->cfg.size()))
        answer["type"] = tutorial->cfg[static_cast<size_t>(tutorial->nCurStep)].value("type", "");
    if (engine::Text* hint = tutorial->textHint.Get(); hint && hint->GetNode()->ActiveInHierarchy())
        answer["hint"] = hint->GetText();
    if (engine::Node* target = tutorial->WaitingTarget()) {
        json described = Driver::DescribeNode(*target, false);
        answer["target"] = {{"path", described["path"]}, {"x", described["x"]}, {"y", described["y"]}};
    }
    if (tutorial->func_callback_conditon) answer["condition"] = tutorial->sCondition;
    return answer;
}

}  // namespace

void TutorialCommands::Register(Driver& driver) {
    driver.AddCommand("tutorial", TutorialCommand);
}
