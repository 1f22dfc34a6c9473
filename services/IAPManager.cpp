/*
 * Registers the game's products with SandboxStore and passes the store's answers on to initCall
 * and buyCall. Init hands over the definitions with this object as listener; OnInitialized then
 * brings the store pointer that Buy, LocalizedPrice and ConfirmPendingPurchase depend on. Until
 * that pointer is set, these three do nothing beyond returning false or an empty text. Both
 * callbacks are optional and are tested before each call.
 */
#include "services/IAPManager.h"

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "foundation/MDebug.h"
#include "platform/SandboxStore.h"

void IAPManager::Install(engine::Context& context) {
    context.Install<State>();
}

// The latest instance to wake replaces an earlier one as the context's instance.
void IAPManager::Awake() {
    engine::Context::Current().Get<State>().instance = this;
}

void IAPManager::OnDestroy() {
    // At shutdown the context may already be gone, and Current() must not be asked for then.
    if (!engine::Context::Exists()) return;
    const engine::Context& context = engine::Context::Current();
    if (SandboxStore* store = context.Find<SandboxStore>()) store->Detach(this);
    // Cleared only while it still points here, so destroying an older instance leaves a newer one
    // registered.
    if (State* s = context.Find<State>(); s && s->instance == this) s->instance.Reset();
}

void IAPManager::_debug(const std::string& message) {
    MDebug::Log("IAP " + message);
}

void IAPManager::Init() {
    // _storeC is set by success alone, so Init can be called again after a failed start.
    if (_storeC) return;
    std::vector<ProductDefinition> definitions;
    definitions.reserve(products.size());
    // The shop knows each product by the same identifier as the game.
    for (const ProductInfo& info : products)
        definitions.push_back({info.productId, info.productId, info.type});
    // shared_from_this needs this object to be owned by a shared_ptr already, so Init cannot serve
    // an instance built on the stack.
    std::shared_ptr<IStoreListener> self = std::dynamic_pointer_cast<IAPManager>(shared_from_this());
    SandboxStore::Instance().Initialize(self, std::move(definitions));
}

// True means only that the purchase was started; how it ended arrives later through buyCall.
bool IAPManager::Buy(const std::string& productId) {
    if (!_storeC) {
        _debug("ID:" + productId + ". Not init.");
        return false;
    }
    const StoreProduct* product = _storeC->WithID(productId);
    if (!product || !product->availableToPurchase) {
        _debug("ID:" + productId + ".Not found or is not available for purchase");
        return false;
    }
    _storeC->InitiatePurchase(productId);
    return true;
}

std::string IAPManager::LocalizedPrice(std::string_view productId) const {
    if (!_storeC) return {};
    const StoreProduct* product = _storeC->WithID(productId);
    return product ? product->localizedPriceString : std::string();
}

void IAPManager::ConfirmPendingPurchase(const StoreProduct& product) {
    if (_storeC) _storeC->ConfirmPendingPurchase(product);
}

void IAPManager::OnInitialized(SandboxStore* controller) {
    // Stored before initCall runs, so the callback can already ask for prices or start a purchase.
    _storeC = controller;
    _debug("init success");
    if (initCall) initCall(true, controller->Products(), "");
}

void IAPManager::OnInitializeFailed(InitializationFailureReason reason) {
    const std::string name(InitializationFailureReasonName(reason));
    _debug("init fail: " + name);
    if (initCall) initCall(false, {}, name);
}

void IAPManager::OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) {
    const std::string name(PurchaseFailureReasonName(reason));
    _debug("purchase fail: " + name);
    if (buyCall) buyCall(false, product, name);
}

PurchaseProcessingResult IAPManager::ProcessPurchase(const StoreProduct& purchased) {
    _debug("purchase success");
    if (buyCall)
        buyCall(true, purchased, "");
    else
        engine::Log::Warning("IAPManager: purchase " + purchased.transactionID + " of \"" +
                             purchased.productId +
                             "\" completed with nobody to grant it; it stays open for the next start");
    // Finished by ConfirmPendingPurchase once the goods are saved: until then the shop keeps
    // the purchase and reports it again at the next start.
    return PurchaseProcessingResult::Pending;
}
