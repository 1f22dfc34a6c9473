/*
 * Builds a scrolling column of text lines from a word's meaning, which is either a ready table
 * entry or the answer of an online lookup. Show adds its lines before the dialog opens, while
 * ShowWaitingNet opens it first and lets the DictionaryLookup routine add one line when the answer
 * arrives. Both go through AddCell, which uses contentHeight_ and an estimated text height to
 * place each line below the earlier ones, so the order of calls is the order on screen. Online
 * text first passes through CreateDictionaryString and RemoveBetween, which turn its tags into
 * rich text.
 */
#include "wordplay/DictionartDialog.h"

#include <algorithm>
#include <vector>

#include "engine/render/RichText.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "foundation/LoadMgr.h"

namespace {

constexpr std::string_view kBlanks = " \t\r\n\f\v";
// Space between two lines of the dialog.
constexpr float kCellGap = 14;

std::string Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(kBlanks);
    return std::string(text.substr(first, last - first + 1));
}

bool IsBlank(std::string_view text) {
    return text.find_first_not_of(kBlanks) == std::string_view::npos;
}

// The height a label needs at `width`, from the rich-text runs and an average glyph width of
// the UI font: the lines are stacked without knowing the font, and a little too much room is
// better than lines running into each other.
float EstimateHeight(std::string_view markup, int fontSize, float width) {
    // Widths are fractions of the font size: at size 20 a regular glyph counts as 11.6 wide and a
    // bold one as about 12.5.
    constexpr float kGlyphWidth = 0.58f;
    constexpr float kLineSpacing = 1.25f;
    std::vector<engine::TextRun> runs;
    engine::TextStyle base;
    base.size = fontSize;
    engine::RichText::Parse(markup, base, runs);

    float height = 0, lineWidth = 0, lineSize = 0;
    // A line is as tall as its largest run. One with no size recorded falls back to the base font
    // size, so at 20 it adds 25.
    auto endLine = [&] {
        height += (lineSize > 0 ? lineSize : static_cast<float>(fontSize)) * kLineSpacing;
        lineWidth = 0;
        lineSize = 0;
    };
    for (const auto& run : runs) {
        const float size = static_cast<float>(run.style.size);
        const float glyph = size * kGlyphWidth * (run.style.bold ? 1.08f : 1.0f);
        float wordWidth = 0;
        // Wraps whole words. The test for a line already begun keeps a word wider than `width`
        // from leaving an empty line above it.
        auto placeWord = [&] {
            if (wordWidth <= 0) return;
            if (lineWidth > 0 && lineWidth + wordWidth > width) endLine();
            lineWidth += wordWidth;
            lineSize = std::max(lineSize, size);
            wordWidth = 0;
        };
        for (char ch : run.text) {
            if ((static_cast<unsigned char>(ch) & 0xC0) == 0x80) continue;  // inside a UTF-8 character
            if (ch == '\n') {
                placeWord();
                // Gives a blank line the size of the run that holds its newline, in place of the
                // base size.
                lineSize = std::max(lineSize, size);
                endLine();
            } else if (ch == ' ') {
                // A space belongs to the word before it, so its width counts when deciding whether
                // that word still fits.
                wordWidth += glyph * 0.55f;
                placeWord();
            } else {
                wordWidth += glyph;
            }
        }
        placeWord();
    }
    // Closes the last line if it holds text. Empty markup still gets one line, which at size 20
    // makes 33 with the margin of 8.
    if (lineWidth > 0 || height == 0) endLine();
    return height + 8;
}

}  // namespace

void DictionartDialog::RemapRefs(const engine::RefMap& map) {
    DialogBase::RemapRefs(map);
    map.Remap(tfContent);
    map.Remap(cell);
    map.Remap(loadingNetResult);
    map.Remap(textTitle);
    map.Remap(wordnik);
}

void DictionartDialog::OnCreate() {
    CreateMaskLayer();
    if (engine::Node* tmpl = cell.Get()) tmpl->SetActive(false);
    if (engine::Node* loading = loadingNetResult.Get()) {
        loading->SetLocalRotation(0);
        // One full turn a second at constant speed, repeated without end, so the indicator spins
        // without a visible seam.
        engine::Tweens::Rotate(loading, -360, 1)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Incremental);
    }
}

void DictionartDialog::SetWord(const std::string& word) {
    if (engine::Text* title = textTitle.Get()) title->SetText(word);
}

void DictionartDialog::Show(const Explain& explain) {
    for (const auto& [heading, texts] : explain) {
        AddCell(heading, true);
        for (size_t i = 0; i < texts.size(); ++i) AddCell(std::to_string(i + 1) + "." + texts[i]);
    }
    Open();
}

