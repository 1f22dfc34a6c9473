/*
 * Filters the lemmas of a lexical database through a word list and hand-kept lists into one sorted
 * map of words. Build works in passes whose order matters: lemmas first, then their themes, then
 * the target flags that need those themes, then inflections that need lemmas as bases, then the
 * extra short words, and last the rank and everyday flag, which read the results of the earlier
 * passes. Showable and ShownDefinition decide in two of these passes whether a word can be
 * explained to the player. The lookups at the end only read the finished map and hand out pointers
 * into it.
 */
#include "tools/contentgen/Lexicon.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <utility>

namespace contentgen {

namespace {

// Two rows may share a title, as files 12 and 37 do under "Feelings", so a title does not lead
// back to a single file.
struct LexTheme {
    int lexFile;
    std::string_view title;
    // Least tagged uses for a word to join the theme unaided: the broad files hold many rare
    // words, so they ask for more.
    int minTags;
};

// Lexicographer files whose words make a good level heading on their own. Abstract files (acts,
// cognition, states, relations...) give no theme; their words still serve as bonus words.
constexpr std::array<LexTheme, 24> kLexThemes = {{
    {5, "Animals", 3},     {13, "Food", 3},      {8, "Body", 3},           {20, "Plants", 3},
    {17, "Nature", 3},     {27, "Materials", 3}, {25, "Shapes", 3},        {33, "Contests", 3},
    {29, "Body Moves", 3}, {12, "Feelings", 8},  {37, "Feelings", 8},      {6, "Things", 8},
    {18, "People", 8},     {15, "Places", 8},    {28, "Time", 8},          {38, "Moving", 8},
    {35, "Actions", 8},    {32, "Talking", 8},   {39, "Senses", 8},        {36, "Making", 8},
    {31, "Thinking", 8},   {30, "Changes", 8},   {40, "Give and Take", 8}, {0, "Describing Words", 8},
}};

// Points into the constant table, so the result lasts for the whole run; null means the file gives
// no theme.
const LexTheme* LexThemeOf(int lexFile) {
    for (const LexTheme& theme : kLexThemes)
        if (theme.lexFile == lexFile) return &theme;
    return nullptr;
}

// Counts y as a vowel, so "rhythm" passes while "hmm" does not.
bool HasVowel(std::string_view word) {
    return word.find_first_of("aeiouy") != std::string_view::npos;
}

// The length test comes first because the subtraction would wrap around for a text shorter than
// the suffix.
bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Words of a gloss that mark the sense as unfit when it is the word's main sense.
bool RudeGloss(std::string_view gloss) {
    // Matches anywhere in the gloss and is case-sensitive, unlike Showable, which lower-cases the
    // gloss and wants the start of a word.
    for (std::string_view marker : {"offensive", "obscene", "vulgar", "slur", "derogatory", "disparaging"})
        if (gloss.find(marker) != std::string_view::npos) return true;
    return false;
}

// Zero when no sense is tagged. Unfit then skips its share test, and Build admits the lemma only
// through the allow list or its frequency rank.
int TagTotal(const std::vector<Sense>& senses) {
    int total = 0;
    for (const Sense& s : senses) total += s.tagCount;
    return total;
}

// Whether the word's main use is unfit: its first sense of any part of speech, or a quarter of its
// tagged uses, is offensive; or its most used sense is dated.
bool Unfit(const std::vector<Sense>& senses) {
    const int total = TagTotal(senses);
    int offensiveTags = 0;
    // One flag per part of speech, indexed by its enum value, so those values must stay within 0
    // to 3.
    std::array<bool, 4> seen{};
    const Sense* main = nullptr;
    for (const Sense& s : senses) {
        auto& first = seen[static_cast<std::size_t>(s.pos)];
        if (!first && (s.offensive || RudeGloss(s.gloss))) return true;
        first = true;
        if (s.offensive) offensiveTags += s.tagCount;
        // The strict comparison lets the earlier sense win a tie, so with no tags at all the first
        // sense listed is the main one.
        if (!main || s.tagCount > main->tagCount) main = &s;
    }
    // One offensive use in four is enough (1 * 4 >= 4), one in five is not (4 < 5). Without the
    // test for a positive total, every untagged word would count as unfit, since 0 >= 0.
    if (total > 0 && offensiveTags * 4 >= total) return true;
    return main && main->dated;
}

bool HasPos(const std::vector<Sense>& senses, PartOfSpeech pos) {
    return std::any_of(senses.begin(), senses.end(), [pos](const Sense& s) { return s.pos == pos; });
}

// Keeps the list sorted and free of duplicates; TargetsOf runs a binary search on it and would
// miss titles if they were merely appended.
void AddTheme(Word& word, std::string_view title) {
    auto at = std::lower_bound(word.themes.begin(), word.themes.end(), title);
    if (at == word.themes.end() || *at != title) word.themes.insert(at, std::string(title));
}

// Candidate bases of an inflected form by the database's detachment rules, with what the form is.
struct Detach {
    // Cut from the end of the form, after which `ending` is put in its place: "ponies" loses
    // "ies", gains "y" and becomes "pony".
    std::string_view suffix;
    std::string_view ending;
    // The part of speech the base must have for the rule to count; without this check "ing" or
    // "ed" could be taken off a word that is no verb.
    PartOfSpeech pos;
    // Ends in a space because the base is appended directly, as in "plural of " + "cat".
    std::string_view note;
};
// Order matters to InflectionOf, which returns at the first rule that fits: "hoped" is tried as
// "hope" before "hop". The array size must equal the number of rows, since a spare row would have
// an empty suffix and match every word.
constexpr std::array<Detach, 20> kDetach = {{
    {"ses", "s", PartOfSpeech::Noun, "plural of "},
    {"xes", "x", PartOfSpeech::Noun, "plural of "},
    {"zes", "z", PartOfSpeech::Noun, "plural of "},
    {"ches", "ch", PartOfSpeech::Noun, "plural of "},
    {"shes", "sh", PartOfSpeech::Noun, "plural of "},
    {"men", "man", PartOfSpeech::Noun, "plural of "},
    {"ies", "y", PartOfSpeech::Noun, "plural of "},
    {"s", "", PartOfSpeech::Noun, "plural of "},
    {"ies", "y", PartOfSpeech::Verb, "present tense of "},
    {"es", "e", PartOfSpeech::Verb, "present tense of "},
    {"es", "", PartOfSpeech::Verb, "present tense of "},
    {"s", "", PartOfSpeech::Verb, "present tense of "},
    {"ed", "e", PartOfSpeech::Verb, "past tense of "},
    {"ed", "", PartOfSpeech::Verb, "past tense of "},
    {"ing", "e", PartOfSpeech::Verb, "present participle of "},
    {"ing", "", PartOfSpeech::Verb, "present participle of "},
    {"er", "", PartOfSpeech::Adjective, "comparative of "},
    {"er", "e", PartOfSpeech::Adjective, "comparative of "},
    {"est", "", PartOfSpeech::Adjective, "superlative of "},
    {"est", "e", PartOfSpeech::Adjective, "superlative of "},
}};

// The exception list gives only a part of speech and a base, so a simple past and a past
// participle get the same wording.
std::string_view IrregularNote(PartOfSpeech pos) {
    switch (pos) {
        case PartOfSpeech::Noun:
            return "plural of ";
        case PartOfSpeech::Verb:
            return "past form of ";
        case PartOfSpeech::Adjective:
            return "form of ";
        case PartOfSpeech::Adverb:
            return "form of ";
    }
    return "form of ";
}

}  // namespace

bool Lexicon::Showable(const Sense& sense) {
    // A sense without a gloss fails as well, as there would be nothing to show for it.
    if (sense.offensive || sense.dated || sense.proper || sense.gloss.empty()) return false;
    // Matched at the start of a word of the gloss, so "kill" does not catch "skill".
    static constexpr std::array<std::string_view, 61> kUnfit = {
        "offensive",   "obscene",      "vulgar",      "slur",         "derogatory",   "disparaging",
        "sexual",      "sex",          "genital",     "penis",        "vagina",       "testis",
        "testicle",    "copulat",      "prostitut",   "masturbat",    "erotic",       "porn",
        "excrement",   "feces",        "urinat",      "buttocks",     "intercourse",  "semen",
        "orgasm",      "promiscu",     "lewd",        "brothel",      "seduc",        "striptease",
        "nude",        "naked",        "kill",        "weapon",       "firearm",      "murder",
        "corpse",      "gun",          "bomb",        "terroris",     "torture",      "execution",
        "slaughter",   "drug",         "narcotic",    "heroin",       "cocaine",      "marijuana",
        "cannabis",    "hallucinogen", "amphetamine", "lsd",          "street name",  "intoxicat",
        "whore",       "homosexual",   "racist",      "white person", "black person", "white people",
        "black people"};
    std::string gloss = sense.gloss;
    // The cast to unsigned char is needed because tolower is undefined for negative char values,
    // which non-ASCII bytes can be.
    for (char& c : gloss) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // A marker catches every word that begins with it, so "copulat" covers both "copulate" and
    // "copulation", and a short marker also hides longer words with the same start. The array size
    // must match its entries: an empty marker would be found at position 0 and reject every gloss.
    for (std::string_view marker : kUnfit) {
        // Goes on past a match inside a word: in "skill to kill" the match at 1 follows a letter,
        // and the one at 9 then rejects the gloss.
        for (std::size_t at = gloss.find(marker); at != std::string::npos; at = gloss.find(marker, at + 1)) {
            const bool wordStart = at == 0 || !std::isalpha(static_cast<unsigned char>(gloss[at - 1]));
            if (wordStart) return false;
        }
    }
    return true;
}

// Strips markup first and measures the length afterwards, so characters that are not shown do not
// use up the limit. Build treats an empty result as a sense that cannot explain its word.
std::string Lexicon::ShownDefinition(const std::string& gloss) {
    std::string text;
    // `word' -> word; underscores -> spaces.
    for (std::size_t i = 0; i < gloss.size(); ++i) {
        char c = gloss[i];
        if (c == '`') {
            // An opening quote with no partner is dropped alone and the text after it is kept.
            // With a partner, the index jumps to the closing quote, which the loop's own step then
            // passes.
            std::size_t close = gloss.find('\'', i + 1);
            if (close != std::string::npos) {
                text += gloss.substr(i + 1, close - i - 1);
                i = close;
            }
            continue;
        }
        if (c == '"') continue;
        text += c == '_' ? ' ' : c;
    }
    // Leading usage labels: "(of quantities) imprecise" -> "imprecise".
    while (!text.empty() && text.front() == '(') {
        std::size_t close = text.find(')');
        // An unclosed parenthesis must end the loop: npos + 1 wraps to 0, so the erase below would
        // remove nothing and the loop would not finish.
        if (close == std::string::npos) break;
        text.erase(0, close + 1);
        while (!text.empty() && text.front() == ' ') text.erase(text.begin());
    }
    // Examples the database left after a semicolon without its quote.
    if (std::size_t example = text.find(";\""); example != std::string::npos) text.resize(example);
    // Collapses runs of spaces, such as those left by underscores or removed markup, and drops
    // leading ones.
    std::string squeezed;
    for (char c : text)
        if (c != ' ' || (!squeezed.empty() && squeezed.back() != ' ')) squeezed += c;
    text = squeezed;
    auto trim = [](std::string& t) {
        while (!t.empty() && (t.back() == ' ' || t.back() == ';' || t.back() == ',' || t.back() == ':'))
            t.pop_back();
    };
    trim(text);
    // Too long: cut at the last clause that fits, or else before a trailing phrase; the kinds of
    // joint in order of preference.
    static constexpr std::array<std::array<std::string_view, 6>, 5> kJoints = {{
        {"; "},
        {", "},
        {" that ", " which ", " who "},
        {" with ", " having ", " especially ", " usually ", " typically ", " used "},
        {" or ", " and "},
    }};
    // The leading space makes these whole words, so " a" is cut from "part of a" but not from
    // "sofa".
    static constexpr std::array<std::string_view, 12> kDangling = {
        " and", " or", " of", " with", " the", " a", " an", " to", " in", " by", " for", " as"};
    // A cut lies at position 120 or lower, so one pass already brings the text within the limit.
    while (text.size() > kMaxDefinitionLength) {
        std::size_t cut = std::string::npos;
        for (const auto& group : kJoints) {
            for (std::string_view joint : group) {
                // Groups with fewer than six joints are padded with empty views. An empty joint
                // would match at the limit itself and cut the text in the middle of a word.
                if (joint.empty()) continue;
                // Finds the last joint that starts at or before the limit. The floor of 25
                // characters below refuses a cut that would leave only a scrap of the definition.
                std::size_t at = text.rfind(joint, kMaxDefinitionLength);
                if (at != std::string::npos && at >= 25 && (cut == std::string::npos || at > cut)) cut = at;
            }
            // A stronger kind of joint wins even when it cuts more: a semicolon at 40 is taken
            // over a comma at 110.
            if (cut != std::string::npos) break;
        }
        if (cut == std::string::npos) return {};
        text.resize(cut);
        // A cut inside a parenthesis drops the whole parenthesis.
        if (std::count(text.begin(), text.end(), '(') > std::count(text.begin(), text.end(), ')'))
            text.resize(text.rfind('('));
        // Repeats because one removal can expose another: "made of, or" loses " or", then the
        // comma, then " of", leaving "made".
        for (bool again = true; again;) {
            again = false;
            trim(text);
            for (std::string_view word : kDangling)
                if (EndsWith(text, word)) {
                    text.resize(text.size() - word.size());
                    again = true;
                }
        }
    }
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

// Compares with a to z directly, so neither the locale nor an accented letter can let other
// characters in.
bool Lexicon::Plain(std::string_view word) {
    if (word.size() < kMinLetters || word.size() > kMaxBonusLetters) return false;
    return std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

std::optional<std::set<std::string, std::less<>>> Lexicon::LoadDictionary(const std::string& path) {
    std::ifstream in(path);
    // An unreadable file gives nullopt, which a caller can tell from a readable file without a
    // single usable word.
    if (!in) return std::nullopt;
    std::set<std::string, std::less<>> words;
    std::string line;
    while (std::getline(in, line)) {
        // Files with Windows line ends leave a carriage return on each line, and Plain would then
        // reject every word.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (Plain(line)) words.insert(line);
    }
    return words;
}

std::string_view Lexicon::ThemeOfLexFile(int lexFile) {
    const LexTheme* theme = LexThemeOf(lexFile);
    return theme ? theme->title : std::string_view{};
}

// Later passes add to entries made by earlier ones, so moving a pass changes the result. For
// example, the target flags are set before inflections are added, so a word that exists only as a
// form cannot become a target.
Lexicon Lexicon::Build(const std::set<std::string, std::less<>>& dictionary, const WordNet& wordNet,
                       const WordLists& lists, std::vector<std::string>* notes) {
    auto note = [&](std::string text) {
        if (notes) notes->push_back(std::move(text));
    };
    // The common gate for the lemma, inflection and bonus word passes, so a blocked word cannot
    // enter the pool by another route.
    auto usable = [&](std::string_view text) {
        return Plain(text) && dictionary.contains(text) && HasVowel(text) && !lists.Blocked(text);
    };

    Lexicon lexicon;
    // Gathered before the lemma pass, because listed words skip its commonness test and would
    // otherwise be gone before themes are given out.
    std::set<std::string, std::less<>> allowed;
    for (const AllowSection& section : lists.Sections())
        for (const std::string& w : section.words) allowed.insert(w);

    // Lemmas.
    for (const auto& [text, senses] : wordNet.Lemmas()) {
        if (!usable(text) || Unfit(senses)) continue;
        const bool isAllowed = allowed.contains(text);
        const int tags = TagTotal(senses);
        const int rank = lists.Rank(text);
        // Drops a lemma only when all three signs of use fail: one tag and rank 25000 is out
        // unless listed, one tag and rank 15000 stays. Rank 0 means unranked, not most frequent.
        if (tags < kBonusTags && !isAllowed && (rank == 0 || rank > kEverydayRank)) continue;
        Word word;
        word.text = text;
        word.senses = senses;
        // The allow list raises a low score to the floor but does not lower a high one: 2 tags
        // become 6, 40 stay 40.
        word.score = isAllowed ? std::max(tags, kAllowScore) : tags;
        lexicon.words_.emplace(text, std::move(word));
    }

    // Allow-list themes, each checked against the word's senses.
    for (const AllowSection& section : lists.Sections()) {
        for (const std::string& text : section.words) {
            auto it = lexicon.words_.find(text);
            if (it == lexicon.words_.end()) {
                note("allowlist [" + section.title + "] " + text +
                     ": not a usable lemma (word list, database or block list)");
                continue;
            }
            const auto& senses = it->second.senses;
            // One matching sense is enough, and it keeps a word out of a pack whose subject is not
            // among its meanings.
            bool fits = std::any_of(senses.begin(), senses.end(), [&](const Sense& s) {
                return std::find(section.lexFiles.begin(), section.lexFiles.end(), s.lexFile) !=
                       section.lexFiles.end();
            });
            if (!fits) {
                note("allowlist [" + section.title + "] " + text +
                     ": no sense in the section's lexicographer files");
                continue;
            }
            AddTheme(it->second, section.title);
        }
    }

    // Which lemmas may be targets: in a pack, short enough, explained, not an inflection.
    for (auto& [text, word] : lexicon.words_) {
        const bool explained = std::any_of(word.senses.begin(), word.senses.end(), [](const Sense& s) {
            return Showable(s) && !ShownDefinition(s.gloss).empty();
        });
        // Worked out for pack words only; for other words the empty field does not mean that they
        // are base forms.
        if (!word.themes.empty()) word.inflectionOf = InflectionOf(text, wordNet).value_or("");
        word.target = explained && !word.themes.empty() && text.size() <= kMaxTargetLetters &&
                      word.inflectionOf.empty();
        if (!word.themes.empty() && !word.target)
            note("allowlist " + text + ": not a target (no showable sense, too long, or an inflection)");
    }
    for (const AllowSection& section : lists.Sections())
        lexicon.themeFiles_[section.title] = section.lexFiles;

    // Inflections of the pool's lemmas that the word list holds.
    auto addForm = [&](const std::string& text, PartOfSpeech pos, const std::string& base,
                       std::string_view what) {
        // An irregular entry can name the word itself as its base, which would explain a word by
        // itself.
        if (base == text) return;
        auto baseIt = lexicon.words_.find(base);
        // A base needs senses of its own, so an entry that exists only as a form cannot be the
        // base of another.
        if (baseIt == lexicon.words_.end() || baseIt->second.senses.empty()) return;
        if (!HasPos(baseIt->second.senses, pos)) return;
        // Leaves an existing entry untouched, and inserting into a map does not invalidate
        // `baseIt`, which is still read below.
        auto [it, fresh] = lexicon.words_.try_emplace(text);
        Word& word = it->second;
        if (fresh) word.text = text;
        // A lemma of its own keeps the form only for when none of its senses can be shown.
        for (const WordForm& f : word.forms)
            if (f.pos == pos && f.base == base) return;
        word.forms.push_back({pos, base, std::string(what) + base});
        // A form gets half its base's score, at least 1, unless it already has more: a base of 7
        // gives 3, a base of 1 gives 1.
        word.score = std::max(word.score, std::max(1, baseIt->second.score / 2));
    };
    // Walks the word list and looks for bases, rather than adding endings to lemmas, so no form is
    // made up that the list does not hold.
    for (const std::string& text : dictionary) {
        if (!usable(text)) continue;
        if (auto exc = wordNet.Exceptions().find(text); exc != wordNet.Exceptions().end())
            for (const auto& [pos, base] : exc->second) addForm(text, pos, base, IrregularNote(pos));
        // Tries every rule, as one word can be several forms. Wrong guesses such as "boxe" from
        // "boxes" fall away in addForm when no such base exists, and the verb rules "es" and "s",
        // which both turn "leaves" into "leave", yield one form.
        for (const Detach& d : kDetach) {
            if (!EndsWith(text, d.suffix)) continue;
            std::string base =
                std::string(text.substr(0, text.size() - d.suffix.size())) + std::string(d.ending);
            addForm(text, d.pos, base, d.note);
        }
    }

    // Common short words outside the database.
    for (const std::string& text : lists.BonusWords()) {
        if (!usable(text)) {
            note("bonuswords " + text + ": not in the word list or blocked");
            continue;
        }
        auto [it, fresh] = lexicon.words_.try_emplace(text);
        if (fresh) it->second.text = text;
        // The word may already be in the pool as a lemma or a form; then it only gains the score
        // floor, and a hand-written entry if the database gives it no senses.
        it->second.score = std::max(it->second.score, kShortWordScore);
        if (const auto* entry = lists.BonusDefinition(text); entry && it->second.senses.empty())
            it->second.ownEntry = *entry;
    }

    auto shown = [](const Sense& s) { return Showable(s) && !ShownDefinition(s.gloss).empty(); };
    // The base needs a showable sense of the same part of speech: "runs" as a plural is not
    // explained by a verb sense of "run".
    auto explainedForm = [&](const WordForm& form) {
        const Word* base = lexicon.Find(form.base);
        return base && std::any_of(base->senses.begin(), base->senses.end(),
                                   [&](const Sense& s) { return s.pos == form.pos && shown(s); });
    };
    // Runs last because a form is explained through its base and a short word through its own
    // entry, both of which must be in place.
    for (auto& [text, word] : lexicon.words_) {
        word.rank = lists.Rank(text);
        const bool explained = std::any_of(word.senses.begin(), word.senses.end(), shown) ||
                               std::any_of(word.forms.begin(), word.forms.end(), explainedForm) ||
                               word.ownEntry.has_value();
        word.everyday = word.rank > 0 && word.rank <= kEverydayRank && explained && usable(text);
    }
    return lexicon;
}

// Tries the regular rules first and the exception list only when none of them settles the matter.
std::optional<std::string> Lexicon::InflectionOf(std::string_view text, const WordNet& wordNet) {
    const auto* own = wordNet.Find(text);
    // Null when the database lacks the word itself; it then counts as no noun, and verb and
    // adjective rules apply in full.
    const bool noun = own && HasPos(*own, PartOfSpeech::Noun);
    // Words in -ss, -us, -is are not plurals in -s (BOSS, BUS, TENNIS).
    const bool sEnding = EndsWith(text, "ss") || EndsWith(text, "us") || EndsWith(text, "is");
    for (const Detach& d : kDetach) {
        if (!EndsWith(text, d.suffix)) continue;
        if (d.suffix == "s" && sEnding) continue;
        std::string base = std::string(text.substr(0, text.size() - d.suffix.size())) + std::string(d.ending);
        // Taking "ing" off "king" leaves "k"; a single letter is not accepted as a base.
        if (base.size() < 2) continue;
        const auto* senses = wordNet.Find(base);
        if (!senses || !HasPos(*senses, d.pos)) continue;
        // When the word is a noun the search goes on instead of stopping: "building" fits the verb
        // "build" but is passed over, and with no other base found it counts as a word of its own.
        if (d.pos == PartOfSpeech::Noun || !noun) return base;
    }
    if (auto exc = wordNet.Exceptions().find(text); exc != wordNet.Exceptions().end())
        for (const auto& [pos, base] : exc->second) {
            // A base equal to the word shows no inflection, and returning it would bar the word
            // from being a target.
            if (base == text) continue;
            if (pos != PartOfSpeech::Verb || !noun) return base;
        }
    return std::nullopt;
}

// Returns a reference, so an unknown title needs an empty list that outlives the call; hence the
// static one.
const std::vector<int>& Lexicon::ThemeLexFiles(std::string_view title) const {
    static const std::vector<int> kNone;
    auto it = themeFiles_.find(title);
    return it == themeFiles_.end() ? kNone : it->second;
}

// The pointer stays good while the lexicon lives, since map entries do not move.
const Word* Lexicon::Find(std::string_view text) const {
    auto it = words_.find(text);
    return it == words_.end() ? nullptr : &it->second;
}

// Goes by target words and not by the sections, so a pack whose words were all turned down is left
// out.
std::vector<std::string> Lexicon::Themes() const {
    std::set<std::string> themes;
    for (const auto& [text, word] : words_)
        if (word.target) themes.insert(word.themes.begin(), word.themes.end());
    return {themes.begin(), themes.end()};
}

// Scans the whole pool on each call, so a caller that needs the list often should keep it.
std::vector<const Word*> Lexicon::TargetsOf(std::string_view theme) const {
    std::vector<const Word*> out;
    for (const auto& [text, word] : words_)
        if (word.target && std::binary_search(word.themes.begin(), word.themes.end(), theme))
            out.push_back(&word);
    return out;
}

}  // namespace contentgen
