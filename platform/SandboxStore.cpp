/*
 * Plays the part of a phone's shop: it loads a catalogue, sells products through a test payment
 * sheet or a preset outcome, and reports to a listener. Update drives the timing: InitiatePurchase
 * records a purchase, a click or the preset outcome gives it an answer time, and Answer then turns
 * it into a refusal or a completed sale. A completed sale goes into pending_ and is saved before
 * it is reported, and it stays there until confirmed; those left over are reported again after a
 * later start.
 */
#include "platform/SandboxStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/resources/Resources.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "platform/DurableFile.h"
#include "platform/SandboxOverlay.h"

namespace {

constexpr engine::Color kBackdrop{0, 0, 0, 0.55f};
constexpr engine::Color kSheet{0.96f, 0.96f, 0.97f, 1};
constexpr engine::Color kInk{0.12f, 0.12f, 0.14f, 1};
constexpr engine::Color kPay{0.10f, 0.45f, 0.85f, 1};
constexpr engine::Color kCancel{0.55f, 0.55f, 0.58f, 1};

// A member of the kind asked for, or `fallback` (a hand-edited file must not throw).
std::string Text(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}
int64_t Number(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    // Only integers count: 990000 is read as it stands, while 990000.0 or "990000" in quotes gives
    // 0.
    return it != object.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
}

}  // namespace

void SandboxStore::Install(engine::Context& context) {
    context.Install<SandboxStore>();
}

SandboxStore& SandboxStore::Instance() {
    return engine::Context::Current().Get<SandboxStore>();
}

SandboxStore::SandboxStore() {
    hook_ = engine::Runtime::Instance().AddHook(
        engine::Runtime::Phase::PreUpdate, [this] { Update(); }, 101);
}

SandboxStore::~SandboxStore() {
    engine::Runtime::Instance().RemoveHook(hook_);
}

std::filesystem::path SandboxStore::StateFileFor(const std::filesystem::path& saveFile) {
    std::filesystem::path file = saveFile;
    file.replace_extension(".store.json");
    return file;
}

void SandboxStore::Initialize(std::weak_ptr<IStoreListener> listener,
                              std::vector<ProductDefinition> products) {
    listener_ = std::move(listener);
    // The raw address serves Detach: once the listener is being destroyed, the weak pointer can no
    // longer tell which object it stood for.
    auto locked = listener_.lock();
    listenerRaw_ = locked.get();
    definitions_ = std::move(products);
    initializing_ = true;
    initialized_ = false;
    // The outcome is not reported from here; Update calls FinishInitialize once this time is
    // reached. Until then purchases are refused, as initialized_ is false.
    initAt_ = engine::Time::UnscaledTime() + options_.initLatency;
    random_.seed(engine::Random::CurrentSeed() ^ 0x5702e5702e5702e5ULL);
    LoadState();
}

const StoreProduct* SandboxStore::WithID(std::string_view id) const {
    // The pointer goes into products_, which FinishInitialize rebuilds, so callers must not keep
    // it.
    for (const StoreProduct& p : products_)
        if (p.productId == id) return &p;
    return nullptr;
}

void SandboxStore::Detach(const IStoreListener* listener) {
    // A listener since replaced by a later Initialize does not match and so cannot unhook its
    // successor.
    if (listener && listener == listenerRaw_) {
        listener_.reset();
        listenerRaw_ = nullptr;
    }
}

