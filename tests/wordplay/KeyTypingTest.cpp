#include "wordplay/KeyTyping.h"

#include "config/ContentReader.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Keyboard.h"
#include "foundation/DialogBase.h"
#include "tests/wordplay/LevelSceneFixture.h"

namespace {

// Keyboard play on a real board: every key is a click on a ball through the event system.
class KeyTypingTest : public LevelSceneTest {
protected:
    void SetUp() override {
        LevelSceneTest::SetUp();
        engine::Node* keys = board->GetNode()->Parent()->AddChild("Keys");
        typing = keys->AddComponent<KeyTyping>();
        typing->pBoard = engine::Handle<BallBase>(board);
        engine::Node* menu = keys->AddChild("BtnMenu");
        menu->SetSize({72, 72});
        menu->SetLocalPosition({-300, 600, 0});
        menu->AddComponent<engine::Image>();
        menu->AddComponent<engine::Button>()->onClick.AddListener([this] { ++menuOpened; });
        typing->tfBtnMenu = menu;
    }

    // Letters are typed; "<" is Backspace, "!" Esc and "." Enter. One frame after each key.
    void Type(std::string_view keys) {
        for (char c : keys) {
            SDL_Keycode key = c == '<'   ? SDLK_BACKSPACE
                              : c == '!' ? SDLK_ESCAPE
                              : c == '.' ? SDLK_RETURN
                                         : static_cast<SDL_Keycode>(SDLK_a + (std::tolower(c) - 'a'));
            engine::Keyboard::Instance().Press(engine::KeyEvent{key, false});
            AdvanceFrames(1);
        }
    }
    // The selection by ball text, then "+" and the pending letters.
    std::string State() const {
        std::string s = Selection();
        if (!typing->Pending().empty()) s += "+" + typing->Pending();
        return s;
    }
    // StartLevel without the wait: every ball of `data` at once, laid out.
    void Deal(const LevelData& data, int index) {
        level = data;
        Global::nCurLevel() = index;
        Global::pCurLevel() = &level;
        info->Init();
        storage->Init();
        board->ClearData();
        for (auto& entry : level.details)
            for (auto& record : entry.second) board->AddBallOne(record.cr, record.size, 0, true);
        AdvanceFrames(1);
        balls = board->ltItem;
        Arrange();
    }
    // A won level opens its dialogs over the board; the next level starts without them.
    void DismissWin() {
        Advance(2.1);
        for (auto& node : engine::Runtime::Instance().Root()->Children())
            if (node->GetComponent<DialogBase>()) engine::Node::Destroy(node.get());
        AdvanceFrames(1);
    }
    bool Found(const std::string& word) const {
        auto& left = board->ltResidueWords;
        return std::find(left.begin(), left.end(), word) == left.end();
    }

    // Levels as shipped when these cases were written, kept here so a new content generation does
    // not change the cases: each has targets with multi-letter balls.
    static LevelData Strip() {
        return MakeLevel(
            {{"STRIP", {"S", "T", "RI", "P"}}, {"SEA", {"S", "E", "A"}}, {"SKY", {"S", "K", "Y"}}});
    }
    static LevelData Olive() {
        return MakeLevel(
            {{"FIG", {"F", "I", "G"}}, {"OLIVE", {"OL", "I", "V", "E"}}, {"APPLE", {"AP", "P", "L", "E"}}});
    }
    static LevelData Steal() {
        return MakeLevel(
            {{"OWE", {"O", "W", "E"}}, {"LEND", {"L", "E", "N", "D"}}, {"STEAL", {"S", "T", "EA", "L"}}});
    }

