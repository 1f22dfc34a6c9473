#pragma once

#include <filesystem>
#include <functional>
#include <string>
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

    // "N content files, ... : no problems found" or "... : K problems".
    static std::string Summary(const ContentCheck& check);

private:
    std::vector<std::pair<std::string, Rule>> ltRules_;
};
