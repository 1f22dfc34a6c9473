/*
 * Checks the panel of target words in a running level scene, from the empty rows at the start to
 * the win. Cases build a small level, tap letter balls by index and let time pass, then compare
 * the rows, the praise picture and the hint target with what the taps should have caused. The
 * fixture supplies the scene and its panel, board, balls and word preview. Positions and handles
 * of balls are taken before the taps, because balls of a found word disappear.
 */
#include <cmath>

#include "engine/tween/Tweens.h"

#include "tests/wordplay/LevelSceneFixture.h"

namespace {

using WordPanelTest = LevelSceneTest;

TEST_F(WordPanelTest, InitBuildsARowOfEmptyCellsPerTargetWord) {
    Global::nMaxLevel() = 7;
    // Starts index 2 with 7 levels completed, so the label must come from the maximum, 7 + 1 = 8,
    // and not from the level played.
    StartLevel(MakeLevel({{"cat", {"c", "a", "t"}}, {"horse", {"h", "o", "r", "s", "e"}}}), 2);
    ASSERT_EQ(info->pGridLayout->items.size(), 2u);
    EXPECT_EQ(Row(0)->Word(), "cat");
    EXPECT_EQ(Row(1)->Word(), "horse");
    EXPECT_FLOAT_EQ(Row(1)->GetNode()->Size().x, 5 * kCellWidth);
    // Cells writes an underscore for a letter that is not shown. The hidden text nodes already
    // hold their letters, as the "r" of "horse" shows.
    EXPECT_EQ(Cells(Row(0)), "___");
    EXPECT_EQ(Cells(Row(1)), "_____");
    EXPECT_EQ(Row(1)->LetterText(2)->GetComponent<engine::Text>()->GetText(), "r");
    EXPECT_FALSE(Row(0)->imgBg->GetNode()->ActiveSelf());
    EXPECT_EQ(info->WordResidueCount, 2);
    EXPECT_EQ(info->textLevel->GetText(), "Level 8") << "a replay still shows the highest level";
    EXPECT_EQ(info->textTitle->GetText(), "Test level");
    EXPECT_FLOAT_EQ(info->canvasGroup->alpha, 1) << "faded in";

    // The next level's panel starts afresh.
    StartLevel(MakeLevel({{"go", {"g", "o"}}}), 3);
    ASSERT_EQ(info->pGridLayout->items.size(), 1u);
    EXPECT_EQ(Cells(Row(0)), "__");
}

TEST_F(WordPanelTest, PropButtonsShowOnlyOnceTheirFeatureIsUnlocked) {
    const struct {
        std::vector<std::string> unlocked;
        bool hintBall, refresh, hintWord;
    } cases[] = {
        {{}, false, false, false},
        {{"HintWord"}, false, false, true},
        {{"HintBall", "Refresh"}, true, true, false},
    };
    for (auto& c : cases) {
        // The list is set before StartLevel, and the buttons are checked as soon as the level has
        // started.
        Global::ltUnlockFunc() = c.unlocked;
        StartLevel(MakeLevel({{"go", {"g", "o"}}}));
        engine::Node* layer = info->tfPropBtnLayer.Get();
        EXPECT_EQ(layer->Find("ButtonHintBall")->ActiveSelf(), c.hintBall) << c.unlocked.size();
        EXPECT_EQ(layer->Find("ButtonRefresh")->ActiveSelf(), c.refresh) << c.unlocked.size();
        EXPECT_EQ(layer->Find("ButtonHintWord")->ActiveSelf(), c.hintWord) << c.unlocked.size();
    }
}

TEST_F(WordPanelTest, BallsWithTwoLettersFillTwoCellsAndTheNextBallIsSearchedAfterThem) {
    // "t" also opens the word: it must land in the last cell, after the "th" ball's two.
    StartLevel(MakeLevel({{"that", {"th", "a", "t"}}, {"go", {"g", "o"}}}));
    // Noted before the taps; the start of each flight is compared with these points once the balls
    // are gone.
    std::vector<engine::Vec2> from;
    for (size_t i = 0; i < 3; ++i) from.push_back(Ball(i)->textLetter->GetNode()->WorldPosition().XY());
    TapBalls({0, 1, 2});
    EXPECT_EQ(board->ltResidueWords, (std::vector<std::string>{"go"})) << "three balls spell four letters";
    while (Ball(0)) AdvanceFrames(1);

    // The loop above stops in the first frame without the ball, when the letters have just set off
    // and are still close to where it was.
    EXPECT_EQ(Cells(Row(0)), "that");
    // Maps cells to balls: "th" fills cells 0 and 1, "a" cell 2 and "t" cell 3. A search from the
    // start of the word would put the last "t" into cell 0.
    const size_t ballOfCell[] = {0, 0, 1, 2};
    for (size_t cell = 0; cell < 4; ++cell) {
        // Each letter starts its flight within 30 units of its ball.
        const engine::Vec2 at = Row(0)->LetterText(cell)->WorldPosition().XY();
        const engine::Vec2 ball = from[ballOfCell[cell]];
        // Two units more than the thirty-unit spread leave room for rounding and movement within
        // the frame.
        EXPECT_LT(std::abs(at.x - ball.x), 32) << "cell " << cell;
        EXPECT_LT(std::abs(at.y - ball.y), 32) << "cell " << cell;
    }
    EXPECT_EQ(Cells(Row(1)), "__");

    Advance(1);
    for (size_t cell = 0; cell < 4; ++cell)
        EXPECT_EQ(Row(0)->LetterText(cell)->LocalPosition(), (engine::Vec3{0, 0, 0}))
            << "landed in cell " << cell;
    EXPECT_FALSE(Row(0)->tfLetter->ActiveSelf()) << "the finished word replaces the cells";
    EXPECT_TRUE(Row(0)->imgBg->GetNode()->ActiveSelf());
}

TEST_F(WordPanelTest, ABallOfTheFoundWordBurstsWhereItWas) {
    StartLevel(MakeLevel({{"go", {"g", "o"}}, {"up", {"u", "p"}}}));
    const engine::Vec2 at = Ball(1)->GetNode()->WorldPosition().XY();
    TapBalls({0, 1});
    Advance(0.4);
    engine::Node* top = SceneMgr::tfTopRoot().Get();
    ASSERT_EQ(top->ChildCount(), 2u) << "one burst per ball";
    EXPECT_TRUE(top->Child(1)->ActiveSelf());
    // Bursts follow the order of the taps, so child 1 belongs to ball 1, whose position was saved
    // before it vanished.
    EXPECT_EQ(top->Child(1)->WorldPosition().XY(), at);
}

TEST_F(WordPanelTest, ThePraiseGrowsWithEachFoundWordUpToTheSeventhPicture) {
    std::vector<Entry> entries;
    // Nine words of one letter, "a" to "i", so that a single tap finds a word and the count goes
    // past the seventh picture.
    for (char c = 'a'; c < 'a' + 9; ++c) entries.push_back({std::string(1, c), {std::string(1, c)}});
    StartLevel(MakeLevel(entries));
    const int expected[] = {1, 2, 3, 4, 5, 6, 7, 7, 7};
    for (size_t word = 0; word < 9; ++word) {
        TapBall(word);
        // Long enough for the word to be found and its praise shown, short enough that the picture
        // is still visible.
        Advance(1.3);
        ASSERT_TRUE(info->imgRewardWord->sprite);
        EXPECT_EQ(info->imgRewardWord->sprite->name, "rword" + std::to_string(expected[word]))
            << "word " << word;
        EXPECT_TRUE(info->imgRewardWord->GetNode()->ActiveSelf());
    }
    Advance(2);
    EXPECT_FALSE(info->imgRewardWord->GetNode()->ActiveSelf()) << "it fades and hides";
    EXPECT_FALSE(info->imgRewardWord->GetNode()->Find("text_lizi_eff")->ActiveSelf());
    EXPECT_FALSE(info->sequenceRewardWord.IsActive());
}

TEST_F(WordPanelTest, TheLastWordStartsTheWinSequenceOnce) {
    StartLevel(MakeLevel({{"go", {"g", "o"}}, {"up", {"u", "p"}}}));
    TapBalls({0, 1});
    // The first word's praise has to be gone by now; otherwise the later check that no praise
    // shows yet would prove nothing.
    Advance(3);
    EXPECT_EQ(WinSequencesStarted(), 0);
    ASSERT_FALSE(info->imgRewardWord->GetNode()->ActiveSelf());
    // The win sequence first stops the lucky-wheel countdown.
    engine::Tween countdown = engine::Tweens::Delay(100).SetId("CheckOpenTurntable");
    // The handle turns empty when the ball is destroyed, which ends the loop below at the very
    // frame the balls go.
    engine::Handle<ItemBall> last = balls[3];
    TapBalls({2, 3});
    while (last) AdvanceFrames(1);
    EXPECT_EQ(info->WordResidueCount, 0);
    EXPECT_FALSE(countdown.IsActive()) << "the win starts as the balls go";
    EXPECT_FALSE(info->imgRewardWord->GetNode()->ActiveSelf()) << "before the last word's praise";
    // A long wait, so that a second start of the sequence would be counted as well.
    Advance(10);
    EXPECT_EQ(WinSequencesStarted(), 1);
}

TEST_F(WordPanelTest, TheHintLetterIsTheFirstUnfilledCellRowByRow) {
    StartLevel(MakeLevel({{"ab", {"a", "b"}}, {"cd", {"c", "d"}}}));
    EXPECT_EQ(info->GetHintLetter(), Row(0)->LetterText(0));
    // A letter hint shows the cell's text when its copy arrives.
    Row(0)->LetterText(0)->SetActive(true);
    // The search goes by visible letters, so showing a cell's text by hand is enough to move the
    // hint on to the next cell.
    EXPECT_EQ(info->GetHintLetter(), Row(0)->LetterText(1));
    Row(0)->LetterText(1)->SetActive(true);
    EXPECT_EQ(info->GetHintLetter(), Row(1)->LetterText(0));
    // Finding "cd" fills the second row. "ab" was never spelled, yet its shown letters count as
    // filled, so no cell is left to hint.
    TapBalls({2, 3});
    Advance(0.4);
    EXPECT_EQ(info->GetHintLetter(), nullptr) << "every cell is filled";
}

TEST_F(WordPanelTest, HideInfoFadesOrHidesAtOnce) {
    StartLevel(MakeLevel({{"go", {"g", "o"}}}));
    info->HideInfo(true);
    // A few frames in, the alpha is still above zero, which tells a fade from an instant hide. The
    // later call with false is checked without letting time pass.
    AdvanceFrames(3);
    EXPECT_GT(info->canvasGroup->alpha, 0);
    Advance(0.5);
    EXPECT_FLOAT_EQ(info->canvasGroup->alpha, 0);
    info->ShowInfo();
    Advance(0.6);
    info->HideInfo(false);
    EXPECT_FLOAT_EQ(info->canvasGroup->alpha, 0);
}

TEST_F(WordPanelTest, ClearOnAHiddenPreviewDoesNothing) {
    StartLevel(MakeLevel({{"go", {"g", "o"}}}));
    ASSERT_FALSE(preview->tfWord->ActiveSelf());
    preview->Clear();
    // No tween may start on a hidden word. After a tap has shown the word, the same call does
    // start one, and the text is empty once it has ended.
    EXPECT_FALSE(engine::Tweens::IsTweening(preview->tfWord.Get()));
    TapBall(0);
    preview->Clear();
    EXPECT_TRUE(engine::Tweens::IsTweening(preview->tfWord.Get()));
    Advance(0.4);
    EXPECT_FALSE(preview->tfWord->ActiveSelf());
    EXPECT_EQ(preview->textWord->GetText(), "");
}

}  // namespace
