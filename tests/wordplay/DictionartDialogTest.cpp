/*
 * Checks the dictionary dialog from its text formatting up to its drawn pixels. The first tests
 * call the two string functions directly; the others open dialogs under scene roots and answer
 * their lookups from a local HTTP server, which can hold an answer back so that the waiting state
 * is seen. Lookups share static state, one request flag and one last word, so several tests are
 * about dialogs that meet another dialog's request or answer. Online tests set up the server
 * before they open a dialog.
 */
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"
#include "engine/ui/Text.h"
#include "foundation/SceneMgr.h"
#include "tests/services/WordnikFixture.h"
#include "wordplay/DictionartDialog.h"

namespace {

// One entry with text, source and example, tagged in the text and the example so that an online
// answer also goes through the markup conversion.
const char* const kCatAnswer =
    R"([{"word":"cat","text":"A small carnivorous <xref>mammal</xref> kept as a pet or for catching mice.",
         "attributionText":"from The Test Dictionary of English, 5th Edition.",
         "example":"The <em>cat</em> slept on the warm windowsill all afternoon."}])";

// Text in, text out.
struct MarkupCase {
    const char* input;
    const char* output;
};

// The tag's name doesn't matter: the text between an opening and a closing tag turns italic. A
// pair around the whole string gives no italics, a lone tag just disappears, and a bracket without
// its partner stays as ordinary text.
TEST(DictionartDialogText, RemoveBetweenTurnsTaggedWordsIntoItalics) {
    const MarkupCase cases[] = {
        {"", ""},
        {"no markup at all", "no markup at all"},
        {"only an <opening", "only an <opening"},
        {"only a closing> one", "only a closing> one"},
        {"cut at the tag <b>", "cut at the tag "},
        {"A small <xref>feline</xref> animal.", "A small <i>feline</i> animal."},
        {"See <xref>dog</xref> and <xref>wolf</xref>.", "See <i>dog</i> and <i>wolf</i>."},
        {"<em>cat</em>", "cat"},
        {"line<br/>break", "linebreak"},
        {"  spaced <x>word</x> out  ", "  spaced <i>word</i> out  "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DictionartDialog::RemoveBetween(c.input, '<', '>'), c.output) << c.input;
    // The tags pair up by order and not by name, so [b] opens and [d] closes. The italics are
    // written with angle brackets whatever the marker characters are.
    EXPECT_EQ(DictionartDialog::RemoveBetween("a [b] c [d] e", '[', ']'), "a <i> c </i> e")
        << "any pair of characters marks the tags";
}

struct EntryCase {
    const char* name;
    WordnikWord word;
    // Ends up in the size tag around the source.
    int attributionSize;
    const char* shown;
};

TEST(DictionartDialogText, CreateDictionaryStringShowsTextSourceAndExample) {
    // The result is the trimmed text, a blank line, the source in a size tag, then the example if
    // it holds more than white space. The example is italic as a whole, so a tagged word inside it
    // gives nested italics. A missing source still leaves an empty size tag.
    const EntryCase cases[] = {
        {"everything",
         {.text = "  A <xref>cat</xref> is here. ",
          .attributionText = " from <b>Test</b> Dict ",
          .example = "The <em>cat</em> sat on it."},
         20,
         "A <i>cat</i> is here.\n\n<size=\"20\">from <i>Test</i> Dict</size>\nExample: <i>The <i>cat</i> sat "
         "on "
         "it.</i>"},
        {"no example",
         {.text = "A small animal.", .attributionText = "from Test"},
         20,
         "A small animal.\n\n<size=\"20\">from Test</size>"},
        {"blank example",
         {.text = "A small animal.", .attributionText = "from Test", .example = " \n "},
         20,
         "A small animal.\n\n<size=\"20\">from Test</size>"},
        {"no source, larger print",
         {.text = "A small animal."},
         26,
         "A small animal.\n\n<size=\"26\"></size>"},
    };
    for (const auto& c : cases) {
        // A plain local object with no node behind it: formatting has to work without a scene and
        // takes just the size from the dialog.
        DictionartDialog dialog;
        dialog.attributionTextSize = c.attributionSize;
        EXPECT_EQ(dialog.CreateDictionaryString(c.word, '<', '>'), c.shown) << c.name;
    }
}

// Adds the scene roots to the lookup fixture, with helpers that read a dialog's visible state: its
// lines and its loading indicator.
class DictionartDialogTest : public WordnikFixture {
protected:
    void SetUp() override {
        WordnikFixture::SetUp();
        BuildScreen();
    }
    // The roots the dialogs open under.
    static void BuildScreen() {
        // Kept apart from SetUp because a test that restarts the process has to build the roots
        // again before it can open a dialog.
        engine::Node* canvas = Stretched(engine::Runtime::Instance().Root(), "Canvas");
        SceneMgr::SetRoots(Stretched(canvas, "SaveNode"), Stretched(canvas, "MainRoot"),
                           Stretched(canvas, "TopRoot"));
    }

    // Anchors in opposite corners with no size difference make the node as large as its parent, so
    // dialogs are laid out on the full canvas.
    static engine::Node* Stretched(engine::Node* parent, const char* name) {
        engine::Node* node = parent->AddChild(name);
        node->SetAnchors({0, 0}, {1, 1});
        node->SetSizeDelta({0, 0});
        return node;
    }

    static DictionartDialog* NewDialog() {
        return SceneMgr::AddNode<DictionartDialog>("Prefab/DictionartDialog");
    }

    // The texts of the dialog's visible lines, top to bottom.
    static std::vector<std::string> Lines(const DictionartDialog* dialog) {
        // Hidden children are left out. Each visible child must carry a Text, since it is read
        // without a check.
        std::vector<std::string> lines;
        for (const auto& child : dialog->tfContent->Children())
            if (child->ActiveSelf()) lines.push_back(child->GetComponent<engine::Text>()->GetText());
        return lines;
    }
    static bool Loading(const DictionartDialog* dialog) { return dialog->loadingNetResult->ActiveSelf(); }

    // Until the request is over and the dialog has had time to look at the answer.
    static void AwaitAnswer() {
        // With no request running the condition holds from the start, and just the twenty frames
        // pass.
        FramesUntil([] { return !Wordnik::isRequesting; });
        for (int i = 0; i < 20; ++i) Frame();
    }
};

TEST_F(DictionartDialogTest, TheLocalEntryListsEachHeadingThenItsNumberedDefinitions) {
    DictionartDialog* dialog = NewDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->cell->ActiveSelf()) << "the line template is hidden";
    // Numbering restarts under each heading, so "to vomit" is 1 and not 3.
    dialog->Show({{"noun", {"a small domesticated feline", "a spiteful person"}}, {"verb", {"to vomit"}}});
    AdvanceFrames(30);
    EXPECT_EQ(Lines(dialog), (std::vector<std::string>{"noun", "1.a small domesticated feline",
                                                       "2.a spiteful person", "verb", "1.to vomit"}));
    EXPECT_FALSE(Loading(dialog));
    EXPECT_FALSE(dialog->wordnik.IsAlive()) << "nothing is looked up online";

    // The lines stack downwards without overlapping, inside the content.
    float bottom = 0;
    // Heights grow upwards, so going down the page makes the values smaller. A first line at 0
    // that is 40 high ends at -40, and the next line has to start at -40 or lower.
    for (const auto& child : dialog->tfContent->Children()) {
        if (!child->ActiveSelf()) continue;
        const float top = child->AnchoredPosition().y;
        EXPECT_LE(top, bottom) << child->GetComponent<engine::Text>()->GetText();
        bottom = top - child->Size().y;
    }
    // The last bottom is zero or negative; its opposite is the height the lines take up.
    EXPECT_GE(dialog->tfContent->Size().y, -bottom);
}

