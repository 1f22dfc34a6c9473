/*
 * Drives the gold counter through the shared money state and the hand-advanced clock, checking the
 * text it shows while counting, while its node is inactive and after it is enabled again.
 */
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "startup/Global.h"
#include "startup/InitGoldSet.h"
#include "tests/support/GameTest.h"

namespace {

class InitGoldSetTest : public GameTest {
protected:
    InitGoldSet* MakeCounter() {
        engine::Node* node = engine::Runtime::Instance().Root()->AddChild("Gold");
        // The node stays inactive until textGold is set, so the counter is first enabled with its
        // text in place.
        node->SetActive(false);
        auto* counter = node->AddComponent<InitGoldSet>();
        counter->textGold = node->AddChild("Text")->AddComponent<engine::Text>();
        node->SetActive(true);
        return counter;
    }
};

TEST_F(InitGoldSetTest, CountsToEachNewAmountAndShowsTheTruthWhenEnabledAgain) {
    Global::pProp().Init();
    InitGoldSet* counter = MakeCounter();
    EXPECT_EQ(counter->textGold->GetText(), "300");
    Global::pProp().ModifyMoney(100, true);
    Advance(0.1);
    int halfway = std::stoi(counter->textGold->GetText());
    EXPECT_GT(halfway, 300);
    EXPECT_LT(halfway, 400);
    counter->GetNode()->SetActive(false);   // disabled while counting
    Global::pProp().ModifyMoney(50, true);  // not heard while disabled
    Advance(0.3);
    counter->GetNode()->SetActive(true);
    // 300 + 100 + 50 = 450: enabling shows the full amount at once, with no frame advanced.
    EXPECT_EQ(counter->textGold->GetText(), "450");
    Advance(0.3);
    EXPECT_EQ(counter->textGold->GetText(), "450");
}

}  // namespace
