#include "startup/DialogFactories.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Context.h"
#include "startup/Global.h"

namespace {

// A context whose economy never registered its dialogs: opening any of them is a wiring fault
// that stops the game with the name of the dialog, never a dialog that quietly stays shut.
TEST(DialogFactoriesDeathTest, OpeningADialogWithoutItsFactoryStopsNamingIt) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* name;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"CreateStoreDialog", [] { Global::CreateStoreDialog(true); }},
        {"CreateRewardDialog", [] { Global::CreateRewardDialog(); }},
        {"CreatePigBankDialog", [] { Global::CreatePigBankDialog(); }},
        {"CreateEndPigBankDialog", [] { Global::CreateEndPigBankDialog(10, 0, 10); }},
    };
    for (const Case& c : cases) {
        EXPECT_DEATH(
            {
                engine::Context context;
                context.Install<DialogFactories>();
                c.open();
            },
            std::string("no dialog factory registered for ") + c.name)
            << c.name;
    }
}

// The one the economy registered is the one called, with the caller's arguments.
TEST(DialogFactoriesTest, GlobalOpensThroughTheRegisteredFactory) {
    engine::Context context;
    auto& dialogs = context.Install<DialogFactories>();
    std::string calls;
    dialogs.store = [&](bool open) {
        calls += open ? "store(open) " : "store(short) ";
        return nullptr;
    };
    dialogs.endPigBank = [&](int add, int before, int after) {
        calls +=
            "end(" + std::to_string(add) + "," + std::to_string(before) + "," + std::to_string(after) + ")";
        return nullptr;
    };
    Global::CreateStoreDialog(false);
    Global::CreateStoreDialog(true);
    Global::CreateEndPigBankDialog(110, 1990, 2000);
    EXPECT_EQ(calls, "store(short) store(open) end(110,1990,2000)");
}

}  // namespace
