/*
 * Deals short levels onto a board, then taps balls and steps simulated time to check how
 * selections, misses, found words and hints change it. Except for the drop test, each test begins
 * with StartLevel, after which the balls are ready to tap. A tap takes a ball's creation index:
 * for cat and dog, 0 to 2 are c, a, t and 3 to 5 are d, o, g. Ball(i) keeps that numbering after a
 * word is found, while board->ltItem shrinks. Some results come at once and others only after a
 * hold or an animation, so the Advance calls between the checks matter.
 */
#include <optional>

#include "tests/wordplay/LevelSceneFixture.h"

namespace {

using BoardTest = LevelSceneTest;

TEST_F(BoardTest, BallsDropOneEveryFifthOfASecondFromAboveTheField) {
    // Five, three and four letters make the twelve balls that the timing below counts on.
    level = MakeLevel(
        {{"stone", {"s", "t", "o", "n", "e"}}, {"ash", {"a", "s", "h"}}, {"mild", {"m", "i", "l", "d"}}});
    // The level is put in place by hand rather than through StartLevel, because this test has to
    // watch the drop itself. It has to be current before Init, which is given no level.
    Global::pCurLevel() = &level;
    // Balls stay where they are dropped.
    physics->World().SetSimulated(false);
    board->Init();
    // At one ball every 0.2 s, the first after one interval, the eleventh falls at 2.2 s and the
    // twelfth at 2.4 s. Reading at 2.3 s and 2.5 s stays half an interval away from a drop, so a
    // frame more or less changes nothing.
    Advance(2.3);
    EXPECT_EQ(board->ltItem.size(), 11u);
    Advance(0.2);
    ASSERT_EQ(board->ltItem.size(), 12u);

    // The cast cuts off the fraction, so the bounds are whole numbers like the positions. The
    // lower bound is included and the upper one is not: a width of 750 gives 300, and x may then
    // run from -300 to 299.
    const int locx = static_cast<int>(SceneMgr::width() * 0.4f);
    std::string texts;
    for (auto& handle : board->ltItem) {
        ItemBall* ball = handle.Get();
        engine::Node* node = ball->GetNode();
        texts += ball->Letter();
        const float x = node->LocalPosition().x;
        EXPECT_EQ(x, static_cast<float>(static_cast<int>(x))) << "a whole number";
        EXPECT_GE(x, -locx);
        EXPECT_LT(x, locx);
        EXPECT_FLOAT_EQ(node->LocalPosition().y, SceneMgr::height() * 0.5f + 200);
        EXPECT_TRUE(node->ActiveInHierarchy());
        EXPECT_EQ(node->Parent(), board->GetNode());
        EXPECT_EQ(node->Size(), (engine::Vec2{100, 100}));
        EXPECT_EQ(ball->tfHint->Size(), (engine::Vec2{140, 140}));
        EXPECT_FALSE(ball->tfHint->ActiveSelf());
        EXPECT_FALSE(Selected(ball));
        EXPECT_EQ(ball->pLetter, nullptr);
    }
    EXPECT_EQ(texts, "stoneashmild") << "in the order of the level's records";
    EXPECT_EQ(board->ltResidueWords, level.words);
}

TEST_F(BoardTest, TheSelectedLookIsPurpleForTheFirstFifteenLevelsAndGreenAfter) {
    // Levels count from zero, so 14 is the fifteenth and the last with the first look. The pair 14
    // and 15 pins the switch, while 0 and 40 stand for the rest of each range.
    const struct {
        int level;
        const char* look;
    } cases[] = {{0, "purple-ball"}, {14, "purple-ball"}, {15, "green-ball"}, {40, "green-ball"}};
    for (auto& c : cases) {
        StartLevel(MakeLevel({{"go", {"g", "o"}}}), c.level);
        for (auto& ball : balls) {
            auto* image = ball->GetNode()->Find("ImgSelect")->GetComponent<engine::Image>();
            // An assertion rather than an expectation, because the next line reads the sprite's
            // name.
            ASSERT_TRUE(image->sprite) << "level " << c.level;
            EXPECT_EQ(image->sprite->name, c.look) << "level " << c.level;
        }
    }
}

TEST_F(BoardTest, EveryTapTellsTheTutorialAndTheHintButtonWhichBall) {
    StartLevel(MakeLevel({{"cat", {"c", "a", "t"}}, {"dog", {"d", "o", "g"}}}));
    TapBall(3);
    // Ball 3 is the d of dog, hence the suffix. Comparing the whole log also fixes the order of
    // the three events and shows that no other was recorded.
    EXPECT_EQ(events, (std::vector<std::string>{"TutorialsTouchBall", "StopHintWord",
                                                "TutorialsEqualCondition:TouchLetterBall_d"}));
    TapBall(3);
    EXPECT_EQ(Count("TutorialsTouchBall"), 2) << "a tap that deselects tells them too";
}

TEST_F(BoardTest, AFourBallMissClearsEverythingSelectedAfterTheHold) {
    StartLevel(MakeLevel({{"cat", {"c", "a", "t"}}, {"dog", {"d", "o", "g"}}}));
    // Taking letters from both words spells d, c, a, which is neither word, and the g tapped later
    // makes it a four-ball miss.
    TapBalls({3, 0, 1});
    Advance(1);
    EXPECT_EQ(Selection(), "d|c|a|") << "three balls that spell nothing stay for the player to go on";
    EXPECT_EQ(Count("AddHintBallCondition"), 0);

    TapBall(5);
    EXPECT_EQ(Selection(), "d|c|a|g|") << "held for a moment";
    EXPECT_EQ(Count("AddHintBallCondition"), 1);
    // A ball tapped during the hold is cleared with the others.
    TapBall(4);
    // The fifth ball counts as a miss of its own, although a single clearing removes all five.
    EXPECT_EQ(Count("AddHintBallCondition"), 2);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"ball_select", "ball_select", "ball_select",
                                                  "ball_select_max", "ball_select_max"}));
    auto* pill = preview->tfWord->GetComponent<engine::Image>();
    // Read before the hold ends, because the pill takes the miss colour then and later checks need
    // its own colour to compare with.
    const engine::Color normal = pill->color;
    Advance(0.3);
    EXPECT_TRUE(board->ltSelect.empty());
    // Ball 2 is left out because this test never taps it.
    for (size_t i : {0, 1, 3, 4, 5}) EXPECT_FALSE(Selected(Ball(i))) << "ball " << i;
    EXPECT_EQ(pill->color, preview->missColor) << "the dropped letters shake away in the miss colour";
    Advance(0.5);
    EXPECT_FALSE(preview->tfWord->ActiveSelf()) << "the preview shakes and hides";
    EXPECT_EQ(pill->color, normal);
    TapBall(0);
    EXPECT_EQ(pill->color, normal) << "the next selection shows in the pill's own colour";
    EXPECT_FLOAT_EQ(Ball(5)->GetNode()->LocalScale().x, 1);
    EXPECT_EQ(board->ltItem.size(), 6u) << "a miss takes no ball away";
    // A found word sends this event, so a miss must not.
    EXPECT_EQ(Count("StopHintBallCondition"), 0);
}

