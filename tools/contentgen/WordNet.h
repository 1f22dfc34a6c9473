#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace contentgen {

enum class PartOfSpeech { Noun = 0, Verb = 1, Adjective = 2, Adverb = 3 };

// "noun", "verb", "adjective", "adverb": the headings of the dictionary entries.
std::string_view PartOfSpeechName(PartOfSpeech pos);

// One sense of a lemma, as the lexical database describes it.
struct Sense {
    PartOfSpeech pos = PartOfSpeech::Noun;
    // Lexicographer file number: 5 is noun.animal, 13 noun.food, 38 verb.motion...
    int lexFile = 0;
    // How often the sense was tagged in the database's sample texts: the commonness signal.
    int tagCount = 0;
    // The definition, without the usage examples.
    std::string gloss;
    // Marked as disparaging, an ethnic slur or obscene by the database's usage domains.
    bool offensive = false;
    // Marked as an archaism or slang.
    bool dated = false;
    // The database writes the lemma capitalised in this sense ("Fig", "Cook"): a proper noun.
    bool proper = false;
};

// The parts of the lexical database the generator uses: every sense of the lemmas it asked for
// (nouns, verbs, adjectives, adverbs, each in sense order, most frequent first) and the lists of
// irregular inflections.
class WordNet {
public:
    // Reads index.*, data.*, cntlist.rev and *.exc from `dir`. Only lemmas for which `wanted`
    // says yes are kept. Nothing on failure, with the reason in `error`.
    static std::optional<WordNet> Load(const std::string& dir,
                                       const std::function<bool(std::string_view)>& wanted,
                                       std::string* error);

    // For tests and small fixtures.
    void Add(const std::string& lemma, Sense sense) { senses_[lemma].push_back(std::move(sense)); }
    void AddException(const std::string& inflected, PartOfSpeech pos, const std::string& base) {
        exceptions_[inflected].emplace_back(pos, base);
    }

    // Nothing for an unknown lemma.
    const std::vector<Sense>* Find(std::string_view lemma) const;
    const std::map<std::string, std::vector<Sense>, std::less<>>& Lemmas() const { return senses_; }
    // Irregular forms ("mice" -> noun "mouse", "ran" -> verb "run").
    const std::map<std::string, std::vector<std::pair<PartOfSpeech, std::string>>, std::less<>>& Exceptions()
        const {
        return exceptions_;
    }

    // The lexicographer file's name ("noun.animal"), or empty for an unknown number.
    static std::string_view LexFileName(int lexFile);
    // The number of a lexicographer file's name, or -1.
    static int LexFileNumber(std::string_view name);

private:
    std::map<std::string, std::vector<Sense>, std::less<>> senses_;
    std::map<std::string, std::vector<std::pair<PartOfSpeech, std::string>>, std::less<>> exceptions_;
};

}  // namespace contentgen
