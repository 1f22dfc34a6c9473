#include "app/ServiceCommands.h"

#include <unistd.h>

#include <csignal>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Driver.h"
#include "economy/StoreStartup.h"
#include "engine/storage/PlayerPrefs.h"
#include "foundation/EnumExtend.h"
#include "platform/SandboxAdNetwork.h"
#include "platform/SandboxStore.h"
#include "services/SDKADV.h"
#include "startup/Global.h"

using nlohmann::json;

namespace {

json StoreState() {
    SandboxStore& store = SandboxStore::Instance();
    json pending = json::array();
    for (const StoreProduct& p : store.PendingPurchases())
        pending.push_back({{"productId", p.productId}, {"transactionID", p.transactionID}});
    return {{"ok", true},
            {"pid", static_cast<long>(::getpid())},
            {"initialized", store.IsInitialized()},
            {"purchasing", store.IsPurchasing()},
            {"pending", pending}};
}

json StoreCommand(const json& r) {
    if (auto next = r.find("next"); next != r.end()) {
        const std::string value = next->is_string() ? next->get<std::string>() : std::string();
        SandboxStore::Outcome outcome;
        if (value == "success")
            outcome = SandboxStore::Outcome::Success;
        else if (value == "fail")
            outcome = SandboxStore::Outcome::Fail;
        else if (value == "cancel")
            outcome = SandboxStore::Outcome::Cancel;
        else if (value == "ask")
            outcome = SandboxStore::Outcome::Ask;
        else
            return Driver::Error("\"next\" must be \"success\", \"fail\", \"cancel\" or \"ask\"");
        SandboxStore::Instance().SetNextOutcome(outcome);
    }
    if (auto hold = r.find("hold"); hold != r.end()) {
        const std::string value = hold->is_string() ? hold->get<std::string>() : std::string();
        if (value == "grant")
            StoreStartup::HoldNextPurchase(StoreStartup::Hold::BeforeGrant);
        else if (value == "confirm")
            StoreStartup::HoldNextPurchase(StoreStartup::Hold::BeforeConfirm);
        else if (value == "none")
            StoreStartup::HoldNextPurchase(StoreStartup::Hold::None);
        else
            return Driver::Error("\"hold\" must be \"grant\", \"confirm\" or \"none\"");
    }
    if (auto open = r.find("open"); open != r.end()) {
        if (!open->is_boolean()) return Driver::Error("\"open\" must be true or false");
        if (!Global::CreateStoreDialog(open->get<bool>()))
            return Driver::Error("the store dialog cannot be built");
    }
    return StoreState();
}

struct AdsState {
    std::vector<std::string> results;
};

json AdsCommand(const json& r, const std::shared_ptr<AdsState>& state) {
    SandboxAdNetwork& network = SandboxAdNetwork::Instance();
    if (auto rewarded = r.find("rewarded"); rewarded != r.end()) {
        const std::string value = rewarded->is_string() ? rewarded->get<std::string>() : std::string();
        using O = SandboxAdNetwork::RewardedOutcome;
        if (value == "succ")
            network.SetNextRewarded(O::Watch);
        else if (value == "close")
            network.SetNextRewarded(O::Close);
        else if (value == "fail")
            network.SetNextRewarded(O::FailToDisplay);
        else if (value == "noready")
            network.SetNextRewarded(O::NoFill);
        else
            return Driver::Error("\"rewarded\" must be \"succ\", \"close\", \"fail\" or \"noready\"");
    }
    if (auto inter = r.find("interstitial"); inter != r.end()) {
        if (!inter->is_boolean()) return Driver::Error("\"interstitial\" must be true or false");
        network.SetNextInterstitial(inter->get<bool>());
    }
    if (auto request = r.find("request"); request != r.end()) {
        auto place = request->is_string()
                         ? EnumExtend::type<SDKADV::REWARD_PLACE>(request->get<std::string>())
                         : std::nullopt;
        if (!place) return Driver::Error("\"request\" must name a reward place");
        std::weak_ptr<AdsState> weak = state;
        Global::ShowRewardedVideo(
            [weak](const std::string& result) {
                if (auto s = weak.lock()) s->results.push_back(result);
            },
            *place);
    }
    if (auto inter = r.find("interstitialRequest");
        inter != r.end() && inter->is_boolean() && inter->get<bool>())
        Global::ShowInterstitial();
    json results = state->results;
    state->results.clear();
    return {{"ok", true},
            {"rewardedReady", SDKADV::I().IsRewardReady()},
            {"showing", network.IsShowing()},
            {"rewardedLoads", network.LoadRequests(SandboxAdNetwork::Format::Rewarded)},
            {"interstitialLoads", network.LoadRequests(SandboxAdNetwork::Format::Interstitial)},
            {"banner", network.IsBannerShown()},
            {"results", results}};
}

// The process kills itself (SIGKILL: nothing runs after it) right after the n-th commit of
// the save from now, so a test can stop a flow between any two of its commits.
json CrashCommand(const json& r) {
    auto after = r.find("afterCommits");
    if (after == r.end() || !after->is_number_integer() || after->get<int64_t>() < 1 ||
        after->get<int64_t>() > 1000000)
        return Driver::Error("crash needs \"afterCommits\" from 1");
    auto left = std::make_shared<int64_t>(after->get<int64_t>());
    engine::PlayerPrefs::Current().SetCommitObserver([left] {
        if (--*left == 0) ::raise(SIGKILL);
    });
    return {{"ok", true}};
}

}  // namespace

void ServiceCommands::Register(Driver& driver) {
    driver.AddCommand("store", StoreCommand);
    driver.AddCommand("crash", CrashCommand);
    auto state = std::make_shared<AdsState>();
    driver.AddCommand("ads", [state](const json& r) { return AdsCommand(r, state); });
}