void DictionartDialog::ShowWaitingNet(const std::string& name) {
    if (engine::Node* loading = loadingNetResult.Get()) loading->SetActive(true);
    Open();
    StartRoutine(DictionaryLookup(name));
}

// The word is taken by value because the routine is suspended beyond the call that started it,
// when a reference could dangle. The request flag is static, so the wait also covers a request
// begun elsewhere.
engine::Routine DictionartDialog::DictionaryLookup(std::string word) {
    // The lookup component lives under the dialog and goes with it; the shared answer stays.
    if (engine::Node* node = LoadMgr::LoadNode("Prefab/Wordnik")) {
        node->SetParent(GetNode(), false);
        wordnik = node->GetComponent<Wordnik>();
    }
    if (Wordnik* lookup = wordnik.Get()) lookup->GetWordAndShowWindow(word);
    while (Wordnik::isRequesting) co_await engine::RealSeconds{0.2f};
    // An older answer for another word must not show up here.
    if (!Wordnik::lastWord || !Wordnik::SameWord(Wordnik::lastWord->word, word)) co_return;
    if (engine::Node* loading = loadingNetResult.Get()) loading->SetActive(false);
    AddCell(CreateDictionaryString(*Wordnik::lastWord, '<', '>'));
}

std::string DictionartDialog::CreateDictionaryString(const WordnikWord& word, char enter, char exit) const {
    // The service's tags are converted before the size and italic tags are added below; done
    // afterwards, the conversion would consume those as well.
    const std::string t = RemoveBetween(Trim(word.text), enter, exit);
    const std::string a = RemoveBetween(Trim(word.attributionText), enter, exit);
    const std::string e = RemoveBetween(Trim(word.example), enter, exit);
    std::string result = t + "\n\n<size=\"" + std::to_string(attributionTextSize) + "\">" + a + "</size>";
    if (!e.empty()) result += "\nExample: <i>" + e + "</i>";
    return result;
}

std::string DictionartDialog::RemoveBetween(std::string_view input, char enter, char exit) {
    if (input.empty()) return {};
    if (input.find(enter) == std::string_view::npos || input.find(exit) == std::string_view::npos)
        return std::string(input);

    // The text is cut after each `exit`. With [ and ] as the two characters, "a [x]cat[/x] sat"
    // gives "a [x", "cat[/x" and " sat"; dropping everything from [ on leaves "a ", "cat" and "
    // sat", with cat in italics.
    std::vector<std::string_view> kept;
    for (size_t start = 0;;) {
        const size_t at = input.find(exit, start);
        const std::string_view piece =
            input.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start);
        // A text ending in a tag yields an empty last piece, which must not count towards the
        // three that switch italics on.
        if (!IsBlank(piece)) kept.push_back(piece);
        if (at == std::string_view::npos) break;
        start = at + 1;
    }

    // With three pieces or more the text between two tags is the marked word: every other
    // piece opens italics, the next closes them.
    const bool italics = kept.size() >= 3;
    std::string out;
    for (size_t i = 0; i < kept.size(); ++i) {
        if (italics && i > 0) out += i % 2 == 1 ? "<i>" : "</i>";
        // A piece without `enter` is kept whole, because find then returns npos and substr takes
        // everything.
        out += kept[i].substr(0, kept[i].find(enter));
    }
    return out;
}

void DictionartDialog::ClickClose(MButton*) {
    Close();
}

// Lines hang downwards from the top of the content, so positions are negative: heights of 40 and
// 60 put two lines at 0 and -54 and leave contentHeight_ at 128. The result is null when the
// content or the template is missing.
engine::Node* DictionartDialog::AddCell(const std::string& text, bool heading) {
    engine::Node* content = tfContent.Get();
    engine::Node* tmpl = cell.Get();
    if (!content || !tmpl) return nullptr;
    engine::Node* line = engine::Node::Instantiate(*tmpl, content, false);
    // The template was hidden in OnCreate, so its copy has to be switched on.
    line->SetActive(true);
    float height = tmpl->Size().y;
    if (auto* label = line->GetComponent<engine::Text>()) {
        label->SetText(text);
        label->SetBold(heading);
        // The template's height is the minimum; longer text only makes the line taller.
        height = std::max(height, EstimateHeight(text, label->FontSize(), line->Size().x));
    }
    line->SetSizeDelta({line->SizeDelta().x, height});
    line->SetAnchoredPosition({line->AnchoredPosition().x, -contentHeight_});
    contentHeight_ += height + kCellGap;
    content->SetSizeDelta({content->SizeDelta().x, contentHeight_});
    return line;
}
