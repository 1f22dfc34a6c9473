#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "platform/ContextField.h"
#include "platform/IStoreListener.h"
#include "platform/StoreProduct.h"
#include "services/ProductInfo.h"

class SandboxStore;

// The game's side of the in-app purchase service: registers the products, starts a purchase,
// and hands every outcome to the game's two callbacks. One lives on the first screen for the
// whole run.
//
// A completed purchase is reported to buyCall and stays open at the service until the game
// calls ConfirmPendingPurchase, which it does once the goods are saved; an open purchase is
// reported again at the next start, so a purchase can never be lost to a crash.
class IAPManager : public engine::ComponentOf<IAPManager>, public IStoreListener {
public:
    using InitCallback = std::function<void(bool success, const std::vector<StoreProduct>& products,
                                            const std::string& error)>;
    using BuyCallback =
        std::function<void(bool success, const StoreProduct& product, const std::string& error)>;

    // Set when initialisation succeeds.
    SandboxStore* _storeC = nullptr;
    // Every product sold for money, with its kind.
    std::vector<ProductInfo> products;
    InitCallback initCall;
    BuyCallback buyCall;

private:
    // Which instance answers for one game context.
    struct State {
        engine::Handle<IAPManager> instance;
    };

public:
    // Each game context starts with no instance.
    static void Install(engine::Context& context);
    static inline const ContextField<&State::instance> instance{};

    // Starts the service with `products` (once: nothing while already initialised).
    void Init();
    // Starts buying `productId`; false (logged) when the store is not ready or does not sell it.
    bool Buy(const std::string& productId);
    // The localised price of `productId`; empty before initialisation or for an unknown product.
    std::string LocalizedPrice(std::string_view productId) const;
    // Finishes a purchase reported to buyCall once its goods are safely granted.
    void ConfirmPendingPurchase(const StoreProduct& product);
    bool _isInitialized() const { return _storeC != nullptr; }
    static void _debug(const std::string& message);

    void OnInitializeFailed(InitializationFailureReason reason) override;
    PurchaseProcessingResult ProcessPurchase(const StoreProduct& purchased) override;
    void OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) override;
    void OnInitialized(SandboxStore* controller) override;

protected:
    void Awake() override;
    void OnDestroy() override;
};
