#include "wordplay/BonusWordDialog.h"

#include <algorithm>
#include <any>
#include <memory>

#include "economy/inventory/PropID.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "foundation/AudioMgr.h"
#include "foundation/DispatcherMgr.h"
#include "foundation/LoadMgr.h"
#include "foundation/SceneMgr.h"
#include "foundation/StorageMgr.h"
#include "foundation/TweenMgr.h"
#include "foundation/ViewExtend.h"
#include "startup/Global.h"
#include "widgets/MButton.h"
#include "wordplay/BonusWordsControl.h"
#include "wordplay/DictionartDialog.h"
#include "wordplay/GameBase.h"
#include "wordplay/MenuControl.h"

namespace {

// Space between two word cells.
constexpr float kCellGap = 10;
// Longest entry line a cell shows, in characters; the cell holds about two lines of it.
constexpr size_t kPreviewLength = 64;

void SetText(engine::Node* root, std::string_view path, const std::string& text) {
    if (auto* label = ViewExtend::FindC<engine::Text>(root, path)) label->SetText(text);
}

void PlaySound(std::string_view name) {
    if (AudioMgr* audio = AudioMgr::I()) audio->PlaySound(name);
}

// The definitions are shown as rich text: angle brackets of the content would start tags.
std::string Plain(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '<' && c != '>') out += c;
    return out;
}

// Cut at a word boundary, so a long definition ends in an ellipsis instead of half a word.
std::string Shorten(std::string text, size_t limit) {
    if (text.size() <= limit) return text;
    size_t cut = text.rfind(' ', limit);
    if (cut == std::string::npos || cut < limit / 2) cut = limit;
    while (cut > 0 && (text[cut - 1] == ' ' || text[cut - 1] == ',' || text[cut - 1] == ';')) --cut;
    return text.substr(0, cut) + "\u2026";
}

}  // namespace

void BonusWordDialog::RemapRefs(const engine::RefMap& map) {
    DialogBase::RemapRefs(map);
    map.Remap(imgSlider);
    map.Remap(layoutGroup);
    map.Remap(tfCell);
}

std::string BonusWordDialog::EntryPreview(const std::string& word) {
    const EnglishTranslation::Entry* entry = Global::dictEnglishTranslation().Find(word);
    if (!entry || entry->empty()) return {};
    for (const auto& [heading, texts] : *entry)
        if (!texts.empty())
            return "<i>" + Plain(heading) + "</i>  " + Shorten(Plain(texts.front()), kPreviewLength);
    // Headings without definitions still open the local entry.
    return "<i>" + Plain(entry->begin()->first) + "</i>";
}

void BonusWordDialog::Show(const std::vector<std::string>& ltWords) {
    nRequirementCount = BonusWordsControl::Requirement();
    const int count = Global::pProp().bonusWord;
    engine::Node* root = tfRoot.Get();

    // Enter claims when there is gold to claim, else only closes.
    const bool claimable = count >= nRequirementCount;
    if (engine::Node* n = root ? root->Find(claimable ? "ButtonClaim" : "BtnClose") : nullptr)
        tfKeyDefault = n;
    if (count < nRequirementCount) {
        SetRootHeight(kProgressOnlyHeight);
        for (const char* button : {"ButtonClaim", "ButtonADV"})
            if (engine::Node* n = root ? root->Find(button) : nullptr) n->SetActive(false);
        // In place of the buttons: how far the next reward is.
        if (engine::Node* tip = root ? root->Find("TextTip") : nullptr) {
            tip->SetActive(true);
            const int left = nRequirementCount - count;
            if (auto* text = tip->GetComponent<engine::Text>())
                text->SetText("Find " + std::to_string(left) + " more bonus word" + (left == 1 ? "" : "s") +
                              " to earn gold!");
        }
    } else if (engine::Node* tip = root ? root->Find("TextTip") : nullptr) {
        tip->SetActive(false);
    }

    if (engine::Image* slider = imgSlider.Get()) {
        slider->fillAmount =
            std::clamp(static_cast<float>(count) / static_cast<float>(nRequirementCount), 0.0f, 1.0f);
        slider->MarkDirty();
        SetText(slider->GetNode(), "Text", std::to_string(count) + "/" + std::to_string(nRequirementCount));
    }

    for (const std::string& word : ltWords) AddCell(word);
    if (engine::Node* empty = root ? root->Find("Page/TextEmpty") : nullptr)
        empty->SetActive(ltWords.empty());

    SetText(root, "ImageGiftPack/ImageGold/Text", std::to_string(nRewardGold));
    SetText(root, "ButtonClaim/Text", "+" + std::to_string(nRewardGold));
    SetText(root, "ButtonADV/Text", "+" + std::to_string(2 * nRewardGold));
    Open();
}

void BonusWordDialog::AddCell(const std::string& word) {
    engine::Node* content = layoutGroup.Get();
    engine::Node* tmpl = tfCell.Get();
    if (!content || !tmpl) return;
    engine::Node* cell = engine::Node::Instantiate(*tmpl, content, false);
    cell->SetActive(true);
    SetText(cell, "Text", word);
    const std::string entry = EntryPreview(word);
    if (auto* line = ViewExtend::FindC<engine::Text>(cell, "Entry")) {
        // A word the shipped dictionary lacks is looked up online when tapped.
        line->SetText(entry.empty() ? "<i>Tap to look it up</i>" : entry);
    }
    if (auto* button = cell->GetComponent<MButton>()) {
        button->param = word;
        engine::Handle<BonusWordDialog> self(this);
        button->onClick.AddListener([self](MButton* b) {
            if (BonusWordDialog* dialog = self.Get()) dialog->ClickWord(b);
        });
    }
    // Stacked down from the content's top edge; the content grows so the list scrolls.
    cell->SetAnchoredPosition({cell->AnchoredPosition().x, -contentHeight_});
    contentHeight_ += tmpl->Size().y + kCellGap;
    content->SetSizeDelta({content->SizeDelta().x, contentHeight_});
}

