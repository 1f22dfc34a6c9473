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

// The parts of speech of `senses`, the most used first (ties in the usual order).
std::vector<PartOfSpeech> HeadingOrder(const std::vector<Sense>& senses) {
    std::array<int, 4> tags{};
    std::array<bool, 4> present{};
    for (const Sense& s : senses) {
        tags[static_cast<std::size_t>(s.pos)] += s.tagCount;
        present[static_cast<std::size_t>(s.pos)] = true;
    }
    std::vector<PartOfSpeech> order;
    for (int p = 0; p < 4; ++p)
        if (present[static_cast<std::size_t>(p)]) order.push_back(static_cast<PartOfSpeech>(p));
    std::stable_sort(order.begin(), order.end(), [&](PartOfSpeech a, PartOfSpeech b) {
        return tags[static_cast<std::size_t>(a)] > tags[static_cast<std::size_t>(b)];
    });
    return order;
}

std::vector<std::string> Glosses(const std::vector<Sense>& senses, PartOfSpeech pos, std::size_t cap) {
    std::vector<std::string> out;
    for (const Sense& s : senses) {
        if (out.size() >= cap) break;
        if (s.pos != pos || !Lexicon::Showable(s)) continue;
        std::string text = Capitalised(s.gloss);
        if (std::find(out.begin(), out.end(), text) == out.end()) out.push_back(std::move(text));
    }
    return out;
}

}  // namespace

std::optional<JsonText::Json> TranslationBuilder::Entry(const Lexicon& lexicon,
                                                        const std::string& lowerWord) {
    const Word* word = lexicon.Find(lowerWord);
    if (!word) return std::nullopt;
    JsonText::Json entry = JsonText::Json::object();
    if (!word->senses.empty()) {
        for (PartOfSpeech pos : HeadingOrder(word->senses)) {
            std::vector<std::string> glosses = Glosses(word->senses, pos, kGlossesPerHeading);
            if (!glosses.empty()) entry[std::string(PartOfSpeechName(pos))] = glosses;
        }
    } else {
        for (const WordForm& form : word->forms) {
            const std::string heading(PartOfSpeechName(form.pos));
            const Word* base = lexicon.Find(form.base);
            if (entry.contains(heading) || !base) continue;
            std::vector<std::string> texts = {Capitalised(form.note)};
            for (std::string& gloss : Glosses(base->senses, form.pos, kGlossesPerHeading - 1))
                texts.push_back(std::move(gloss));
            entry[heading] = texts;
        }
    }
    if (entry.empty()) return std::nullopt;
    return entry;
}

std::string TranslationBuilder::File(const Lexicon& lexicon, const std::set<std::string>& targets,
                                     const std::set<std::string>& bonusWords) {
    std::set<std::string> words = targets;
    words.insert(bonusWords.begin(), bonusWords.end());
    std::vector<std::pair<std::string, JsonText::Json>> members;
    for (const std::string& word : words) {
        std::optional<JsonText::Json> entry = Entry(lexicon, Lower(word));
        // A found target word always opens its entry, so every target has one, even if empty.
        if (!entry && targets.contains(word)) entry = JsonText::Json::object();
        if (entry) members.emplace_back(word, std::move(*entry));
    }
    return JsonText::MembersPerLine(members);
}

}  // namespace contentgen
