#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/ContentCheck.h"

// The content checker behind tools/validate: decodes every content file of a resources folder
// and runs a list of rules over the result. Files of other areas (the map layouts, say) bring
// their own rules with AddRule; a rule may read further files itself through engine::Resources,
// whose root is the folder being checked while the rules run.
class ContentValidator {
public:
    using Rule = std::function<void(ContentCheck&)>;

    // Reading the level, translation, tuning and catalogue files, then their rules.
    static ContentValidator Default();

    void AddRule(std::string sName, Rule rule) { ltRules_.emplace_back(std::move(sName), std::move(rule)); }
    const std::vector<std::pair<std::string, Rule>>& Rules() const { return ltRules_; }

    // Runs every rule in order over `resourcesDir`; the resource root is restored afterwards.
    ContentCheck Run(const std::filesystem::path& resourcesDir) const;
    // Runs every rule in order over a check whose content the caller has decoded already.
    void RunOn(ContentCheck& check) const;

    // The rules of Default() that start-up also runs, over the content it has just decoded, so a
    // level the game cannot play stops start-up with the checker's own message. Only rules
    // cheap enough for every start belong here (bench/startup_bench times them on the shipped
    // content: "startup.content_rules"); a rule of Default() joins by adding its name. Start-up
    // decodes the translation table on a worker: the rules run once without it (rules on it pass
    // over an absent table) and again when it is in.
    static constexpr std::string_view kStartUpRules[] = {"levels", "challenge balls", "translations"};
    // The rules of Default() named in kStartUpRules, in Default()'s order.
    static ContentValidator StartUp();

    // "N content files, ... : no problems found" or "... : K problems".
    static std::string Summary(const ContentCheck& check);

private:
    std::vector<std::pair<std::string, Rule>> ltRules_;
};
