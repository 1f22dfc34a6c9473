#pragma once

#include <string_view>

#include "config/ContentValidator.h"

// The content checker's rules for the tutorial scripts: both indexes and every script they
// name decode; every step's type is one the tutorials play; every "target" exists in the
// screen's template; "UnlockF" names a feature the level menu unlocks; every hint has a text
// (a language-table id that exists, or a text); a level's "HintBall" letters are balls of
// that level and spell one of its words in order; steps that need the level or the map appear
// only in their screen's scripts. The screen templates must be registered before Run.
//
//   ContentValidator validator = ContentValidator::Default();
//   TutorialContentRules::AddTo(validator);
class TutorialContentRules {
public:
    static void AddTo(ContentValidator& validator);
    // All of the above over the folder being checked.
    static void Check(ContentCheck& check);
};