TEST_F(DictionartDialogTest, TheOnlineDefinitionReplacesTheLoadingIndicator) {
    // Held until released, so the dialog is seen waiting however fast the answer could come.
    LocalHttpServer& server = Serve([](const std::string&) {
        return LocalHttpServer::Answer{200, kCatAnswer, LocalHttpServer::Mode::Hold};
    });
    DictionartDialog* dialog = NewDialog();
    dialog->ShowWaitingNet("cat");
    // Waits for the server to have the request, so that the checks below see a lookup that is
    // under way and the release has an answer to let go.
    FramesUntil([&] { return server.RequestCount() == 1; });
    EXPECT_TRUE(Loading(dialog));
    EXPECT_TRUE(Lines(dialog).empty());
    server.ReleaseHeld();
    ASSERT_TRUE(dialog->wordnik.IsAlive());
    EXPECT_EQ(dialog->wordnik->GetNode()->Parent(), dialog->GetNode()) << "the lookup lives under the dialog";
    AwaitAnswer();
    EXPECT_FALSE(Loading(dialog));
    ASSERT_TRUE(Wordnik::lastWord.has_value());
    // The expected line comes from the dialog's own formatter, so the comparison proves that the
    // answer reached the page. The search for the italic word proves separately that the tags were
    // converted.
    const std::string shown = dialog->CreateDictionaryString(*Wordnik::lastWord, '<', '>');
    EXPECT_EQ(Lines(dialog), std::vector<std::string>{shown});
    EXPECT_NE(shown.find("<i>mammal</i>"), std::string::npos) << shown;
}