void SandboxStore::FinishInitialize() {
    // Cleared first so that Update runs this once per Initialize, whichever way it ends.
    initializing_ = false;
    auto listener = Listener();
    auto catalogue = engine::Resources::LoadJson(options_.catalogue);
    if (!catalogue || !catalogue->is_array()) {
        engine::Log::Error("SandboxStore: no catalogue at \"" + options_.catalogue + "\"");
        if (listener) listener->OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable);
        return;
    }
    products_.clear();
    for (const ProductDefinition& d : definitions_) {
        StoreProduct product;
        product.productId = d.id;
        product.type = d.type;
        // The catalogue is searched by the shop's id, but the product keeps the game's own: a
        // definition "gems" with shop id "pack_1" takes the price of "pack_1" and is still found
        // by WithID("gems"). The first matching entry wins; without one the product is listed with
        // no catalogue data.
        const std::string& shopId = d.storeSpecificId.empty() ? d.id : d.storeSpecificId;
        for (const auto& entry : *catalogue) {
            if (!entry.is_object() || Text(entry, "productId") != shopId) continue;
            product.localizedPriceString = Text(entry, "price");
            product.isoCurrencyCode = Text(entry, "currency");
            product.priceMicros = Number(entry, "priceMicros");
            product.localizedTitle = Text(entry, "title");
            product.availableToPurchase = true;
            break;
        }
        products_.push_back(std::move(product));
    }
    bool any = false;
    for (const StoreProduct& p : products_) any = any || p.availableToPurchase;
    // One product on sale is enough. With none, initialized_ stays false and saved purchases are
    // not replayed.
    if (!any) {
        if (listener) listener->OnInitializeFailed(InitializationFailureReason::NoProductsAvailable);
        return;
    }
    // Set before the callback, so the listener can already start a purchase from OnInitialized.
    initialized_ = true;
    if (!listener) return;
    listener->OnInitialized(this);
    // Purchases completed in an earlier run and never confirmed come back now, as a real
    // store replays them after a restart. The list may shrink while it is reported.
    const std::vector<StoreProduct> replay = pending_;
    for (const StoreProduct& purchase : replay) {
        // An earlier report may have detached the listener; the rest then stay pending.
        if (!Listener()) return;
        ReportPending(purchase);
    }
}

void SandboxStore::ReportPending(const StoreProduct& purchase) {
    auto listener = Listener();
    if (!listener) return;
    // Any answer but Complete leaves the purchase in pending_, to be confirmed later through
    // ConfirmPendingPurchase or replayed from the state file.
    PurchaseProcessingResult result = listener->ProcessPurchase(purchase);
    if (result == PurchaseProcessingResult::Complete) ConfirmPendingPurchase(purchase);
}

void SandboxStore::InitiatePurchase(const std::string& productId) {
    // Every refusal is answered from the frame hook like any other outcome, never inside
    // this call: the game opens its waiting overlay after asking.
    const StoreProduct* product = WithID(productId);
    if (!initialized_) return Fail(productId, PurchaseFailureReason::PurchasingUnavailable);
    if (purchase_) return Fail(productId, PurchaseFailureReason::ExistingPurchasePending);
    if (!product || !product->availableToPurchase)
        return Fail(productId, PurchaseFailureReason::ProductUnavailable);
    for (const StoreProduct& p : pending_)
        // Bought and not yet handed over: the shop will not sell it again before that.
        if (p.productId == productId) return Fail(productId, PurchaseFailureReason::ExistingPurchasePending);
    Purchase purchase;
    purchase.productId = productId;
    purchase.outcome = nextOutcome_;
    // A preset outcome serves one accepted purchase; a call refused above leaves it for the next.
    nextOutcome_ = Outcome::Ask;
    // With the sheet open answerAt stays empty, which is how Update and the click handlers know
    // the player has not decided.
    if (purchase.outcome == Outcome::Ask)
        OpenSheet(*product);
    else
        purchase.answerAt = engine::Time::UnscaledTime() + options_.purchaseLatency;
    purchase_ = std::move(purchase);
}

void SandboxStore::Fail(const std::string& productId, PurchaseFailureReason reason) {
    refusals_.push_back({productId, reason});
}