TEST_F(BoardTest, SelectingEveryBallLeftWithoutAWordClearsIt) {
    // In the first case taps 0, 1 and 2 find cat, which leaves n and o. Taps 4 and 3 then spell
    // "on", no word of the level, so two balls are enough for a miss because none is left to add.
    // The second case spells "tna" with the whole board. The third stops at "na" with one ball
    // still free, so the selection stays.
    const struct {
        const char* name;
        std::vector<Entry> entries;
        std::vector<size_t> taps;
        bool cleared;
    } cases[] = {
        {"the two balls left after a found word",
         {{"cat", {"c", "a", "t"}}, {"no", {"n", "o"}}},
         {0, 1, 2, 4, 3},
         true},
        {"all three balls of the board", {{"ant", {"a", "n", "t"}}}, {2, 1, 0}, true},
        {"two of three balls", {{"ant", {"a", "n", "t"}}}, {1, 0}, false},
    };
    for (auto& c : cases) {
        // The event log lives as long as the test, not the level, so without this a case would
        // also count the misses of the cases before it.
        events.clear();
        StartLevel(MakeLevel(c.entries));
        for (size_t i : c.taps) TapBall(i);
        Advance(0.35);
        EXPECT_EQ(board->ltSelect.empty(), c.cleared) << c.name;
        EXPECT_EQ(Count("AddHintBallCondition"), c.cleared ? 1 : 0) << c.name;
    }
}

TEST_F(BoardTest, TappingASelectedBallDropsItAndEveryBallTappedAfterIt) {
    StartLevel(MakeLevel({{"cat", {"c", "a", "t"}}, {"dog", {"d", "o", "g"}}}));
    TapBalls({0, 3, 4});
    EXPECT_EQ(preview->textWord->GetText(), "cdo");
    EXPECT_FLOAT_EQ(preview->tfWord->Size().x, 3 * kPreviewFontSize);
    // Leaves only the sound of the cutting tap for the check below.
    ClearLog();

    // The selection is c, d, o, and the tapped d stands second, so d and the o after it go and c
    // stays.
    TapBall(3);
    EXPECT_EQ(Selection(), "c|");
    EXPECT_TRUE(Selected(Ball(0)));
    EXPECT_FALSE(Selected(Ball(3)));
    EXPECT_FALSE(Selected(Ball(4)));
    EXPECT_EQ(preview->textWord->GetText(), "c");
    EXPECT_FLOAT_EQ(preview->tfWord->Size().x, kPreviewFontSize);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"ball_select"}));

    TapBall(0);
    EXPECT_TRUE(board->ltSelect.empty());
    EXPECT_FALSE(preview->tfWord->ActiveSelf()) << "an empty selection hides the preview";
    EXPECT_EQ(Count("AddHintBallCondition"), 0) << "cutting back is no miss";
}