    KeyTyping* typing = nullptr;
    int menuOpened = 0;
};

TEST_F(KeyTypingTest, TypedSequencesSelectBallsOnShippedLevels) {
    const struct {
        LevelData (*level)();
        const char* keys;
        const char* state;  // selection after the keys, "+" pending letters
        const char* found;  // a word found by them, or ""
    } cases[] = {
        {Strip, "ST", "S|T|", ""},       {Strip, "STR", "S|T|+R", ""},  // R waits for the RI ball
        {Strip, "STRI", "S|T|RI|", ""},                                 //
        {Strip, "STRIP", "", "STRIP"},                                  //
        {Strip, "SK", "S|K|", ""},                                      //
        {Strip, "SKY", "", "SKY"},                                      //
        {Strip, "SX", "S|", ""},          // a letter no ball offers changes nothing
        {Olive, "A", "+A", ""},           // only the AP ball starts with A
        {Olive, "AP", "AP|", ""},         //
        {Olive, "APPLE", "", "APPLE"},    //
        {Olive, "OLIVE", "", "OLIVE"},    //
        {Olive, "LIE", "L|I|E|", ""},     // no target: spelled as taps would
        {Steal, "STE", "S|T|+E", ""},     // no A ball: E waits for EA
        {Steal, "STEA", "S|T|EA|", ""},   //
        {Steal, "STEAL", "", "STEAL"},    //
        {Steal, "LE", "L|E|", ""},        //
        {Steal, "STE<", "S|T|", ""},      // Backspace drops the pending letters first
        {Steal, "STEA<", "S|T|", ""},     // then the last ball
        {Steal, "STEA<<<", "", ""},       //
        {Steal, "STEA!", "", ""},         // Esc clears everything
        {Steal, "STE.", "S|T|E|", ""},    // Enter takes the letters as they are
        {Olive, "APP<PLE", "", "APPLE"},  // typing goes on after Backspace
        {Steal, "OWEL", "L|", "OWE"},     // a found word, and the next one starts
    };
    for (auto& c : cases) {
        StartLevel(c.level());
        Type(c.keys);
        EXPECT_EQ(State(), c.state) << c.keys;
        if (*c.found) EXPECT_TRUE(Found(c.found)) << c.keys;
        EXPECT_EQ(board->ltResidueWords.size() + (*c.found ? 1 : 0), level.words.size()) << c.keys;
        Advance(1);
    }
}

TEST_F(KeyTypingTest, AShorterWordWaitsWhileALongerOneCanStillBeTyped) {
    // AT and ATHE: with taps A then TH never passes through AT.
    StartLevel(MakeLevel({{"AT", {"A", "T"}}, {"ATHE", {"A", "TH", "E"}}}));
    Type("AT");
    EXPECT_EQ(State(), "A|+T");
    EXPECT_FALSE(Found("AT"));
    Type("HE");
    EXPECT_TRUE(Found("ATHE"));
    EXPECT_FALSE(Found("AT"));
    Advance(1);
    // Now nothing longer is left: AT is taken as soon as it is typed.
    Type("AT");
    EXPECT_TRUE(Found("AT"));

    // Enter takes the shorter word; so does a letter that continues no word.
    StartLevel(MakeLevel({{"AT", {"A", "T"}}, {"ATHE", {"A", "TH", "E"}}, {"TEA", {"T", "E", "A"}}}));
    Type("AT.");
    EXPECT_TRUE(Found("AT"));
    StartLevel(MakeLevel({{"AT", {"A", "T"}}, {"ATHE", {"A", "TH", "E"}}, {"TEA", {"T", "E", "A"}}}));
    Type("ATT");
    EXPECT_TRUE(Found("AT"));
    EXPECT_EQ(State(), "T|");
}

TEST_F(KeyTypingTest, EscWithNothingSelectedOpensTheMenuAndATapIsFollowed) {
    StartLevel(Strip());
    Type("S!");
    EXPECT_EQ(menuOpened, 0) << "the first Esc clears";
    EXPECT_EQ(State(), "");
    Type("!");
    EXPECT_EQ(menuOpened, 1);

    // A tap between keys: the typed text follows the board.
    Type("S");
    for (size_t i = 0; i < balls.size(); ++i)
        if (Ball(i)->Letter() == "K") TapBall(i);
    EXPECT_EQ(Selection(), "S|K|");
    Type("Y");
    EXPECT_TRUE(Found("SKY"));
}

TEST_F(KeyTypingTest, ACoveredBallCannotBeTyped) {
    StartLevel(Strip());
    // Something over the board takes the taps, as a dialog's mask or a tutorial would.
    engine::Node* cover = engine::Runtime::Instance().Root()->AddChild("Cover");
    cover->SetSize({2000, 2000});
    cover->AddComponent<engine::Image>();
    Type("S");
    EXPECT_EQ(State(), "");
    EXPECT_TRUE(board->ltSelect.empty());
    engine::Node::Destroy(cover);
    AdvanceFrames(1);
    Type("S");
    EXPECT_EQ(State(), "S|");
}

// Every target word of every shipped level can be typed: first on a fresh board, and all of
// them in the panel's order, winning the level, whatever the content holds.
TEST_F(KeyTypingTest, EveryTargetOfEveryShippedLevelCanBeTyped) {
    auto levels = ContentReader::LoadLevels(ContentReader::kLevelFile);
    ASSERT_TRUE(levels) << levels.Error().Message();
    ASSERT_FALSE(levels.Value().empty());
    int multiLetterLevels = 0;
    for (size_t n = 0; n < levels.Value().size(); ++n) {
        LevelData shipped = levels.Value()[n];
        bool multi = false;
        // Small balls, so that every ball has a cell of its own in the test's grid.
        for (auto& entry : shipped.details)
            for (auto& record : entry.second) {
                record.size = 100;
                multi = multi || record.cr.size() > 1;
            }
        multiLetterLevels += multi;
        for (const std::string& word : shipped.words) {
            Deal(shipped, static_cast<int>(n));
            Type(word + ".");
            EXPECT_TRUE(Found(word)) << "level " << n + 1 << ": " << word << " typed first";
            if (shipped.words.size() == 1) DismissWin();
        }
        Deal(shipped, static_cast<int>(n));
        for (const std::string& word : shipped.words) {
            Type(word + ".");
            EXPECT_TRUE(Found(word)) << "level " << n + 1 << ": " << word << " in order";
            Advance(BallBase::kSelectionHold + 0.05);
        }
        EXPECT_TRUE(board->ltResidueWords.empty()) << "level " << n + 1;
        DismissWin();
    }
    // The sweep covers the case that matters.
    EXPECT_GT(multiLetterLevels, 0);
}

}  // namespace
