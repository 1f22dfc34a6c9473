/*
 * Spells words by tapping balls and checks what a bonus word changes: the player's total, the list
 * saved for the level index, and the counter on screen. The total and the saved list change at the
 * tap, while the counter's text waits for the flying label to land, so tests run time forward
 * before they read it. A word is compared with the saved list, so a replay doesn't count it again.
 */
#include "foundation/StorageMgr.h"
#include "tests/wordplay/LevelSceneFixture.h"

namespace {

class BonusWordsTest : public LevelSceneTest {
protected:
    static LevelData CatAndDog() {
        return MakeLevel({{"cat", {"c", "a", "t"}}, {"dog", {"d", "o", "g"}}}, {}, {"act", "cog"});
    }
    // Texts flying over everything: the bonus-word labels.
    std::vector<std::string> FlyingLabels() const {
        // Looks at direct children of the top root only and skips those without a Text.
        std::vector<std::string> out;
        engine::Node* top = SceneMgr::tfTopRoot().Get();
        for (size_t i = 0; i < top->ChildCount(); ++i)
            if (auto* text = top->Child(i)->GetComponent<engine::Text>()) out.push_back(text->GetText());
        return out;
    }
    // Balls are numbered in the order of the level's letters, c 0, a 1, t 2, so 1, 0, 2 reads
    // "act".
    void SpellAct() { TapBalls({1, 0, 2}); }
};

TEST_F(BonusWordsTest, ANewBonusWordIsCountedSavedAndFliesToTheCounter) {
    StartLevel(CatAndDog());
    SpellAct();
    EXPECT_EQ(Global::pProp().bonusWord, 1);
    EXPECT_EQ(level.nFindBonusWordCount, 1);
    EXPECT_EQ(StorageMgr::GetString("WordStorage0"), "[\"act\"]") << "saved at once";
    EXPECT_EQ(FlyingLabels(), (std::vector<std::string>{"act"}));
    // Taken by position, so this needs the label to be the first child of the top root.
    engine::Node* label = SceneMgr::tfTopRoot()->Child(0);
    EXPECT_EQ(label->GetComponent<engine::Text>()->FontSize(), BallBase::kBonusFlightFontSize);
    EXPECT_GE(label->Size().x, 300) << "room for a long word on one line";
    EXPECT_EQ(storage->textCount->GetText(), "0") << "the count changes when the label lands";
    EXPECT_EQ(Selection(), "a|c|t|") << "a bonus word of three balls stays selected";
    EXPECT_EQ(Count("AddHintBallCondition"), 0);

    Advance(0.5);
    EXPECT_TRUE(FlyingLabels().empty());
    EXPECT_EQ(storage->textCount->GetText(), "1");
    EXPECT_EQ(board->ltItem.size(), 6u) << "bonus words take no balls";
}

TEST_F(BonusWordsTest, ABonusWordCountsOnceInALevelEvenAfterAReplay) {
    StartLevel(CatAndDog());
    SpellAct();
    // Needed because the three balls stay selected after a bonus word, and the next spelling has
    // to start from nothing.
    TapBall(1);  // drops the whole selection
    Advance(0.5);
    SpellAct();
    EXPECT_EQ(Global::pProp().bonusWord, 1) << "spelled again in the same play";
    Advance(0.6);
    EXPECT_TRUE(FlyingLabels().empty());

    // A replay of the level reads the saved list.
    StartLevel(CatAndDog(), 0);
    SpellAct();
    EXPECT_EQ(Global::pProp().bonusWord, 1) << "replayed";
    // Counts finds of this play only; the word read from the saved list isn't included.
    EXPECT_EQ(level.nFindBonusWordCount, 0);
    EXPECT_EQ(storage->ltWords, (std::vector<std::string>{"act"}));

    // Another level index keeps a list of its own.
    StartLevel(CatAndDog(), 1);
    SpellAct();
    EXPECT_EQ(Global::pProp().bonusWord, 2);
    EXPECT_EQ(StorageMgr::GetString("WordStorage1"), "[\"act\"]");
}

TEST_F(BonusWordsTest, AWordOutsideTheLevelsBonusListCountsNothing) {
    // "tac" is nobody's bonus word here.
    StartLevel(CatAndDog());
    TapBalls({2, 1, 0});
    EXPECT_EQ(Global::pProp().bonusWord, 0);
    EXPECT_TRUE(FlyingLabels().empty());
    EXPECT_FALSE(StorageMgr::IsHave("WordStorage0"));
}

TEST_F(BonusWordsTest, TheCounterShowsProgressTowardsTheNextReward) {
    // The goal is 10 before the first claim and 25 after it: 9 / 10 fills 0.9, 10 / 25 fills 0.4,
    // and 27 / 25 is capped at 1. Attention is shown once the count reaches the goal.
    const struct {
        int count;
        bool firstClaimed;
        float fill;
        bool attention;
    } cases[] = {
        {0, false, 0, false},    {9, false, 0.9f, false}, {10, false, 1, true},
        {10, true, 0.4f, false}, {27, true, 1, true},
    };
    for (auto& c : cases) {
        Global::pProp().bonusWord = c.count;
        Global::bFirstClaimBonusWord() = c.firstClaimed;
        storage->UpdateSelf();
        EXPECT_EQ(storage->textCount->GetText(), std::to_string(c.count));
        EXPECT_FLOAT_EQ(storage->imgSlider->fillAmount, c.fill) << c.count << " " << c.firstClaimed;
        EXPECT_EQ(storage->anim->ActiveSelf(), c.attention) << c.count << " " << c.firstClaimed;
    }
}

TEST_F(BonusWordsTest, AClaimElsewhereRefreshesTheCounter) {
    // No level is started here, so the counter is set up by hand. The total changes after that,
    // which leaves the event as the cause of the new text.
    storage->Init();
    Global::pProp().bonusWord = 4;
    DispatcherMgr::Emit("UpdateBonusWords");
    EXPECT_EQ(storage->textCount->GetText(), "4");
}

}  // namespace
