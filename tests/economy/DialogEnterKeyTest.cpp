/*
 * Opens a list of dialogs one after another, presses Return through the engine's keyboard and
 * compares the node the event system last saw clicked with the one expected. A table pairs an
 * opener with a node name, and a single loop does the work: open, wait out the pop-in, press,
 * compare, clean up. The rows share one scene, so a row has to leave no dialog open before the
 * next begins.
 */
#include <SDL.h>

#include <functional>
#include <string>

#include "economy/MainMenuDialog.h"
#include "economy/StoreDialog.h"
#include "economy/ThemeSelectDialog.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Keyboard.h"
#include "foundation/DialogKeys.h"
#include "foundation/MsgBoxDialog.h"
#include "foundation/MsgPicBoxDialog.h"
#include "map/LvDialog.h"
#include "tests/economy/MenusFixture.h"
#include "wordplay/BonusWordDialog.h"
#include "wordplay/BonusWordsControl.h"
#include "wordplay/DictionartDialog.h"

namespace {

// Enter on an open dialog is a tap on its default answer, through the same hit-testing as a
// tap; a dialog with nothing to answer but its close button closes.
class DialogEnterKeyTest : public MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        // The base set-up has to run first, because mainRoot is dereferenced here. DialogKeys goes
        // on mainRoot's parent, so destroying a dialog below mainRoot leaves it in place for the
        // next row.
        mainRoot->Parent()->AddComponent<DialogKeys>();
    }
    static bool Inside(const engine::Node* node, const engine::Node* root) {
        // Climbs the parent chain, so root itself counts as inside and a null node gives false.
        for (; node; node = node->Parent())
            if (node == root) return true;
        return false;
    }
};

TEST_F(DialogEnterKeyTest, EnterPressesEachDialogsDefaultButton) {
    struct Case {
        const char* name;
        std::function<DialogBase*()> open;
        // The button Enter presses (its node's name), or "" for none.
        const char* pressed;
    };
    const Case cases[] = {
        {"message box",
         [] {
             auto* box = SceneMgr::AddNode<MsgBoxDialog>("Prefab/MsgBoxDialog");
             box->Show("The video is preparing.", "");
             return box;
         },
         "BtnSure"},
        {"advert message box",
         [] {
             // Same class and prefab as the row above with other Show arguments: the default
             // button depends on how the box was shown, not only on its type.
             auto* box = SceneMgr::AddNode<MsgBoxDialog>("Prefab/MsgBoxDialog");
             box->Show("Get extra 1 hints.", "WATCH");
             return box;
         },
         "BtnAdv"},
        {"picture message box",
         [] {
             auto* box = SceneMgr::AddNode<MsgPicBoxDialog>("Prefab/MsgPicBoxDialog");
             box->Show("Daily challenge is unlocked.", "CHALLENGE");
             return box;
         },
         "BtnSure"},
        {"level dialog",
         [] {
             auto* dialog = SceneMgr::AddNode<LvDialog>(LvDialog::kTemplate);
             dialog->Show(1);
             return dialog;
         },
         "BtnPlay"},
        {"settings menu",
         [] {
             auto* menu = SceneMgr::AddNode<MainMenuDialog>(MainMenuDialog::kTemplate);
             menu->Show(false);
             return menu;
         },
         "BtnClose"},
        {"theme list", [] { return SceneMgr::AddNode<ThemeSelectDialog>(ThemeSelectDialog::kTemplate); },
         "BtnClose"},
        {"dictionary",
         [] {
             auto* dialog = SceneMgr::AddNode<DictionartDialog>("Prefab/DictionartDialog");
             dialog->Show({{"noun", {"a small domesticated feline"}}});
             return dialog;
         },
         "BtnClose"},
        {"bonus words, gold to claim",
         [] {
             // Exactly the requirement, the smallest count expected to offer the claim, and set
             // before the dialog is built.
             Global::pProp().bonusWord = BonusWordsControl::Requirement();
             auto* dialog = SceneMgr::AddNode<BonusWordDialog>("Prefab/BonusWordDialog");
             dialog->Show({});
             return dialog;
         },
         "ButtonClaim"},
        {"bonus words, none to claim",
         [] {
             // Set outright, so this row does not depend on what the claim in the row above left
             // behind.
             Global::pProp().bonusWord = 0;
             auto* dialog = SceneMgr::AddNode<BonusWordDialog>("Prefab/BonusWordDialog");
             dialog->Show({});
             return dialog;
         },
         "BtnClose"},
        // Every row is a purchase: none is the obvious answer.
        {"store",
         [] {
             auto* store = SceneMgr::AddNode<StoreDialog>("Prefab/StoreDialog");
             store->Show(true);
             return store;
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DialogBase* dialog = c.open();
        ASSERT_NE(dialog, nullptr);
        // The key press may close and destroy the dialog, so the later steps ask this handle
        // instead of the raw pointer.
        engine::Handle<engine::Node> node(dialog->GetNode());
        Advance(0.7);  // taps are off while the panel pops in
        ASSERT_EQ(DialogKeys::TopDialog(), dialog);
        EXPECT_TRUE(engine::Keyboard::Instance().Press(engine::KeyEvent{SDLK_RETURN, false}))
            << "an open dialog takes every key";
        engine::Node* clicked = engine::EventSystem::Instance().LastClickTarget();
        if (*c.pressed) {
            EXPECT_NE(clicked, nullptr) << "Enter pressed nothing";
            // EXPECT_NE does not end the test, so a null target still reaches this point.
            if (clicked) {
                EXPECT_EQ(clicked->Name(), c.pressed);
                // Several dialogs have a BtnClose, so the name alone would not prove that this
                // dialog's button took the click.
                EXPECT_TRUE(Inside(clicked, node.Get()));
            }
        } else {
            // A click elsewhere is allowed, hence no plain null check. The message is evaluated
            // only on failure, which needs a non-null target.
            EXPECT_FALSE(clicked && Inside(clicked, node.Get())) << clicked->Name();
        }
        Advance(0.7);
        // A dialog that Enter did not close, such as the store, is removed by hand.
        if (node.IsAlive()) engine::Node::Destroy(node.Get());
        Advance(0.1);
        EXPECT_EQ(DialogKeys::TopDialog(), nullptr);
    }
}

}  // namespace