TEST_F(BoardTest, AFoundWordLeavesTheBoardAtOnceAndItsBallsTakeNoMoreTaps) {
    StartLevel(MakeLevel({{"cat", {"c", "a", "t"}}, {"dog", {"d", "o", "g"}}}));
    // Copied before the taps as handles, so the balls can still be asked about after the board has
    // let them go and even after they are destroyed.
    std::vector<engine::Handle<ItemBall>> word = {balls[0], balls[1], balls[2]};
    TapBalls({0, 1, 2});
    EXPECT_EQ(board->ltResidueWords, (std::vector<std::string>{"dog"}));
    EXPECT_TRUE(board->ltSelect.empty());
    EXPECT_EQ(board->ltItem, (std::vector<engine::Handle<ItemBall>>{balls[3], balls[4], balls[5]}));
    EXPECT_EQ(removedBalls, (std::vector<engine::Handle<ItemBall>>{balls[2], balls[1], balls[0]}))
        << "the zones forget them, last tapped first";
    EXPECT_EQ(Count("StopHintBallCondition"), 1);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"ball_select", "ball_select", "ball_select", "words"}));
    for (auto& ball : word) {
        EXPECT_FALSE(ball->GetButton()->interactable);
        EXPECT_TRUE(Selected(ball.Get())) << "they keep their look until the panel takes them";
    }

    const int touches = Count("TutorialsTouchBall");
    TapBall(1);
    EXPECT_EQ(Count("TutorialsTouchBall"), touches);
    EXPECT_TRUE(board->ltSelect.empty());

    Advance(0.3);
    for (auto& ball : word) EXPECT_FALSE(ball.IsAlive()) << "the panel destroys them";
    EXPECT_FALSE(preview->tfWord->ActiveSelf());
    EXPECT_EQ(Cells(Row(0)), "cat");
    EXPECT_EQ(Cells(Row(1)), "___");
}

TEST_F(BoardTest, AWordListedTwiceHasToBeSpelledTwice) {
    // The one entry of the word carries the balls of both listings.
    StartLevel(MakeLevel({{"ab", {"a", "b", "a", "b"}}}, {"ab", "ab"}));
    // The first pair of balls may strike only one of the two equal listings. If both were struck,
    // no word would be left and the win would start too early.
    TapBalls({0, 1});
    Advance(3);
    EXPECT_EQ(board->ltResidueWords, (std::vector<std::string>{"ab"}));
    EXPECT_EQ(info->WordResidueCount, 1);
    EXPECT_EQ(WinSequencesStarted(), 0);
    EXPECT_TRUE(Row(0)->imgBg->GetNode()->ActiveSelf());
    EXPECT_EQ(Cells(Row(1)), "__") << "the second listing has its own row";

    TapBalls({2, 3});
    Advance(3);
    EXPECT_TRUE(board->ltResidueWords.empty());
    EXPECT_TRUE(Row(1)->imgBg->GetNode()->ActiveSelf());
    EXPECT_EQ(WinSequencesStarted(), 1);
}

TEST_F(BoardTest, TheHintBallIsTheFirstUnmarkedBallOfTheFirstUnmarkedLetter) {
    StartLevel(MakeLevel({{"ab", {"a", "b"}}, {"ca", {"c", "a"}}}));
    // References into the level itself, not copies, because the letter a hint ball points to is
    // compared by address.
    const std::vector<LetterData>& ab = *level.details.Find("ab");
    const std::vector<LetterData>& ca = *level.details.Find("ca");
    // The balls are a, b, c, a. By the fourth step ball 0 is already bound to the a of ab, so the
    // a of ca falls to ball 3.
    const struct {
        std::optional<size_t> ball;
        const LetterData* letter;
    } expected[] = {{0, &ab[0]}, {1, &ab[1]}, {2, &ca[0]}, {3, &ca[1]}, {std::nullopt, nullptr}};
    for (size_t step = 0; step < std::size(expected); ++step) {
        ItemBall* hint = board->GetHintBall();
        EXPECT_EQ(board->GetHintBall(), hint) << "step " << step << ": an unpaid search leaves no mark";
        if (!expected[step].ball) {
            EXPECT_EQ(hint, nullptr) << "every letter is marked";
            break;
        }
        ASSERT_EQ(hint, Ball(*expected[step].ball)) << "step " << step;
        EXPECT_EQ(hint->pLetterTmp, expected[step].letter) << "step " << step;
        // Paid for: the ring shows and the ball is bound to the letter.
        hint->tfHint->SetActive(true);
        // GetHintBall only notes its find in pLetterTmp. Without this binding the next step would
        // be offered the same ball again.
        hint->pLetter = hint->pLetterTmp;
    }
}

