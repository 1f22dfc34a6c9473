/*
 * Holds named rules in a list and runs them in order over one ContentCheck, which carries the
 * decoded tables and the violations from rule to rule. Default() puts the decoding rule first
 * because the later ones look at its tables. StartUp() picks a subset without that rule, so it
 * suits RunOn() with a check already filled, not Run(), which starts from a fresh one.
 */
#include "config/ContentValidator.h"

#include <algorithm>
#include <iterator>

#include "config/ContentRules.h"
#include "engine/resources/Resources.h"

ContentValidator ContentValidator::Default() {
    ContentValidator validator;
    validator.AddRule("read files", &ContentRules::ReadFiles);
    validator.AddRule("levels", &ContentRules::Levels);
    validator.AddRule("bonus words", &ContentRules::BonusWords);
    validator.AddRule("challenge balls", &ContentRules::ChallengeBalls);
    validator.AddRule("winnable", &ContentRules::Winnable);
    validator.AddRule("splits", &ContentRules::Splits);
    validator.AddRule("translations", &ContentRules::Translations);
    validator.AddRule("bonus definitions", &ContentRules::BonusTranslations);
    validator.AddRule("definitions", &ContentRules::Definitions);
    validator.AddRule("tuning", &ContentRules::Tuning);
    validator.AddRule("stores", &ContentRules::Stores);
    validator.AddRule("themes", &ContentRules::Themes);
    validator.AddRule("map info", &ContentRules::MapInfo);
    validator.AddRule("sign-in", &ContentRules::SignIn);
    validator.AddRule("turntable", &ContentRules::Turntable);
    validator.AddRule("notifications", &ContentRules::Notifications);
    return validator;
}

// Filters a full Default() list by exact name, so a rule renamed there must be renamed in
// kStartUpRules too, or it silently drops out of start-up.
ContentValidator ContentValidator::StartUp() {
    ContentValidator all = Default();
    ContentValidator chosen;
    for (auto& [name, rule] : all.ltRules_)
        if (std::find(std::begin(kStartUpRules), std::end(kStartUpRules), name) != std::end(kStartUpRules))
            chosen.AddRule(name, std::move(rule));
    return chosen;
}

ContentCheck ContentValidator::Run(const std::filesystem::path& resourcesDir) const {
    // Keeps a copy of the old root, since the next line replaces the setting that the rules read
    // files through.
    const std::filesystem::path previous = engine::Resources::Root();
    engine::Resources::SetRoot(resourcesDir);
    ContentCheck check(resourcesDir);
    RunOn(check);
    engine::Resources::SetRoot(previous);
    return check;
}

void ContentValidator::RunOn(ContentCheck& check) const {
    for (const auto& [name, rule] : ltRules_) rule(check);
}

// An absent table counts as 0: pools of 100, none and 50 levels give 150 challenge levels.
std::string ContentValidator::Summary(const ContentCheck& check) {
    const ContentSet& content = check.content;
    std::size_t challenge = 0;
    for (const auto& pool : content.ltChallengeLevels)
        if (pool) challenge += pool->size();
    std::string out =
        std::to_string(check.nFilesRead) + " content files checked, " +
        std::to_string(content.ltLevels ? content.ltLevels->size() : 0) + " levels, " +
        std::to_string(challenge) + " challenge levels, " +
        std::to_string(content.dictEnglishTranslation ? content.dictEnglishTranslation->dictWords.size()
                                                      : 0) +
        " translated words: ";
    const std::size_t problems = check.Violations().size();
    if (problems == 0) return out + "no problems found";
    return out + std::to_string(problems) + (problems == 1 ? " problem" : " problems");
}
