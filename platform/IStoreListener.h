#pragma once

#include <vector>

#include "platform/InitializationFailureReason.h"
#include "platform/PurchaseFailureReason.h"
#include "platform/PurchaseProcessingResult.h"
#include "platform/StoreProduct.h"

class SandboxStore;

// What the purchase service tells the game. Every call arrives on the main thread.
class IStoreListener {
public:
    virtual ~IStoreListener() = default;

    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    // A completed purchase: a new one, or one left open by an earlier run.
    virtual PurchaseProcessingResult ProcessPurchase(const StoreProduct& purchased) = 0;
    virtual void OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) = 0;
    virtual void OnInitialized(SandboxStore* controller) = 0;

protected:
    IStoreListener() = default;
    IStoreListener(const IStoreListener&) = default;
    IStoreListener& operator=(const IStoreListener&) = default;
};