TEST_F(DictionartDialogTest, AFailedLookupKeepsTheLoadingIndicator) {
    // Four ways to end without a definition: an error status, a body that doesn't parse, an empty
    // body, and a well-formed entry that has no text.
    const std::pair<int, const char*> answers[] = {{404, R"({"statusCode":404,"error":"Not Found"})"},
                                                   {200, "not json"},
                                                   {200, ""},
                                                   {200, R"([{"word":"cat"}])"}};
    for (const auto& [status, body] : answers) {
        SCOPED_TRACE(body);
        // A new run: nothing of the previous answer is kept.
        RestartProcess();
        BuildScreen();
        ServeBody(body, status);
        DictionartDialog* dialog = NewDialog();
        dialog->ShowWaitingNet("cat");
        AwaitAnswer();
        EXPECT_TRUE(Loading(dialog));
        EXPECT_TRUE(Lines(dialog).empty());
        engine::Node::Destroy(dialog->GetNode());
    }
}

TEST_F(DictionartDialogTest, AnOlderAnswerForAnotherWordIsNotShown) {
    // The word is part of the request path, which lets one handler give "dog" a definition and any
    // other word a 404.
    Serve([](const std::string& target) {
        if (target.find("/dog/") != std::string::npos)
            return LocalHttpServer::Answer{200, R"([{"word":"dog","text":"A loyal animal."}])"};
        return LocalHttpServer::Answer{404, R"({"statusCode":404})"};
    });
    NewDialog()->ShowWaitingNet("dog");
    AwaitAnswer();
    DictionartDialog* cat = NewDialog();
    cat->ShowWaitingNet("cat");
    AwaitAnswer();
    // The kept answer is for "dog", so "cat" needs a request of its own.
    EXPECT_EQ(server_->RequestCount(), 2u);
    // A failed lookup leaves the previous answer in place. The dialog therefore has to compare the
    // word before it shows what is kept, or "cat" would get the definition of "dog".
    EXPECT_EQ(Wordnik::lastWord->word, "dog");
    EXPECT_TRUE(Loading(cat));
    EXPECT_TRUE(Lines(cat).empty());
}

