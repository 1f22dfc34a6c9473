#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "config/EnglishTranslation.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "foundation/DialogBase.h"
#include "services/Wordnik.h"
#include "services/WordnikWord.h"

class MButton;

// What a found word means: the entry of the translation table shipped with the game, or, for
// a bonus word the table lacks, the first usable definition of the online dictionary. Opened
// from "Prefab/DictionartDialog" under the dialog layer, then Show or ShowWaitingNet.
//
// Every line is a copy of `cell` stacked down `tfContent`, the scroll view's content.
class DictionartDialog : public engine::ComponentOf<DictionartDialog, DialogBase> {
public:
    // A word's headings in order, each with its definitions.
    using Explain = EnglishTranslation::Entry;

    engine::Handle<engine::Node> tfContent;
    // Text line template, hidden at creation.
    engine::Handle<engine::Node> cell;
    engine::Handle<engine::Node> loadingNetResult;
    // The title's label: the word looked up.
    engine::Handle<engine::Text> textTitle;
    int32_t attributionTextSize = 20;
    engine::Handle<Wordnik> wordnik;

    DictionartDialog() { fMaskAlpha = 0.6f; }

    // The local entry: each heading, then its definitions numbered from 1.
    // Names the word in the title.
    void SetWord(const std::string& word);
    void Show(const Explain& explain);
    // The online entry of `name`: the loading indicator until the answer is in.
    void ShowWaitingNet(const std::string& name);
    engine::Routine DictionaryLookup(std::string word);

    // The definition as rich text: the text, the source line in small print, and the example
    // in italics when there is one; the service's inline tags become italics.
    std::string CreateDictionaryString(const WordnikWord& word, char enter, char exit) const;
    // Turns markup between `enter` and `exit` (the service's "<xref>word</xref>") into
    // italics; a lone tag is dropped, a text without both characters stays as it is.
    static std::string RemoveBetween(std::string_view input, char enter, char exit);

    void ClickClose(MButton* button);

    void RemapRefs(const engine::RefMap& map) override;

protected:
    void OnCreate() override;

private:
    // A visible copy of `cell` with `text`, placed under the lines so far.
    engine::Node* AddCell(const std::string& text, bool heading = false);

    float contentHeight_ = 0;
};