void SandboxStore::OpenSheet(const StoreProduct& product) {
    CloseSheet();
    engine::Node* layer = SandboxOverlay::CreateLayer("SandboxPayment", kBackdrop);
    sheet_ = layer;
    engine::Node* panel = SandboxOverlay::AddPanel(layer, "Sheet", {600, 460}, {0, -300}, kSheet)->GetNode();
    SandboxOverlay::AddLabel(panel, "Title", "Sandbox payment", 40, {560, 60}, {0, 170}, kInk)->SetBold(true);
    std::string title = product.localizedTitle.empty() ? product.productId : product.localizedTitle;
    SandboxOverlay::AddLabel(panel, "Product", title, 34, {560, 50}, {0, 90}, kInk);
    SandboxOverlay::AddLabel(panel, "Price", product.localizedPriceString, 48, {560, 70}, {0, 10}, kPay)
        ->SetBold(true);
    SandboxOverlay::AddLabel(panel, "Note", "Test purchase - nothing is charged", 24, {560, 40}, {0, -50},
                             kCancel);
    SandboxOverlay::AddButton(panel, "BtnBuy", "Buy", {240, 90}, {-135, -150}, kPay)
        ->onClick.AddListener([this] { ClickBuy(); });
    SandboxOverlay::AddButton(panel, "BtnCancel", "Cancel", {240, 90}, {135, -150}, kCancel)
        ->onClick.AddListener([this] { ClickCancel(); });
}

void SandboxStore::CloseSheet() {
    if (engine::Node* sheet = sheet_.Get()) engine::Node::Destroy(sheet);
    sheet_.Reset();
}

void SandboxStore::ClickBuy() {
    // No open purchase, or one already decided: a second tap must not change the outcome or push
    // the answer back.
    if (!purchase_ || purchase_->answerAt) return;
    CloseSheet();
    purchase_->outcome = Outcome::Success;
    purchase_->answerAt = engine::Time::UnscaledTime() + options_.purchaseLatency;
}

void SandboxStore::ClickCancel() {
    if (!purchase_ || purchase_->answerAt) return;
    CloseSheet();
    purchase_->outcome = Outcome::Cancel;
    purchase_->answerAt = engine::Time::UnscaledTime();
}

void SandboxStore::Update() {
    const double now = engine::Time::UnscaledTime();
    // Before DeliverRefusals, so a purchase refused inside OnInitialized is answered in this same
    // pass.
    if (initializing_ && now >= initAt_) FinishInitialize();
    DeliverRefusals();
    if (purchase_) {
        if (!purchase_->answerAt) {
            if (engine::Node* sheet = sheet_.Get())
                SandboxOverlay::KeepOnTop(sheet);
            else
                ClickCancel();  // torn down from outside: as if dismissed
        }
        if (purchase_ && purchase_->answerAt && now >= *purchase_->answerAt) {
            Purchase done = std::move(*purchase_);
            // Emptied before the answer goes out: a listener that buys again from its callback
            // would otherwise be told a purchase is still open.
            purchase_.reset();
            Answer(done);
        }
    }
}

void SandboxStore::Answer(const Purchase& purchase) {
    switch (purchase.outcome) {
        case Outcome::Success:
            Complete(purchase.productId);
            return;
        case Outcome::Fail:
            Fail(purchase.productId, PurchaseFailureReason::PaymentDeclined);
            break;
        case Outcome::Cancel:
        case Outcome::Ask:
            Fail(purchase.productId, PurchaseFailureReason::UserCancelled);
            break;
    }
    // A failure at its due time goes out in this same frame.
    DeliverRefusals();
}

void SandboxStore::DeliverRefusals() {
    if (refusals_.empty()) return;
    // Taken out of the member before reporting, because a callback may queue another refusal; that
    // one waits for the next call instead of growing the list being walked.
    auto refusals = std::move(refusals_);
    refusals_.clear();
    auto listener = Listener();
    for (auto& [productId, reason] : refusals) {
        // The listener gets a product even for an id the shop does not know; then just productId
        // is filled in.
        StoreProduct product;
        if (const StoreProduct* known = WithID(productId))
            product = *known;
        else
            product.productId = productId;
        if (listener) listener->OnPurchaseFailed(product, reason);
    }
}