TEST_F(BoardTest, FindBallByReturnsTheFirstBallShowingTheText) {
    StartLevel(MakeLevel({{"tot", {"t", "o", "t"}}}));
    EXPECT_EQ(board->FindBallBy("t"), Ball(0));
    EXPECT_EQ(board->FindBallBy("o"), Ball(1));
    EXPECT_EQ(board->FindBallBy("x"), nullptr);
}

TEST_F(BoardTest, TheDescriptionShowsTheWordsLeftEveryBallAndTheSelectionInTapOrder) {
    StartLevel(MakeLevel({{"cat", {"c", "a", "t"}}, {"dog", {"d", "o", "g"}}}));
    Ball(4)->tfHint->SetActive(true);
    TapBalls({5, 3});
    BoardDescription shown = board->Describe();
    EXPECT_EQ(shown.words, (std::vector<std::string>{"cat", "dog"}));
    ASSERT_EQ(shown.balls.size(), 6u);
    std::string letters;
    for (size_t i = 0; i < shown.balls.size(); ++i) {
        const BoardDescription::Ball& ball = shown.balls[i];
        letters += ball.letter;
        EXPECT_EQ(ball.ball, Ball(i));
        EXPECT_EQ(ball.path, Ball(i)->GetNode()->Path());
        EXPECT_EQ(ball.position, Ball(i)->GetNode()->WorldPosition().XY()) << "where a tap lands on it";
        EXPECT_EQ(ball.selected, i == 5 || i == 3) << "ball " << i;
        EXPECT_EQ(ball.hinted, i == 4) << "ball " << i;
    }
    EXPECT_EQ(letters, "catdog") << "in creation order";
    EXPECT_EQ(shown.selection, (std::vector<size_t>{5, 3})) << "in tap order";

    // A found word's balls leave the description with the word, though they keep their look.
    board->ClearSelect();
    // Taps 0, 1 and 2 find cat, and the g of dog is then tapped alone. The description numbers
    // only the balls still on the board, so ball 5 of the test is number 2 among d, o, g, and the
    // selection below holds 2.
    TapBalls({0, 1, 2, 5});
    shown = board->Describe();
    EXPECT_EQ(shown.words, (std::vector<std::string>{"dog"}));
    ASSERT_EQ(shown.balls.size(), 3u);
    EXPECT_EQ(shown.balls[0].ball, Ball(3));
    EXPECT_EQ(shown.selection, (std::vector<size_t>{2}));
    EXPECT_EQ(board->WordsLeft(), 1u);
    EXPECT_TRUE(board->HasSelection());
}

TEST_F(BoardTest, TheFastestBallSpeedIsTheLargestOfTheBallsOnTheBoard) {
    StartLevel(MakeLevel({{"cat", {"c", "a", "t"}}}));
    EXPECT_FLOAT_EQ(board->FastestBallSpeed(), 0) << "at rest";
    // The speed is the length of the velocity, the root of 9 + 16, which is 5. It beats the 1 of
    // ball 2, and the negative part shows that direction does not matter.
    Ball(1)->Rigid->SetVelocity({3, -4});
    Ball(2)->Rigid->SetVelocity({1, 0});
    EXPECT_FLOAT_EQ(board->FastestBallSpeed(), 5);
    EXPECT_EQ(board->BallCount(), 3u);
}

TEST_F(BoardTest, ANewInitDestroysTheBallsLeftAndStartsOver) {
    StartLevel(MakeLevel({{"cat", {"c", "a", "t"}}}));
    TapBall(0);
    // Keeps handles to the first deal, so that its balls can be checked after Init has replaced
    // them.
    std::vector<engine::Handle<ItemBall>> old = balls;
    board->Init();
    AdvanceFrames(1);
    for (auto& ball : old) EXPECT_FALSE(ball.IsAlive());
    EXPECT_TRUE(board->ltSelect.empty());
    // Three balls at 0.2 s each are down after 0.6 s.
    Advance(0.7);
    EXPECT_EQ(board->ltItem.size(), 3u);
}

}  // namespace
