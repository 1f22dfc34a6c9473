/*
 * Builds the JSON text of a dictionary from a lexicon. File merges the target and bonus words,
 * asks Entry about each in lower case and hands the results to JsonText in the set's order. Entry
 * tries a hand-written entry first, then the word's own senses, then the base words of its
 * inflected forms. On the way, Ordered filters the senses and puts the theme's first, and Pick
 * cleans them, drops repeats and shares the cap among the headings. The helpers pass pointers to
 * senses the lexicon owns, so it must stay unchanged during a call.
 */
#include "tools/contentgen/TranslationBuilder.h"

#include <algorithm>
#include <array>

namespace contentgen {

namespace {

std::string Capitalised(std::string text) {
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

std::string Lower(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// With no theme files this is false for every sense, so Ordered leaves the database's order as it
// is.
bool InTheme(const Sense& s, const std::vector<int>& themeFiles) {
    return std::find(themeFiles.begin(), themeFiles.end(), s.lexFile) != themeFiles.end();
}

// The showable senses, the theme's first, each group in the database's order.
std::vector<const Sense*> Ordered(const std::vector<Sense>& senses, const std::vector<int>& themeFiles) {
    std::vector<const Sense*> out;
    for (const Sense& s : senses)
        if (Lexicon::Showable(s) && InTheme(s, themeFiles)) out.push_back(&s);
    for (const Sense& s : senses)
        if (Lexicon::Showable(s) && !InTheme(s, themeFiles)) out.push_back(&s);
    return out;
}

// Up to `cap` definitions of `senses`, grouped by heading in the order the headings first appear;
// each heading gets one before any gets a second.
std::vector<std::pair<PartOfSpeech, std::vector<std::string>>> Pick(const std::vector<const Sense*>& senses,
                                                                    std::size_t cap) {
    std::vector<std::pair<PartOfSpeech, std::vector<std::string>>> headings;
    std::vector<std::pair<PartOfSpeech, std::string>> texts;
    for (const Sense* s : senses) {
        std::string text = TranslationBuilder::Clean(s->gloss);
        if (text.empty()) continue;
        // Compared after cleaning and across headings: a text already held by the noun is not
        // repeated under the verb, and a part of speech with nothing but repeats gets no heading.
        bool dup = std::any_of(texts.begin(), texts.end(), [&](const auto& t) { return t.second == text; });
        if (dup) continue;
        texts.emplace_back(s->pos, std::move(text));
        if (std::none_of(headings.begin(), headings.end(), [&](const auto& h) { return h.first == s->pos; }))
            headings.emplace_back(s->pos, std::vector<std::string>{});
    }
    std::size_t taken = 0;
    // Round r takes text number r of each heading. With a cap of 3, three noun texts and one verb
    // text, round 0 takes one of each and round 1 the second noun text.
    for (std::size_t round = 0; taken < cap; ++round) {
        bool any = false;
        for (auto& [pos, list] : headings) {
            if (taken >= cap) break;
            std::size_t seen = 0;
            for (const auto& [p, text] : texts) {
                if (p != pos) continue;
                if (seen++ == round) {
                    list.push_back(text);
                    ++taken;
                    any = true;
                    break;
                }
            }
        }
        // Without this the loop would never end when there are fewer texts than `cap`.
        if (!any) break;
    }
    // A cap below the number of headings leaves the later ones empty. After this, a heading in the
    // result has at least one text, which Entry relies on when it calls front().
    std::erase_if(headings, [](const auto& h) { return h.second.empty(); });
    return headings;
}

}  // namespace

std::string TranslationBuilder::Clean(const std::string& gloss) {
    return Lexicon::ShownDefinition(gloss);
}

std::optional<JsonText::Json> TranslationBuilder::Entry(const Lexicon& lexicon, const std::string& lowerWord,
                                                        const std::vector<int>& themeFiles) {
    const Word* word = lexicon.Find(lowerWord);
    if (!word) return std::nullopt;
    JsonText::Json entry = JsonText::Json::object();
    // A hand-written entry wins outright; senses and forms are not looked at.
    if (word->ownEntry) {
        entry[word->ownEntry->first] = std::vector<std::string>{word->ownEntry->second};
        return entry;
    }
    for (auto& [pos, texts] : Pick(Ordered(word->senses, themeFiles), kMaxDefinitions))
        entry[std::string(PartOfSpeechName(pos))] = texts;
    if (!entry.empty()) return entry;
    // An inflection, or a lemma with nothing fit to show that is also an inflection ("BONES").
    std::size_t left = kMaxDefinitions;
    for (const WordForm& form : word->forms) {
        const std::string heading(PartOfSpeechName(form.pos));
        const Word* base = lexicon.Find(form.base);
        // A form needs room for two texts, its note and one definition. From a cap of 3 the first
        // form used leaves 1, so no second form is added.
        if (entry.contains(heading) || !base || left < 2) continue;
        std::vector<const Sense*> senses;
        for (const Sense* s : Ordered(base->senses, themeFiles))
            if (s->pos == form.pos) senses.push_back(s);
        auto picked = Pick(senses, 1);
        if (picked.empty()) continue;
        std::vector<std::string> texts = {Capitalised(form.note)};
        texts.push_back(picked.front().second.front());
        left -= texts.size();
        entry[heading] = texts;
    }
    if (entry.empty()) return std::nullopt;
    return entry;
}

std::string TranslationBuilder::File(const Lexicon& lexicon, const std::set<std::string>& targets,
                                     const std::set<std::string>& bonusWords,
                                     const std::map<std::string, std::string>& themeOf) {
    std::set<std::string> words = targets;
    words.insert(bonusWords.begin(), bonusWords.end());
    std::vector<std::pair<std::string, JsonText::Json>> members;
    for (const std::string& word : words) {
        auto theme = themeOf.find(word);
        const std::vector<int> none;
        const std::vector<int>& files = theme == themeOf.end() ? none : lexicon.ThemeLexFiles(theme->second);
        // The lookup uses lower case, while the member keeps the word as it was passed in.
        std::optional<JsonText::Json> entry = Entry(lexicon, Lower(word), files);
        // A found target word always opens its entry, so every target has one, even if empty.
        if (!entry && targets.contains(word)) entry = JsonText::Json::object();
        if (entry) members.emplace_back(word, std::move(*entry));
    }
    return JsonText::MembersPerLine(members);
}

}  // namespace contentgen
