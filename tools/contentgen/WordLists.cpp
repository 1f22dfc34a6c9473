/*
 * Turns four plain-text lists into the sets and maps behind WordLists. Load reads the files whole
 * and Parse does the rest, passing each text through Lines, which cuts comments, and Words, which
 * splits at white space. The block, allow and bonus lists are strict: the first bad line ends the
 * parse with its list and number in the error. The frequency list is lenient and skips what is not
 * a plain word. Parse fills a local object, so a failure hands out nothing half built.
 */
#include "tools/contentgen/WordLists.h"

#include <fstream>
#include <sstream>

#include "tools/contentgen/WordNet.h"

namespace contentgen {

namespace {

// Binary mode keeps carriage returns, which the later steps treat as white space or trim. An empty
// file gives an empty string, not a failure.
std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each line without its comment.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    // The <= keeps the piece after the last newline as a line, even an empty one: "a\n" gives "a"
    // and "". The views point into `text`, which must outlive them.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        // Blank and comment lines are kept as empty ones, so that callers can count line numbers.
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream in{std::string(line)};
    std::string word;
    while (in >> word) words.push_back(word);
    return words;
}

// Capitals, digits, hyphens and apostrophes all fail.
bool ValidWord(std::string_view word) {
    if (word.empty()) return false;
    for (char c : word)
        if (c < 'a' || c > 'z') return false;
    return true;
}

}  // namespace

std::optional<WordLists> WordLists::Load(const std::string& dir, std::string* error) {
    auto block = ReadFile(dir + "/blocklist.txt");
    auto allow = ReadFile(dir + "/allowlist.txt");
    auto bonus = ReadFile(dir + "/bonuswords.txt");
    auto frequency = ReadFile(dir + "/frequency.txt");
    // One unreadable file is enough to fail, and the message names all four whichever it was.
    if (!block || !allow || !bonus || !frequency) {
        if (error)
            *error = "cannot read blocklist.txt, allowlist.txt, bonuswords.txt and frequency.txt in " + dir;
        return std::nullopt;
    }
    return Parse(*block, *allow, *bonus, error, *frequency);
}

std::optional<WordLists> WordLists::Parse(std::string_view blocklist, std::string_view allowlist,
                                          std::string_view bonusWords, std::string* error,
                                          std::string_view frequency) {
    auto fail = [&](std::string message) -> std::optional<WordLists> {
        if (error) *error = std::move(message);
        return std::nullopt;
    };
    WordLists lists;
    int lineNumber = 0;
    for (std::string_view line : Lines(blocklist)) {
        ++lineNumber;
        for (std::string& word : Words(line)) {
            if (!ValidWord(word))
                return fail("blocklist line " + std::to_string(lineNumber) + ": bad word " + word);
            lists.blocked_.insert(std::move(word));
        }
    }
    lineNumber = 0;
    for (std::string_view line : Lines(allowlist)) {
        ++lineNumber;
        std::vector<std::string> words = Words(line);
        if (words.empty()) continue;
        if (words[0].front() == '[') {
            std::string header(line);
            std::size_t open = header.find('['), close = header.find(']');
            if (close == std::string::npos)
                return fail("allowlist line " + std::to_string(lineNumber) + ": no ]");
            AllowSection section;
            // Cut from the raw line rather than from `words`, so a title may hold spaces: "[Sea
            // Life] noun.animal" gives "Sea Life" and file 5.
            section.title = header.substr(open + 1, close - open - 1);
            for (const std::string& name : Words(std::string_view(header).substr(close + 1))) {
                int number = WordNet::LexFileNumber(name);
                if (number < 0)
                    return fail("allowlist line " + std::to_string(lineNumber) + ": unknown " + name);
                section.lexFiles.push_back(number);
            }
            if (section.title.empty() || section.lexFiles.empty())
                return fail("allowlist line " + std::to_string(lineNumber) +
                            ": a section needs a title and files");
            lists.sections_.push_back(std::move(section));
            continue;
        }
        // Also keeps sections_.back() below from running on an empty vector.
        if (lists.sections_.empty())
            return fail("allowlist line " + std::to_string(lineNumber) + ": no section");
        for (std::string& word : words) {
            if (!ValidWord(word))
                return fail("allowlist line " + std::to_string(lineNumber) + ": bad word " + word);
            lists.sections_.back().words.push_back(std::move(word));
        }
    }
    lineNumber = 0;
    for (std::string_view line : Lines(bonusWords)) {
        ++lineNumber;
        // "word (heading): definition"
        if (std::size_t colon = line.find(':'); colon != std::string_view::npos) {
            // The first colon splits the line, so a definition may contain more of them.
            std::vector<std::string> head = Words(line.substr(0, colon));
            std::string definition(line.substr(colon + 1));
            while (!definition.empty() && definition.front() == ' ') definition.erase(definition.begin());
            while (!definition.empty() && (definition.back() == ' ' || definition.back() == '\r'))
                definition.pop_back();
            // The head must be exactly two pieces, so the heading cannot hold a space. Three
            // characters are the least that leave something between the parentheses.
            if (head.size() != 2 || !ValidWord(head[0]) || head[1].size() < 3 || head[1].front() != '(' ||
                head[1].back() != ')' || definition.empty())
                return fail("bonuswords line " + std::to_string(lineNumber) +
                            ": expected word (heading): text");
            lists.bonus_.insert(head[0]);
            // "(article)" has 9 characters, so substr(1, 7) gives "article". A later line for the
            // same word replaces its definition.
            lists.bonusDefinitions_[head[0]] = {head[1].substr(1, head[1].size() - 2), std::move(definition)};
            continue;
        }
        for (std::string& word : Words(line)) {
            if (!ValidWord(word))
                return fail("bonuswords line " + std::to_string(lineNumber) + ": bad word " + word);
            lists.bonus_.insert(std::move(word));
        }
    }
    // Ranks count valid words, not lines. A repeated word keeps its first rank but still uses up a
    // number: "the of the and" ranks "and" 4. A word that fails ValidWord uses none.
    int rank = 0;
    for (std::string_view line : Lines(frequency))
        for (std::string& word : Words(line))
            if (ValidWord(word)) lists.ranks_.emplace(std::move(word), ++rank);
    return lists;
}

}  // namespace contentgen