TEST_F(DictionartDialogTest, ADialogOpenedWhileAnotherWaitsShowsOnlyAnAnswerForItsOwnWord) {
    Serve([](const std::string&) {
        return LocalHttpServer::Answer{200, R"([{"word":"cat","text":"A small animal."}])",
                                       LocalHttpServer::Mode::Hold};
    });
    DictionartDialog* cat = NewDialog();
    cat->ShowWaitingNet("cat");
    // The other two dialogs must open while this request is still held, otherwise each could start
    // one of its own.
    FramesUntil([&] { return server_->RequestCount() == 1; });
    DictionartDialog* dog = NewDialog();
    dog->ShowWaitingNet("dog");
    DictionartDialog* cat2 = NewDialog();
    cat2->ShowWaitingNet("Cat");
    server_->ReleaseHeld();
    AwaitAnswer();
    // Dialogs opened during a request send nothing themselves; they wait for the running one and
    // take its answer only if the word matches.
    EXPECT_EQ(server_->RequestCount(), 1u);
    EXPECT_FALSE(Loading(cat));
    EXPECT_EQ(Lines(cat).size(), 1u);
    EXPECT_EQ(Lines(cat2), Lines(cat)) << "the same word in other letters shares the answer";
    EXPECT_TRUE(Loading(dog));
    EXPECT_TRUE(Lines(dog).empty());
}

TEST_F(DictionartDialogTest, ClosingTheDialogMidRequestLetsTheRequestFinish) {
    Serve([](const std::string&) {
        return LocalHttpServer::Answer{200, R"([{"word":"cat","text":"A small animal."}])",
                                       LocalHttpServer::Mode::Hold};
    });
    DictionartDialog* dialog = NewDialog();
    // Closing destroys the node, after which the raw dialog pointer can't be used; the handle can
    // still tell that it is gone.
    engine::Handle<engine::Node> node(dialog->GetNode());
    dialog->ShowWaitingNet("cat");
    FramesUntil([&] { return server_->RequestCount() == 1; });
    AdvanceFrames(30);  // the pop-in
    Tap(dialog->tfRoot->Find("BtnClose"));
    AdvanceFrames(40);
    EXPECT_FALSE(node.IsAlive());
    // Released only after the dialog is gone, so the answer arrives with nobody left to show it.
    server_->ReleaseHeld();
    AwaitAnswer();
    // The flag has to come down even without a dialog, since dialogs opened during a request send
    // none of their own.
    EXPECT_FALSE(Wordnik::isRequesting);
    ASSERT_TRUE(Wordnik::lastWord.has_value());
    // The next dialog for the word is answered at once from the kept answer.
    DictionartDialog* again = NewDialog();
    again->ShowWaitingNet("cat");
    AwaitAnswer();
    EXPECT_EQ(Lines(again).size(), 1u);
    // Still the first request: the second dialog was filled from the kept answer.
    EXPECT_EQ(server_->RequestCount(), 1u);
}

TEST_F(DictionartDialogTest, WithoutAKeyTheDialogWaitsAndOneLineSaysWhy) {
    // The last argument leaves the key out. The server would answer, so a request count of zero
    // shows that nothing was sent.
    Serve([](const std::string&) { return LocalHttpServer::Answer{200, kCatAnswer}; }, false);
    DictionartDialog* dialog = NewDialog();
    dialog->ShowWaitingNet("cat");
    AwaitAnswer();
    EXPECT_TRUE(Loading(dialog));
    EXPECT_TRUE(Lines(dialog).empty());
    EXPECT_EQ(server_->RequestCount(), 0u);
    EXPECT_EQ(LogLines().size(), 1u) << ::testing::PrintToString(LogLines());
}

