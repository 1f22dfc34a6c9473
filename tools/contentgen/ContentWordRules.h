#pragma once

#include "config/ContentCheck.h"
#include "config/ContentValidator.h"
#include "tools/contentgen/BonusFinder.h"
#include "tools/contentgen/Lexicon.h"

namespace contentgen {

// The content checker's rules that need the generator's word sources (the lexical database, the
// frequency list and the hand-kept lists), so they run in tools/validate but not at start-up:
//   - every target is a word of its level's themed pack, and no inflection of another word;
//   - a level accepts exactly the everyday words its balls spell (no common word refused, no
//     rare word accepted);
//   - no definition is the sense of a proper noun or a sense unfit for a family game.
class ContentWordRules {
public:
    explicit ContentWordRules(const Lexicon& lexicon);

    // Adds the three rules; the lexicon must outlive the validator.
    void AddTo(ContentValidator& validator) const;

    void Targets(ContentCheck& check) const;
    void BonusWords(ContentCheck& check) const;
    void Definitions(ContentCheck& check) const;

private:
    const Lexicon& lexicon_;
    BonusFinder everyday_;
};

}  // namespace contentgen