void BonusWordDialog::SetRootHeight(float height) {
    engine::Node* root = tfRoot.Get();
    if (!root) return;
    // Every node keeps its place from the edges it is anchored to: positions are measured
    // before the resize and put back parents first, as each is relative to its parent's rectangle.
    std::vector<std::pair<engine::Node*, engine::Vec2>> placed;
    auto measure = [&placed](auto& self, engine::Node* node) -> void {
        for (auto& child : node->Children()) {
            placed.emplace_back(child.get(), child->AnchoredPosition());
            self(self, child.get());
        }
    };
    measure(measure, root);
    root->SetSize({root->Size().x, height});
    for (auto& [node, anchored] : placed) node->SetAnchoredPosition(anchored);
}

void BonusWordDialog::ClickClaim(MButton*) {
    if (closing_) return;
    closing_ = true;
    _GetReward(nRewardGold);
    Close();
    DispatcherMgr::Emit("UpdateBonusWords");
}

void BonusWordDialog::ClickAdv(MButton* button) {
    if (closing_) return;
    if (button) button->SetInteractable(false);
    engine::Handle<BonusWordDialog> self(this);
    engine::Handle<MButton> adv(button);
    Global::ShowRewardedVideo(
        [self, adv](const std::string& result) {
            if (MButton* b = adv.Get()) b->SetInteractable(true);
            BonusWordDialog* dialog = self.Get();
            if (!dialog || dialog->closing_ || result != "succ") return;
            dialog->closing_ = true;
            dialog->_GetReward(2 * dialog->nRewardGold);
            dialog->Close();
            DispatcherMgr::Emit("UpdateBonusWords");
        },
        SDKADV::REWARD_PLACE::AdBonusWords);
}

void BonusWordDialog::ClickWord(MButton* button) {
    if (!button) return;
    const auto* word = std::any_cast<std::string>(&button->param);
    if (!word) return;
    auto* dictionary = SceneMgr::AddNode<DictionartDialog>("Prefab/DictionartDialog");
    if (!dictionary) return;
    const EnglishTranslation::Entry* entry = Global::dictEnglishTranslation().Find(*word);
    if (entry && !entry->empty())
        dictionary->Show(*entry);
    else
        dictionary->ShowWaitingNet(*word);
}

void BonusWordDialog::ClickClose(MButton*) {
    if (closing_) return;
    closing_ = true;
    Close();
}

void BonusWordDialog::_GetReward(int count) {
    // The gold, the count it pays for and the first-claim flag are saved together: a game that
    // dies in between must neither pay the same words twice nor lose them.
    int shownGold = 0;
    const int requirement = nRequirementCount;
    engine::PlayerPrefs::RunInTransaction([&] {
        if (!Global::bFirstClaimBonusWord()) StorageMgr::SetBool("bFirstClaimBonusWord", true);
        // Stored at once; the counter catches up coin by coin.
        shownGold = Global::pProp().ModifyMoney(count, false);
        Global::pProp().ModifyBonusWord(-requirement);
    });
    Global::bFirstClaimBonusWord() = true;
    PlaySound("get_reward");
    FlyCoins(count, shownGold);
}

void BonusWordDialog::FlyCoins(int count, int shownGold) {
    const int num = std::clamp(count / 20, 1, 10);
    const int one = count / num;

    engine::Node* top = TweenMgr::TopRoot();
    GameBase* game = Global::pMain().Get();
    MenuControl* menu = game ? game->pMenuCtrl.Get() : nullptr;
    engine::Node* money = menu ? menu->tfMoney.Get() : nullptr;
    engine::Node* target = money ? money->Find("Image") : nullptr;
    if (!target) target = money;
    engine::Node* source = tfRoot ? tfRoot->Find("ButtonClaim/Image") : nullptr;
    auto coin = LoadMgr::LoadAtlasSprite("UI/GameUI", "gold");
    if (!top || !target || !source || !coin) {
        // Nowhere to fly: the counters show the stored gold at once.
        Global::pProp().ModifyShowByID(PropID::Money);
        return;
    }

    const engine::Vec2 start = top->InverseTransformPoint(source->WorldPosition().XY());
    const engine::Vec2 end = top->InverseTransformPoint(target->WorldPosition().XY());
    const engine::Vec3 p1{start.x, start.y, 0};
    const engine::Vec3 p3{end.x, end.y, 0};
    const engine::Vec3 p2{start.x + (end.x - start.x) * 0.5f, end.y, 0};

    // The flyer copies the template at once; the template itself is not needed afterwards.
    engine::Node* cell = top->AddChild("gold");
    auto* image = cell->AddComponent<engine::Image>();
    image->sprite = coin;
    image->raycastTarget = false;
    cell->SetSize({static_cast<float>(coin->width), static_cast<float>(coin->height)});
    cell->SetLocalScale({0.5f, 0.5f, 1});
    cell->SetActive(false);

    struct Landing {
        int shown;
        int landed = 0;
    };
    auto landing = std::make_shared<Landing>(Landing{shownGold});
    TweenMgr::BezierFlyerH(cell, p1, p2, p3, num, {-200, 200}, 1.5f, [landing, num, one] {
        PropMng::ModifyShowByID(PropID::Money, &landing->shown, one);
        // The last coin shows the true amount, remainder of the split included.
        if (++landing->landed == num) Global::pProp().ModifyShowByID(PropID::Money);
    });
    engine::Node::Destroy(cell);
}