// The dialog drawn by the engine's renderer in a headless window.
class DictionartDialogDrawTest : public DictionartDialogTest {
protected:
    void SetUp() override {
        DictionartDialogTest::SetUp();
        // The window comes first because the renderer draws through the window's SDL renderer. If
        // no window opens, the assertion leaves SetUp before that pointer is used.
        window_ = engine::Window::Open(engine::Window::Options::Headless());
        ASSERT_NE(window_, nullptr);
        renderer_ = std::make_unique<engine::Renderer>(window_->SdlRenderer());
    }
    void TearDown() override {
        // Reverse order of SetUp: the renderer has to go while the window it draws through still
        // exists.
        renderer_.reset();
        window_.reset();
        DictionartDialogTest::TearDown();
    }

    // Dark pixels of the ink colour inside the page's rectangle (in pixels).
    int InkPixels(const engine::Node* page) {
        // Draws a fresh frame and counts the dark pixels in it. Answers -1 when the pixels can't
        // be read, which no real count can be.
        std::vector<uint8_t> pixels;
        int w = 0, h = 0;
        renderer_->Draw();
        if (!window_->ReadPixels(pixels, w, h)) return -1;
        const engine::Rect r = page->LocalRect();
        const engine::Vec2 a = engine::Screen::CanvasToPixel(page->TransformPoint({r.x, r.y}));
        const engine::Vec2 b =
            engine::Screen::CanvasToPixel(page->TransformPoint({r.x + r.width, r.y + r.height}));
        int ink = 0;
        // The corners are sorted because the canvas and the picture may count y in opposite
        // directions; unsorted bounds could give an empty loop.
        for (int y = static_cast<int>(std::min(a.y, b.y)); y < static_cast<int>(std::max(a.y, b.y)); ++y)
            for (int x = static_cast<int>(std::min(a.x, b.x)); x < static_cast<int>(std::max(a.x, b.x));
                 ++x) {
                // A page that reaches past the window would otherwise index outside the buffer.
                if (x < 0 || y < 0 || x >= w || y >= h) continue;
                // Four bytes per pixel, rows without gaps: at width 800 the pixel (10, 2) starts
                // at (2 * 800 + 10) * 4 = 6440.
                const uint8_t* p = pixels.data() + (static_cast<size_t>(y) * w + x) * 4;
                // Dark means the three colour bytes average below 110: 100, 100, 100 sums to 300
                // and counts, 110, 110, 110 sums to 330 and doesn't. The fourth byte is ignored.
                if (p[0] + p[1] + p[2] < 3 * 110) ++ink;
            }
        return ink;
    }

    // LETTERFALL_SHOTS names a folder to keep a picture of the dialog in.
    void KeepShot(const char* name) {
        const char* dir = std::getenv("LETTERFALL_SHOTS");
        // Without the variable nothing is drawn or written; with it, a picture that can't be saved
        // fails the test.
        if (!dir) return;
        renderer_->Draw();
        EXPECT_TRUE(window_->SaveScreenshot((std::filesystem::path(dir) / name).string()));
    }

    // Declared before the renderer, so that it is also destroyed after it.
    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<engine::Renderer> renderer_;
};

TEST_F(DictionartDialogDrawTest, TheDefinitionIsDrawnOnThePage) {
    ServeBody(kCatAnswer);
    DictionartDialog* dialog = NewDialog();
    const engine::Node* page = dialog->tfRoot->Find("Page");
    ASSERT_NE(page, nullptr);
    dialog->ShowWaitingNet("cat");
    AdvanceFrames(30);
    // The page's own dark pixels are counted first, so that only the growth is judged.
    const int waiting = InkPixels(page);
    KeepShot("dictionary-waiting.png");
    AwaitAnswer();
    ASSERT_FALSE(Loading(dialog));
    const int shown = InkPixels(page);
    KeepShot("dictionary-definition.png");
    // With 200 dark pixels while waiting, at least 701 are needed. A failed second read gives -1
    // and fails here too.
    EXPECT_GT(shown, waiting + 500) << "the definition's letters are on the page";
}

}  // namespace
