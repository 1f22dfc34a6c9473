/*
 * Checks the message dialogs by opening them through SceneMgr, tapping their buttons and letting
 * game time pass. Opening and closing are animated, so the tests advance the clock after Show
 * before they tap, and again after a tap before they look at the outcome. The title given to
 * MsgBoxDialog selects its variant: empty for a plain confirm box, otherwise the advert box.
 */
#include "engine/core/Runtime.h"
#include "foundation/MsgBoxDialog.h"
#include "foundation/MsgPicBoxDialog.h"
#include "foundation/SceneMgr.h"
#include "tests/support/GameTest.h"

namespace {

class MsgBoxDialogTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // SceneMgr needs its root nodes before a dialog can be added, and the fresh tree of a test
        // has none.
        engine::Node* canvas = engine::Runtime::Instance().Root()->AddChild("Canvas");
        SceneMgr::SetRoots(canvas->AddChild("SaveNode"), canvas->AddChild("MainRoot"),
                           canvas->AddChild("TopRoot"));
    }
    MsgBoxDialog* Open(const std::string& msg, const std::string& title) {
        auto* box = SceneMgr::AddNode<MsgBoxDialog>("Prefab/MsgBoxDialog");
        box->Show(msg, title);
        Advance(0.7);  // the pop-in
        return box;
    }
};

TEST_F(MsgBoxDialogTest, ThePlainBoxShowsOnlyItsConfirmButtonAndClosesOnIt) {
    MsgBoxDialog* box = Open("The video is preparing.", "");
    // Closing destroys the node, so the raw box pointer must not be used afterwards. The handle
    // can still be asked whether the node is alive.
    engine::Handle<engine::Node> node(box->GetNode());
    EXPECT_EQ(box->textMsg->GetText(), "The video is preparing.");
    EXPECT_TRUE(box->tfBtnSure->ActiveSelf());
    EXPECT_FALSE(box->tfBtnAdv->ActiveSelf());
    EXPECT_FALSE(box->tfBtnClose->ActiveSelf());
    EXPECT_FALSE(box->textAds->GetNode()->ActiveSelf());
    EXPECT_FLOAT_EQ(box->tfRoot->LocalScale().x, SceneMgr::scale().min);
    int sure = 0;
    // The callback is set after Show, so the box has to look it up when the button is tapped.
    box->func_callback_sure = [&] { ++sure; };
    EXPECT_EQ(Tap(box->tfBtnSure.Get()), box->tfBtnSure.Get());
    Advance(0.6);
    EXPECT_EQ(sure, 1);
    EXPECT_FALSE(node.IsAlive());
}

TEST_F(MsgBoxDialogTest, TheAdvertVariantStaysOpenAfterConfirmAndCloseRunsItsCallback) {
    MsgBoxDialog* box = Open("Get extra 1 hints.", "WATCH");
    engine::Handle<engine::Node> node(box->GetNode());
    EXPECT_EQ(box->textAds->GetText(), "WATCH");
    EXPECT_TRUE(box->textAds->GetNode()->ActiveSelf());
    EXPECT_TRUE(box->tfBtnAdv->ActiveSelf());
    EXPECT_TRUE(box->tfBtnClose->ActiveSelf());
    EXPECT_FALSE(box->tfBtnSure->ActiveSelf());
    int sure = 0, closed = 0;
    box->func_callback_sure = [&] { ++sure; };
    box->func_callback_close = [&] { ++closed; };
    // The advert button runs the same confirm callback as the plain button but starts no closing,
    // so the node outlives the wait.
    Tap(box->tfBtnAdv.Get());
    Advance(0.6);
    EXPECT_EQ(sure, 1);
    EXPECT_TRUE(node.IsAlive()) << "the advert variant is closed by its caller";
    Tap(box->tfBtnClose.Get());
    EXPECT_EQ(closed, 0) << "the close callback runs when the pop-out ends";
    Advance(0.6);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(node.IsAlive());
}

TEST_F(MsgBoxDialogTest, TheMaskBlocksTapsToTheScreenBehind) {
    MsgBoxDialog* box = Open("Hello", "");
    engine::Node* hit = TapAt({0, -500});  // outside the panel, on the mask
    // The tap reaches no button, neither on the box nor behind it, and it does not dismiss the
    // box.
    EXPECT_EQ(hit, nullptr);
    EXPECT_TRUE(box->GetNode()->ActiveInHierarchy());
}

TEST_F(MsgBoxDialogTest, ThePictureBoxSetsItsTextsAndClosesOnConfirm) {
    auto* box = SceneMgr::AddNode<MsgPicBoxDialog>("Prefab/MsgPicBoxDialog");
    box->Show("Daily challenge is unlocked.", "CHALLENGE");
    Advance(0.7);
    EXPECT_EQ(box->textTitle->GetText(), "CHALLENGE");
    EXPECT_EQ(box->textMsg->GetText(), "Daily challenge is unlocked.");
    int sure = 0;
    box->func_callback_sure = [&] { ++sure; };
    // The handle is taken before the tap, while the node is certain to exist.
    engine::Handle<engine::Node> node(box->GetNode());
    Tap(box->tfBtnSure.Get());
    Advance(0.6);
    EXPECT_EQ(sure, 1);
    EXPECT_FALSE(node.IsAlive());
}

}  // namespace
