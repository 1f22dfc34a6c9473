/*
 * Loads the wanted lemmas of a WordNet database directory into memory. Load gathers the tag counts
 * first, because they are copied into the senses as these are built. Then, for each part of
 * speech, it walks the index file, follows each byte offset to a line of the data file, lets
 * ParseSynset take that line apart and appends a Sense, and last reads the irregular forms.
 * Malformed lines are skipped without an error, while an unreadable count, index or data file ends
 * the load.
 */
#include "tools/contentgen/WordNet.h"

#include <array>
#include <charconv>
#include <fstream>
#include <sstream>

namespace contentgen {

namespace {

// The position in the array is the file's number, as it stands in the data lines, so the order
// must not change: "verb.weather" is 43.
constexpr std::array<std::string_view, 45> kLexFiles = {
    "adj.all",          "adj.pert",           "adv.all",
    "noun.Tops",        "noun.act",           "noun.animal",
    "noun.artifact",    "noun.attribute",     "noun.body",
    "noun.cognition",   "noun.communication", "noun.event",
    "noun.feeling",     "noun.food",          "noun.group",
    "noun.location",    "noun.motive",        "noun.object",
    "noun.person",      "noun.phenomenon",    "noun.plant",
    "noun.possession",  "noun.process",       "noun.quantity",
    "noun.relation",    "noun.shape",         "noun.state",
    "noun.substance",   "noun.time",          "verb.body",
    "verb.change",      "verb.cognition",     "verb.communication",
    "verb.competition", "verb.consumption",   "verb.contact",
    "verb.creation",    "verb.emotion",       "verb.motion",
    "verb.perception",  "verb.possession",    "verb.social",
    "verb.stative",     "verb.weather",       "adj.ppl"};

// Usage-domain synsets (the ";u" pointers) that make a sense unfit to show.
constexpr std::array<std::string_view, 3> kOffensiveDomains = {
    "06717170" /* disparagement */, "06718862" /* ethnic slur */, "07124340" /* obscenity */};
// These are byte offsets compared as text, so the leading zero matters. They fit one release of
// the database; another release places its synsets elsewhere.
constexpr std::array<std::string_view, 2> kDatedDomains = {"07073447" /* archaism */, "07157273" /* slang */};

struct FileOfPos {
    PartOfSpeech pos;
    const char* suffix;
};
constexpr std::array<FileOfPos, 4> kFiles = {{{PartOfSpeech::Noun, "noun"},
                                              {PartOfSpeech::Verb, "verb"},
                                              {PartOfSpeech::Adjective, "adj"},
                                              {PartOfSpeech::Adverb, "adv"}}};

// Runs of spaces and trailing spaces give no empty items. Load depends on this when it counts
// fields from the end of a line. The views point into `line`.
std::vector<std::string_view> SplitSpaces(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        std::size_t j = i;
        while (j < line.size() && line[j] != ' ') ++j;
        if (j > i) out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

// The whole text must be a number: "12a" fails. `out` may have been changed even then, so the
// result must be checked first.
bool ParseInt(std::string_view text, int& out, int base = 10) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out, base);
    return ec == std::errc() && end == text.data() + text.size();
}

template <std::size_t N>
bool OneOf(std::string_view value, const std::array<std::string_view, N>& set) {
    for (std::string_view item : set)
        if (item == value) return true;
    return false;
}

// The definition part of a gloss: "a small domesticated feline; \"the cat purred\"" -> "a small
// domesticated feline".
std::string Definition(std::string_view gloss) {
    // Cuts at the first semicolon followed by a quotation mark, so semicolons inside the
    // definition itself survive. A gloss that is nothing but an example gives an empty text.
    std::size_t example = gloss.find("; \"");
    if (example == std::string_view::npos && !gloss.empty() && gloss.front() == '"') example = 0;
    std::string_view text = gloss.substr(0, example);
    while (!text.empty() && (text.back() == ' ' || text.back() == ';' || text.back() == '\r'))
        text.remove_suffix(1);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    return std::string(text);
}

struct Synset {
    int lexFile = 0;
    std::string gloss;
    // The synset's words as written ("Fig", "common_fig"), adjective markers removed.
    std::vector<std::string> words;
    bool offensive = false;
    bool dated = false;
};

// The fields before the bar are offset, lexicographer file, type, word count, the words, pointer
// count and the pointers. An empty line, as left by a read past the end of the file, gives
// nothing.
std::optional<Synset> ParseSynset(std::string_view line) {
    std::size_t bar = line.find(" | ");
    if (bar == std::string_view::npos) return std::nullopt;
    std::vector<std::string_view> t = SplitSpaces(line.substr(0, bar));
    Synset s;
    int wordCount = 0;
    // The word count is hexadecimal, unlike the other numbers: "0a" is ten words.
    if (t.size() < 4 || !ParseInt(t[1], s.lexFile) || !ParseInt(t[3], wordCount, 16)) return std::nullopt;
    // Each word is followed by an id, hence the step of two.
    for (int w = 0; w < wordCount && 4 + 2 * static_cast<std::size_t>(w) < t.size(); ++w) {
        std::string_view word = t[4 + 2 * static_cast<std::size_t>(w)];
        // A marker such as "(p)" would spoil the comparison by length and letters that Load makes
        // with the lemma.
        if (std::size_t marker = word.find('('); marker != std::string_view::npos)
            word = word.substr(0, marker);
        s.words.emplace_back(word);
    }
    // Two words fill fields 4 to 7, so the pointer count is field 8 and the first pointer starts
    // at 9.
    std::size_t at = 4 + 2 * static_cast<std::size_t>(wordCount);
    int pointerCount = 0;
    if (at >= t.size() || !ParseInt(t[at], pointerCount)) return std::nullopt;
    ++at;
    // A pointer takes four fields: symbol, target offset, part of speech and the words it links.
    // The bound stops at a line that ends too early.
    for (int p = 0; p < pointerCount && at + 3 < t.size() + 0; ++p, at += 4) {
        // The field naming the linked words is not looked at, so a mark on one word counts for the
        // whole synset and for each lemma that shares it.
        if (t[at] != ";u") continue;
        if (OneOf(t[at + 1], kOffensiveDomains)) s.offensive = true;
        if (OneOf(t[at + 1], kDatedDomains)) s.dated = true;
    }
    s.gloss = Definition(line.substr(bar + 3));
    return s;
}

}  // namespace

