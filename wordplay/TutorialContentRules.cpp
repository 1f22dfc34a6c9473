/*
 * Checks tutorial scripts before a player meets them, reporting what the tutorials could not play.
 * AddTo registers Check with the validator; Check then takes the level and map screens in turn,
 * reads the screen's index, builds its template and runs one ScriptCheck over each script that
 * decodes. ScriptCheck walks the steps in order, gathering the "HintBall" letters on the way, and
 * tests the gathered word after the last step. Findings go through the shared ContentCheck, and
 * most leave the remaining checks running, so one pass can list many problems.
 */
#include "wordplay/TutorialContentRules.h"

#include <algorithm>
#include <memory>
#include <string>

#include "config/TutorialScripts.h"
#include "engine/core/Node.h"
#include "engine/resources/Templates.h"
#include "foundation/Lang.h"
#include "wordplay/MenuControl.h"
#include "wordplay/TutorialsControl.h"

namespace {

using Json = nlohmann::json;

// One screen's tutorials: its index, its template, and which steps only it can play.
struct Screen {
    const char* index;
    const char* templ;
    // True when the index keys are level numbers. It also decides which step types are allowed and
    // whether a script can be matched to a level.
    bool isLevel;
};

constexpr Screen kScreens[] = {
    {TutorialScripts::kGameSceneIndex, "GameScene", true},
    {TutorialScripts::kMapSceneIndex, "MapScene", false},
};

// A missing key and a value of another type both give an empty string, so callers need just one
// test for a usable text.
std::string Text(const Json& step, const char* key) {
    auto it = step.find(key);
    return it != step.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Holds the state for checking one script. It borrows the check, the screen and the template root,
// so all three must outlive it.
class ScriptCheck {
public:
    ScriptCheck(ContentCheck& check, const Screen& screen, const engine::Node* root, int key,
                std::string file)
        : check_(check), screen_(screen), root_(root), key_(key), file_(std::move(file)) {}

    void Run(const Json& script) {
        std::string spelled;
        // The index becomes a path into the script: a bad type in the third step is reported at
        // "/2/type".
        for (size_t i = 0; i < script.size(); ++i) Step(script[i], "/" + std::to_string(i), spelled);
        if (!spelled.empty()) CheckSpelling(spelled);
    }

private:
    void Report(const std::string& at, std::string reason) { check_.Report(file_, at, std::move(reason)); }

    // Script keys count from 1 and the level list from 0, so key 3 reads element 2. Map scripts,
    // an absent level list and keys out of range give null.
    const LevelData* Level() const {
        const auto& levels = check_.content.ltLevels;
        const int index = key_ - 1;
        if (!screen_.isLevel || !levels || index < 0 || index >= static_cast<int>(levels->size()))
            return nullptr;
        return &(*levels)[static_cast<size_t>(index)];
    }

    void Step(const Json& step, const std::string& at, std::string& spelled) {
        const std::string type = Text(step, "type");
        const auto types = TutorialsControl::StepTypes();
        if (std::find(types.begin(), types.end(), type) == types.end()) {
            Report(at + "/type", "\"" + type + "\" is not a step the tutorials play");
            // The remaining checks depend on the type, so an unknown one gets a single report and
            // no more.
            return;
        }
        // A "target" is looked up whatever the step type; leaving it out is reported just for the
        // types named below. With no template root, any target given counts as not found.
        if (step.contains("target")) {
            const std::string target = Text(step, "target");
            if (!root_ || target.empty() || !root_->Find(target))
                Report(at + "/target", "\"" + target + "\" is not in the template \"" + screen_.templ + "\"");
        } else if (type == "Target" || type == "TargetOpt" || type == "TouchProp" || type == "TouchButton") {
            Report(at, "a \"" + type + "\" step needs a \"target\"");
        }
        if (auto hint = step.find("hint"); hint != step.end()) Hint(*hint, at + "/hint");
        if (!screen_.isLevel && (type == "HintBall" || type == "UnlockF" || type == "TouchProp"))
            Report(at + "/type", "\"" + type + "\" needs a level and cannot run on the map");
        if (screen_.isLevel && type == "TouchLevel1")
            Report(at + "/type", "\"TouchLevel1\" runs only on the map");
        if (type == "UnlockF") {
            const std::string name = Text(step, "name");
            const auto& names = MenuControl::kUnlockNames;
            if (std::find(names.begin(), names.end(), name) == names.end())
                Report(at + "/name", "\"" + name + "\" is not a feature the level menu unlocks");
        }
        if (type == "HintBall") Ball(step, at, spelled);
        // Zero is accepted. The test for the key has to come first, because indexing a const JSON
        // object with a missing key is undefined.
        if (type == "Delay" && !(step.contains("time") && step["time"].is_number() && step["time"] >= 0))
            Report(at + "/time", "expected a number of seconds");
    }

    void Hint(const Json& hint, const std::string& at) {
        if (!hint.is_object()) {
            Report(at, "expected an object with \"lang\" or \"text\"");
            return;
        }
        // "lang" wins over "text": a bad id is reported even when a text stands beside it.
        if (auto lang = hint.find("lang"); lang != hint.end()) {
            if (!lang->is_number_integer() || !Lang::cf_langDic().contains(lang->get<int>()))
                Report(at + "/lang", "not an id of the language table");
        } else if (Text(hint, "text").empty()) {
            Report(at, "a hint needs \"lang\" or \"text\"");
        }
    }

    void Ball(const Json& step, const std::string& at, std::string& spelled) {
        const std::string letter = Text(step, "letter");
        // Added before the letter is looked up, so a letter with no ball still takes its place in
        // the spelled word.
        spelled += letter;
        const LevelData* level = Level();
        if (!level) {
            Report(at, "a \"HintBall\" step in a script that belongs to no level");
            return;
        }
        // One matching ball in any word of the level is enough. Words without an entry in the
        // details are passed over.
        for (const auto& word : level->words)
            if (const auto* balls = level->details.Find(word))
                for (const LetterData& ball : *balls)
                    if (ball.cr == letter) return;
        Report(at + "/letter", "level " + std::to_string(key_) + " has no ball \"" + letter + "\"");
    }

    // The lifted balls are tapped one after another: they must spell a word of the level.
    void CheckSpelling(const std::string& spelled) {
        const LevelData* level = Level();
        // Nothing to compare with here; Ball has already reported each such step.
        if (!level) return;
        // Letters from the whole script are joined: steps "C", "A", "T" give "CAT", which must
        // equal a level word exactly. A script can therefore spell one word, not two in a row.
        if (std::find(level->words.begin(), level->words.end(), spelled) == level->words.end())
            Report("", "its \"HintBall\" steps spell \"" + spelled + "\", which is not a word of level " +
                           std::to_string(key_));
    }

    ContentCheck& check_;
    const Screen& screen_;
    // May be null when the template is missing; owned by Check for as long as the screen's scripts
    // are being read.
    const engine::Node* root_;
    int key_;
    std::string file_;
};

}  // namespace

void TutorialContentRules::AddTo(ContentValidator& validator) {
    validator.AddRule("tutorial scripts", &TutorialContentRules::Check);
}

void TutorialContentRules::Check(ContentCheck& check) {
    std::string langError;
    // With the table emptied, no "lang" id is found, so hints are not checked against leftover
    // entries.
    if (!Lang::LoadTable(&langError)) Lang::cf_langDic().clear();
    for (const Screen& screen : kScreens) {
        ++check.nFilesRead;
        auto entries = TutorialScripts::ReadIndex(screen.index);
        if (!entries) {
            check.Report(entries.Error());
            // An unreadable index ends this screen's checks; the other screen is still read.
            continue;
        }
        // Built once and shared by the screen's scripts. If it is missing, the scripts are still
        // checked for everything else.
        std::shared_ptr<engine::Node> root = engine::Templates::Build(screen.templ);
        if (!root)
            check.Report(screen.index, "", std::string("the template \"") + screen.templ + "\" is missing");
        // Without a level list this is 0, so every key in the level index is reported.
        const size_t levels = check.content.ltLevels ? check.content.ltLevels->size() : 0;
        for (size_t i = 0; i < entries.Value().size(); ++i) {
            const TutorialScripts::Entry& entry = entries.Value()[i];
            const std::string at = "/m_keys/" + std::to_string(i);
            // The test against 1 comes before the cast, which would turn a negative key into a
            // huge number. A bad key does not stop the script itself from being checked.
            if (screen.isLevel && (entry.nKey < 1 || static_cast<size_t>(entry.nKey) > levels))
                check.Report(screen.index, at, "key " + std::to_string(entry.nKey) + " is no level number");
            if (!screen.isLevel && entry.nKey <= TutorialsControl::kMapScripts)
                check.Report(screen.index, at, "a map script's key is 90000 + the highest level reached + 1");
            ++check.nFilesRead;
            auto script = TutorialScripts::ReadScript(entry.sScript);
            if (!script) {
                check.Report(script.Error());
                continue;
            }
            ScriptCheck(check, screen, root.get(), entry.nKey, entry.sScript).Run(script.Value());
        }
    }
}
