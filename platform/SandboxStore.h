#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "platform/IStoreListener.h"
#include "platform/ProductDefinition.h"
#include "platform/StoreProduct.h"

namespace engine {
class Context;
}

// The sandbox of the in-app purchase service, with the shape of a real store controller: it
// initialises asynchronously with the products the game registers, reports their localised
// prices from its catalogue ("Json/sandbox_store"), and answers a purchase after the player
// confirms or cancels it on a payment sheet drawn over the game (or by an outcome chosen in
// advance by a test or the automation driver).
//
// Like a real store it keeps every completed purchase that the game has not confirmed yet
// (PurchaseProcessingResult::Pending and no ConfirmPendingPurchase) in a small file beside
// the save, written before the game hears of the purchase, and reports those purchases again
// after the next initialisation. Without a file (tests) they live for the process only.
//
// Main thread only: driven by a per-frame hook; every listener call comes from there.
class SandboxStore {
public:
    // How the next purchase ends: on the payment sheet (Ask), or at once as if the player had
    // paid, the payment had been declined, or the player had cancelled.
    enum class Outcome { Ask, Success, Fail, Cancel };

    struct Options {
        double initLatency = 0.5;
        double purchaseLatency = 0.5;
        std::string catalogue = "Json/sandbox_store";
    };

    // The store of the current game context.
    static SandboxStore& Instance();
    // Each game context makes its own.
    static void Install(engine::Context& context);

    void SetOptions(const Options& options) { options_ = options; }
    const Options& GetOptions() const { return options_; }
    // Where unconfirmed purchases are kept (nothing: memory only). Read at Initialize.
    void SetStateFile(std::optional<std::filesystem::path> file) { stateFile_ = std::move(file); }
    const std::optional<std::filesystem::path>& StateFile() const { return stateFile_; }
    // "save.db" -> "save.store.json" in the same folder.
    static std::filesystem::path StateFileFor(const std::filesystem::path& saveFile);

    // --- the store controller ---
    // Answers `listener` with OnInitialized or OnInitializeFailed after the init latency, then
    // reports every unconfirmed purchase through ProcessPurchase. Once per run.
    void Initialize(std::weak_ptr<IStoreListener> listener, std::vector<ProductDefinition> products);
    bool IsInitialized() const { return initialized_; }
    // Every registered product, available or not.
    const std::vector<StoreProduct>& Products() const { return products_; }
    const StoreProduct* WithID(std::string_view id) const;
    void InitiatePurchase(const std::string& productId);
    // Finishes a purchase reported as Pending (by its transaction id).
    void ConfirmPendingPurchase(const StoreProduct& product);
    // The listener is going away: nothing more is reported to it.
    void Detach(const IStoreListener* listener);

    // --- sandbox controls ---
    // Decides the next purchase only; later ones ask again.
    void SetNextOutcome(Outcome outcome) { nextOutcome_ = outcome; }
    Outcome NextOutcome() const { return nextOutcome_; }
    // Completed purchases not confirmed by the game, oldest first.
    const std::vector<StoreProduct>& PendingPurchases() const { return pending_; }
    bool IsPurchasing() const { return purchase_.has_value(); }
    engine::Node* PaymentSheet() const { return sheet_.Get(); }
    // The payment sheet's buttons.
    void ClickBuy();
    void ClickCancel();

    SandboxStore(const SandboxStore&) = delete;
    SandboxStore& operator=(const SandboxStore&) = delete;

private:
    // One per game context, which makes it and ends it.
    friend class engine::Context;
    SandboxStore();
    ~SandboxStore();

    struct Purchase {
        std::string productId;
        Outcome outcome = Outcome::Ask;
        // When the answer is due; none while the sheet waits for the player.
        std::optional<double> answerAt;
    };

    void Update();
    void FinishInitialize();
    void Answer(const Purchase& purchase);
    void DeliverRefusals();
    void Complete(const std::string& productId);
    void ReportPending(const StoreProduct& purchase);
    void Fail(const std::string& productId, PurchaseFailureReason reason);
    void OpenSheet(const StoreProduct& product);
    void CloseSheet();
    std::shared_ptr<IStoreListener> Listener() const { return listener_.lock(); }
    void LoadState();
    bool SaveState() const;
    std::string NewTransactionId();

    Options options_;
    std::optional<std::filesystem::path> stateFile_;
    std::weak_ptr<IStoreListener> listener_;
    const IStoreListener* listenerRaw_ = nullptr;
    std::vector<ProductDefinition> definitions_;
    std::vector<StoreProduct> products_;
    std::vector<StoreProduct> pending_;
    int64_t transactionCounter_ = 0;
    bool initializing_ = false;
    bool initialized_ = false;
    double initAt_ = 0;
    Outcome nextOutcome_ = Outcome::Ask;
    std::optional<Purchase> purchase_;
    // Purchases refused or failed, answered at the next frame.
    std::vector<std::pair<std::string, PurchaseFailureReason>> refusals_;
    engine::Handle<engine::Node> sheet_;
    std::mt19937_64 random_;
    int hook_ = 0;
};
