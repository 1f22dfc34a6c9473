/*
 * Lets a test steer the sandbox store and advert network, and end the process at a chosen commit.
 * Store and advert requests first set what happens next, then carry out the action asked for, and
 * finally answer the current state; absent fields are skipped, so a bare request only reports.
 * Rewarded results arrive through a callback, gather in a state shared with the registered
 * command, and are handed out once.
 */
#include "app/ServiceCommands.h"

#include <unistd.h>

#include <csignal>

#include <memory>
#include <optional>
#include <string>
#include <utility>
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

// The answer that ends each successful store request. The process id is there for a test that has
// to kill the game while a purchase is held.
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

// The value a choice names, from a table of names; none when the request's value is not a
// text or names nothing in the table.
template <class T, size_t N>
std::optional<T> Choice(const json& value, const std::pair<const char*, T> (&table)[N]) {
    // The match is exact and case-sensitive: "success" is found, "Success" is not. The table's
    // length is deduced, so a table can grow without a change here.
    if (!value.is_string()) return std::nullopt;
    for (const auto& [name, choice] : table)
        if (value.get<std::string>() == name) return choice;
    return std::nullopt;
}

// The words a request may use. The error texts in the commands list them by hand, so a new entry
// here needs its word added there too.
constexpr std::pair<const char*, SandboxStore::Outcome> kOutcomes[] = {
    {"success", SandboxStore::Outcome::Success},
    {"fail", SandboxStore::Outcome::Fail},
    {"cancel", SandboxStore::Outcome::Cancel},
    {"ask", SandboxStore::Outcome::Ask}};
constexpr std::pair<const char*, StoreStartup::Hold> kHolds[] = {
    {"grant", StoreStartup::Hold::BeforeGrant},
    {"confirm", StoreStartup::Hold::BeforeConfirm},
    {"none", StoreStartup::Hold::None}};
// The request's words differ from the enum's names: "succ" stands for Watch and "noready" for
// NoFill.
constexpr std::pair<const char*, SandboxAdNetwork::RewardedOutcome> kRewarded[] = {
    {"succ", SandboxAdNetwork::RewardedOutcome::Watch},
    {"close", SandboxAdNetwork::RewardedOutcome::Close},
    {"fail", SandboxAdNetwork::RewardedOutcome::FailToDisplay},
    {"noready", SandboxAdNetwork::RewardedOutcome::NoFill}};

json StoreCommand(const json& r) {
    // The outcome and the hold are set before the dialog opens, so one request can prepare a
    // purchase and bring up the store. Fields are checked one by one: an error in "open" comes
    // after "next" and "hold" have already taken effect.
    if (auto next = r.find("next"); next != r.end()) {
        auto outcome = Choice(*next, kOutcomes);
        if (!outcome) return Driver::Error("\"next\" must be \"success\", \"fail\", \"cancel\" or \"ask\"");
        SandboxStore::Instance().SetNextOutcome(*outcome);
    }
    if (auto hold = r.find("hold"); hold != r.end()) {
        auto chosen = Choice(*hold, kHolds);
        if (!chosen) return Driver::Error("\"hold\" must be \"grant\", \"confirm\" or \"none\"");
        StoreStartup::HoldNextPurchase(*chosen);
    }
    if (auto open = r.find("open"); open != r.end()) {
        if (!open->is_boolean()) return Driver::Error("\"open\" must be true or false");
        if (!Global::CreateStoreDialog(open->get<bool>()))
            return Driver::Error("the store dialog cannot be built");
    }
    return StoreState();
}

// Rewarded results not yet answered, in the order they arrived.
struct AdsState {
    std::vector<std::string> results;
};

// "rewarded" and "interstitial": what the sandbox network does next. The error to answer, or
// none.
std::optional<json> SetNextAds(const json& r) {
    SandboxAdNetwork& network = SandboxAdNetwork::Instance();
    if (auto rewarded = r.find("rewarded"); rewarded != r.end()) {
        auto outcome = Choice(*rewarded, kRewarded);
        if (!outcome)
            return Driver::Error("\"rewarded\" must be \"succ\", \"close\", \"fail\" or \"noready\"");
        network.SetNextRewarded(*outcome);
    }
    if (auto inter = r.find("interstitial"); inter != r.end()) {
        if (!inter->is_boolean()) return Driver::Error("\"interstitial\" must be true or false");
        network.SetNextInterstitial(inter->get<bool>());
    }
    // An empty optional tells the caller to carry on; a value is the error to answer.
    return std::nullopt;
}

// "request" and "interstitialRequest": adverts asked for as the game asks. The error to
// answer, or none.
std::optional<json> RequestAds(const json& r, const std::shared_ptr<AdsState>& state) {
    if (auto request = r.find("request"); request != r.end()) {
        // A value that is not a string ends up as no place, just like an unknown name, so one
        // error covers both.
        auto place = request->is_string()
                         ? EnumExtend::type<SDKADV::REWARD_PLACE>(request->get<std::string>())
                         : std::nullopt;
        if (!place) return Driver::Error("\"request\" must name a reward place");
        // The callback may run after the driver and its commands are gone. With a weak pointer it
        // then finds no state and drops the result, and it does not keep the state alive by
        // itself.
        std::weak_ptr<AdsState> weak = state;
        Global::ShowRewardedVideo(
            [weak](const std::string& result) {
                if (auto s = weak.lock()) s->results.push_back(result);
            },
            *place);
    }
    // Only true asks for an advert. False or a value of another type is passed over without an
    // error.
    if (auto inter = r.find("interstitialRequest");
        inter != r.end() && inter->is_boolean() && inter->get<bool>())
        Global::ShowInterstitial();
    return std::nullopt;
}

json AdsCommand(const json& r, const std::shared_ptr<AdsState>& state) {
    // Choices come before requests, so a single call with "rewarded":"close" and a "request" has
    // its choice in place when the video is asked for.
    if (auto error = SetNextAds(r)) return *error;
    if (auto error = RequestAds(r, state)) return *error;
    SandboxAdNetwork& network = SandboxAdNetwork::Instance();
    // Copied and then cleared, so each result is answered once. One that arrives later waits for
    // the next call.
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
    // The count starts at 1 because the observer lowers it before testing for zero: a start of 0
    // would go to -1 and never fire.
    if (after == r.end() || !after->is_number_integer() || after->get<int64_t>() < 1 ||
        after->get<int64_t>() > 1000000)
        return Driver::Error("crash needs \"afterCommits\" from 1");
    // The counter lives on the heap, so copies of the observer share one count. With 2, the first
    // commit leaves 1 and the second reaches 0 and kills the process.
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
    // One state serves all "ads" calls. The handler's captured pointer owns it, so results are
    // kept between calls for as long as the command is registered.
    auto state = std::make_shared<AdsState>();
    driver.AddCommand("ads", [state](const json& r) { return AdsCommand(r, state); });
}
