/*
 * Builds the store dialog as a node tree in two passes: the catalogue is first boiled down to one
 * look per shown product, then each look becomes a row on the panel. Rows get their item
 * component, labels, icons and buy button here, and the dialog collects them in the same order.
 * The catalogue is read while the tree is built, so this code adds no rows for products that
 * arrive later. Clicks travel through handles to the item or the dialog.
 */
#include "layouts/StoreDialogLayout.h"

#include <algorithm>
#include <string>
#include <vector>

#include "economy/StoreDialog.h"
#include "economy/StoreItem.h"
#include "economy/inventory/PropID.h"
#include "engine/resources/Templates.h"
#include "foundation/EnumExtend.h"
#include "layouts/LayoutKit.h"
#include "startup/Global.h"
#include "widgets/MButton.h"

namespace {

using P = LayoutKit::Palette;

// Low enough that the close button stays clear of the gold counter in the top corner.
constexpr engine::Vec2 kPanel{680, 1120};
constexpr float kPanelY = -36;
// Row centres, relative to the panel's centre: row 0 lies at 410 and row 6 at 410 - 6 * 140 =
// -430. An eighth row would be centred at -570, past the panel's lower edge at -560.
constexpr float kRowTop = 410;
constexpr float kRowStep = 140;
// Rows when the catalogue is not loaded yet: the shipped store lists seven products.
constexpr size_t kDefaultRows = 7;

// What one row shows besides its texts: its product picture, its frame, and one icon per good.
struct RowLook {
    std::string picture = "store_coins_1";
    std::string frame = "store_item";
    std::vector<int> goods{0, 1, 2};
    bool free = false;
    // The free row's amounts are not filled in by the row itself: the template shows them.
    std::vector<int> amounts;
};

std::vector<RowLook> RowLooks() {
    std::vector<RowLook> looks;
    for (const StoreData& entry : Global::ayStoreData()) {
        if (entry.type != ProductType::Ordinary && entry.type != ProductType::None) continue;
        RowLook look;
        // The default goods 0, 1 and 2 are for placeholder rows; left in, they would shift the
        // goods against the amounts, which share an index.
        look.goods.clear();
        // Names that are no PropID are left out of both lists, so goods[g] and amounts[g] stay a
        // pair.
        for (const auto& [name, amount] : entry.item)
            if (auto id = EnumExtend::type<PropID>(name)) {
                look.goods.push_back(static_cast<int>(*id));
                look.amounts.push_back(amount);
            }
        look.free = entry.kind == 0;
        const bool coins = entry.item.Contains("Money");
        // Kind 0 is tested first, so a free product with Money still gets the free picture. A paid
        // one with Money and kind 7 is clamped to store_coins_5, while kind 100 or no Money gives
        // store_hints.
        if (look.free)
            look.picture = "store_free";
        else if (!coins || entry.kind >= 100)
            look.picture = "store_hints";
        else
            look.picture = "store_coins_" + std::to_string(std::clamp(entry.kind, 1, 5));
        if (entry.kind == 5) look.frame = "store_item_best";
        looks.push_back(std::move(look));
    }
    if (looks.empty()) looks.resize(kDefaultRows);
    return looks;
}

StoreItem* BuildRow(engine::Node* panel, size_t index, const RowLook& look) {
    const float y = kRowTop - kRowStep * static_cast<float>(index);
    auto* frame = LayoutKit::Picture(panel, "Item" + std::to_string(index), look.frame, {620, 132}, {0, y});
    engine::Node* row = frame->GetNode();
    auto* item = row->AddComponent<StoreItem>();
    LayoutKit::Picture(row, "Icon", look.picture, {120, 90}, {-232, 0})->raycastTarget = false;
    item->nameTx = LayoutKit::Label(row, "Name", "", 28, P::kInk, {270, 40}, {-16, 28});
    item->nameTx->SetBold(true);
    item->nameTx->SetAlignment(engine::TextAnchor::MiddleLeft);
    // Up to three goods side by side; the first slot holds the longest amounts (gold).
    constexpr float kIconX[] = {-150, -22, 74};
    constexpr float kTextWidth[] = {100, 72, 44};
    for (size_t g = 0; g < look.goods.size() && g < 3; ++g) {
        PropInfo info;
        info.icon = LayoutKit::Picture(row, "Prop" + std::to_string(g),
                                       "prop" + std::to_string(look.goods[g]), {36, 36}, {kIconX[g], -24});
        info.icon->raycastTarget = false;
        // The text starts 4 units right of the 36 wide icon. Its position is its centre: for slot
        // 0, left is -150 + 22 = -128 and the centre -128 + 100 / 2 = -78.
        const float left = kIconX[g] + 22;
        info.numTex = LayoutKit::Label(row, "Num" + std::to_string(g), "", 22, P::kInk, {kTextWidth[g], 34},
                                       {left + kTextWidth[g] / 2, -24});
        info.numTex->SetAlignment(engine::TextAnchor::MiddleLeft);
        if (look.free && g < look.amounts.size()) info.numTex->SetText("+" + std::to_string(look.amounts[g]));
        item->pInfos.push_back(info);
    }
    MButton* buy = LayoutKit::Button(row, "BtnBuy", look.free ? "FREE" : "", {160, 84},
                                     look.free ? "btn_orange" : "btn_green", {222, 0});
    item->buyBtn = buy->GetNode();
    // Only paid rows get a priceTex; the free one has its caption from the button itself.
    if (!look.free) {
        item->priceTex = LayoutKit::Label(buy->GetNode(), "Text", "", 32, P::kWhite, {150, 80});
        item->priceTex->SetBold(true);
    }
    // The handle is tested on each click, so a listener that outlives the item does nothing.
    engine::Handle<StoreItem> self(item);
    buy->onClick.AddListener([self](MButton* b) {
        if (self) self->Buy(b);
    });
    return item;
}

std::shared_ptr<engine::Node> Build() {
    auto root = engine::Node::Create("StoreDialog");
    root->SetAnchors({0, 0}, {1, 1});
    root->SetSizeDelta({0, 0});
    root->AddComponent<engine::Image>()->color = {0, 0, 0, 0.6f};
    engine::Node* panel = LayoutKit::Picture(root.get(), "Root", "panel", kPanel, {0, kPanelY})->GetNode();
    auto* dialog = root->AddComponent<StoreDialog>();
    dialog->tfRoot = panel;

    auto* title = LayoutKit::Picture(panel, "Title", "panel_title", {400, 110}, {0, kPanel.y / 2 - 20});
    LayoutKit::Label(title->GetNode(), "Text", "STORE", 48, P::kWhite, {380, 100})->SetBold(true);
    const std::vector<RowLook> looks = RowLooks();
    for (size_t i = 0; i < looks.size(); ++i) dialog->items.push_back(BuildRow(panel, i, looks[i]));

    MButton* close =
        LayoutKit::Button(panel, "BtnClose", "", {80, 88}, "btn_close", {300, kPanel.y / 2 - 30});
    engine::Handle<StoreDialog> self(dialog);
    close->onClick.AddListener([self](MButton* b) {
        if (self) self->ClickClose(b);
    });
    return root;
}

}  // namespace

void StoreDialogLayout::Register() {
    engine::Templates::Register("Prefab/StoreDialog", Build);
}