void SandboxStore::Complete(const std::string& productId) {
    const StoreProduct* known = WithID(productId);
    // Possible if products_ was rebuilt while the purchase was open. The refusal goes out with the
    // next Update, since Answer returns straight after a success.
    if (!known) return Fail(productId, PurchaseFailureReason::ProductUnavailable);
    StoreProduct purchase = *known;
    purchase.transactionID = NewTransactionId();
    nlohmann::json receipt = {
        {"Store", "Sandbox"}, {"TransactionID", purchase.transactionID}, {"ProductId", purchase.productId}};
    purchase.receipt = receipt.dump();
    pending_.push_back(purchase);
    // On disk before the game hears of it: a crash from here on still finds the purchase.
    SaveState();
    // The local copy is passed, not the element of pending_, because confirming erases that
    // element during the report.
    ReportPending(purchase);
}

void SandboxStore::ConfirmPendingPurchase(const StoreProduct& product) {
    for (auto it = pending_.begin(); it != pending_.end(); ++it) {
        // Matched by transaction, since a product id does not tell one sale from another. An
        // unknown or already confirmed transaction changes nothing and writes nothing.
        if (it->transactionID != product.transactionID) continue;
        pending_.erase(it);
        SaveState();
        return;
    }
}

std::string SandboxStore::NewTransactionId() {
    // Unique across runs and saves: the moment, a counter kept with the pending purchases,
    // and a random tail.
    ++transactionCounter_;
    char tail[8];
    // The mask leaves at most four hex digits, so with the terminator five of the eight bytes are
    // used: 0xaf becomes "00af".
    std::snprintf(tail, sizeof tail, "%04x", static_cast<unsigned>(random_() & 0xffff));
    engine::DateTime now = engine::Clock::Now();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d%02d%02d%02d", now.year, now.month, now.day, now.hour,
                  now.minute, now.second);
    return std::string("SBX.") + stamp + "." + std::to_string(transactionCounter_) + "." + tail;
}

void SandboxStore::LoadState() {
    pending_.clear();
    transactionCounter_ = 0;
    if (!stateFile_) return;
    std::error_code ec;
    if (!std::filesystem::exists(*stateFile_, ec)) return;
    FILE* f = std::fopen(stateFile_->c_str(), "rb");
    std::string text;
    if (f) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
        std::fclose(f);
    }
    // With exceptions off, bad text comes back as a discarded value. A file that could not be
    // opened leaves text empty and ends up here too.
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        engine::Log::Error("SandboxStore: " + stateFile_->string() +
                           " is not readable; no purchase to replay");
        return;
    }
    transactionCounter_ = Number(json, "counter");
    if (auto it = json.find("pending"); it != json.end() && it->is_array()) {
        for (const auto& entry : *it) {
            if (!entry.is_object()) continue;
            StoreProduct p;
            p.productId = Text(entry, "productId");
            p.transactionID = Text(entry, "transactionID");
            p.receipt = Text(entry, "receipt");
            // An entry lacking either id is dropped by itself and the rest are kept. Title and
            // price are not in the file, so a replayed purchase comes without them.
            if (!p.productId.empty() && !p.transactionID.empty()) pending_.push_back(std::move(p));
        }
    }
}

bool SandboxStore::SaveState() const {
    // Without a file the state lives in memory alone, which counts as success.
    if (!stateFile_) return true;
    nlohmann::json pending = nlohmann::json::array();
    for (const StoreProduct& p : pending_)
        pending.push_back(
            {{"productId", p.productId}, {"transactionID", p.transactionID}, {"receipt", p.receipt}});
    nlohmann::json state = {{"counter", transactionCounter_}, {"pending", pending}};
    std::string error;
    if (DurableFile::Write(*stateFile_, state.dump(), error)) return true;
    engine::Log::Error("SandboxStore: cannot write " + stateFile_->string() + ": " + error);
    return false;
}