std::string_view PartOfSpeechName(PartOfSpeech pos) {
    switch (pos) {
        case PartOfSpeech::Noun:
            return "noun";
        case PartOfSpeech::Verb:
            return "verb";
        case PartOfSpeech::Adjective:
            return "adjective";
        case PartOfSpeech::Adverb:
            return "adverb";
    }
    return "";
}

std::string_view WordNet::LexFileName(int lexFile) {
    if (lexFile < 0 || lexFile >= static_cast<int>(kLexFiles.size())) return {};
    return kLexFiles[static_cast<std::size_t>(lexFile)];
}

int WordNet::LexFileNumber(std::string_view name) {
    for (std::size_t i = 0; i < kLexFiles.size(); ++i)
        if (kLexFiles[i] == name) return static_cast<int>(i);
    return -1;
}

// The pointer stays valid when other lemmas are added, because map nodes do not move.
const std::vector<Sense>* WordNet::Find(std::string_view lemma) const {
    auto it = senses_.find(lemma);
    return it == senses_.end() ? nullptr : &it->second;
}

std::optional<WordNet> WordNet::Load(const std::string& dir,
                                     const std::function<bool(std::string_view)>& wanted,
                                     std::string* error) {
    auto fail = [&](std::string message) -> std::optional<WordNet> {
        if (error) *error = std::move(message);
        return std::nullopt;
    };

    // Tag counts by (lemma, part of speech, sense number).
    std::map<std::string, std::array<std::map<int, int>, 4>, std::less<>> tags;
    {
        std::ifstream in(dir + "/cntlist.rev");
        if (!in) return fail("cannot read " + dir + "/cntlist.rev");
        std::string line;
        while (std::getline(in, line)) {
            std::vector<std::string_view> t = SplitSpaces(line);
            // A line is a sense key, a sense number and a count. The key is the lemma, a percent
            // sign and then a digit for the part of speech.
            if (t.size() != 3) continue;
            std::size_t percent = t[0].find('%');
            if (percent == std::string_view::npos || percent + 1 >= t[0].size()) continue;
            std::string_view lemma = t[0].substr(0, percent);
            if (!wanted(lemma)) continue;
            int sensenumber = 0, count = 0;
            if (!ParseInt(t[1], sensenumber) || !ParseInt(t[2], count)) continue;
            // The index must equal the PartOfSpeech value, since the counts are looked up by
            // file.pos further down. Types 3 and 5, adjectives and their satellites, share one
            // slot.
            int posIndex = 0;
            switch (t[0][percent + 1]) {
                case '1':
                    posIndex = 0;
                    break;
                case '2':
                    posIndex = 1;
                    break;
                case '3':
                case '5':
                    posIndex = 2;
                    break;
                case '4':
                    posIndex = 3;
                    break;
                default:
                    continue;
            }
            tags[std::string(lemma)][static_cast<std::size_t>(posIndex)][sensenumber] += count;
        }
    }

    WordNet db;
    for (const FileOfPos& file : kFiles) {
        std::ifstream index(dir + "/index." + file.suffix);
        // The index gives byte offsets, so the file is opened in binary; translated line ends
        // could shift them.
        std::ifstream data(dir + "/data." + file.suffix, std::ios::binary);
        if (!index || !data) return fail(std::string("cannot read index/data.") + file.suffix + " in " + dir);
        // Lemmas that are synonyms share a synset, so each data line is parsed once. The cache
        // belongs to one part of speech because an offset is unique only within its own data file.
        // A line that failed to parse is remembered too.
        std::map<long, std::optional<Synset>> cache;
        std::string line, dataLine;
        while (std::getline(index, line)) {
            if (line.empty() || line[0] == ' ') continue;  // the licence header
            std::vector<std::string_view> t = SplitSpaces(line);
            if (t.size() < 4 || !wanted(t[0])) continue;
            int synsetCount = 0;
            if (!ParseInt(t[2], synsetCount) || synsetCount <= 0 ||
                t.size() < static_cast<std::size_t>(synsetCount))
                continue;
            std::string lemma(t[0]);
            const auto tagIt = tags.find(lemma);
            for (int i = 0; i < synsetCount; ++i) {
                // The offsets are the last `synsetCount` fields, as the number of fields before
                // them varies. With 12 fields and 3 synsets they are fields 9, 10 and 11.
                std::string_view offsetText = t[t.size() - static_cast<std::size_t>(synsetCount) + i];
                long offset = 0;
                auto [end, ec] =
                    std::from_chars(offsetText.data(), offsetText.data() + offsetText.size(), offset);
                // A skipped offset still uses up its `i`, so the later senses keep their right
                // numbers.
                if (ec != std::errc()) continue;
                auto cached = cache.find(offset);
                if (cached == cache.end()) {
                    // A read that hit the end of the file leaves the stream failed, and later
                    // reads would then do nothing.
                    data.clear();
                    data.seekg(offset);
                    std::getline(data, dataLine);
                    cached = cache.emplace(offset, ParseSynset(dataLine)).first;
                }
                if (!cached->second) continue;
                Sense sense;
                sense.pos = file.pos;
                sense.lexFile = cached->second->lexFile;
                sense.gloss = cached->second->gloss;
                sense.offensive = cached->second->offensive;
                sense.dated = cached->second->dated;
                // Proper when the synset writes this lemma only with a capital.
                bool lower = false, capital = false;
                // For the lemma "cook", a synset that writes just "Cook" is proper, while one that
                // also writes "cook" is not. If no written word matches the lemma, the sense is
                // not proper.
                for (const std::string& written : cached->second->words) {
                    // Equal length also keeps lemma[k] below within range.
                    if (written.size() != lemma.size()) continue;
                    bool same = true, upper = false;
                    for (std::size_t k = 0; k < written.size() && same; ++k) {
                        char c = written[k];
                        if (c >= 'A' && c <= 'Z') {
                            upper = true;
                            c = static_cast<char>(c - 'A' + 'a');
                        }
                        same = c == lemma[k];
                    }
                    if (!same) continue;
                    (upper ? capital : lower) = true;
                }
                sense.proper = capital && !lower;
                if (tagIt != tags.end()) {
                    const auto& bySense = tagIt->second[static_cast<std::size_t>(file.pos)];
                    // Sense numbers start at 1 and `i` at 0. A sense without a count keeps 0.
                    auto count = bySense.find(i + 1);
                    if (count != bySense.end()) sense.tagCount = count->second;
                }
                // Appending in index order keeps the senses of a part of speech in sense order,
                // and the parts follow each other as in kFiles.
                db.senses_[lemma].push_back(std::move(sense));
            }
        }
        // This file may be missing. Its first field is the inflected form and the rest are bases,
        // so "axes ax axis" adds two. `wanted` is not asked here, so a base may have no senses in
        // the result.
        std::ifstream exc(dir + "/" + file.suffix + ".exc");
        while (exc && std::getline(exc, line)) {
            std::vector<std::string_view> t = SplitSpaces(line);
            if (t.size() < 2) continue;
            for (std::size_t i = 1; i < t.size(); ++i)
                db.AddException(std::string(t[0]), file.pos, std::string(t[i]));
        }
    }
    // Since bad lines are skipped silently, this is what catches files in another format, or a
    // `wanted` that accepts nothing.
    if (db.senses_.empty()) return fail("no wanted lemma found in " + dir);
    return db;
}

}  // namespace contentgen
