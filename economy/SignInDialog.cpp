/*
 * Shows the row of daily boxes, lets the player open today's and hands the reward over to a
 * RewardDialog. Show sets each box by its place relative to the sign-in count and drops the dialog
 * in; StartToday then makes today's box bounce and accept a press. ClickReceive plays the opening,
 * and Claimed closes this dialog and opens the reward one, where the claim is finally made.
 * nCurIndex, tra, pos and scale carry today's box between these steps, while bClaiming_ and
 * bClosing_ keep a step from running twice.
 */
#include "economy/SignInDialog.h"

#include "config/RewardString.h"
#include "economy/RewardDialog.h"
#include "economy/SignInMng.h"
#include "engine/anim/TrackEntry.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/Lang.h"
#include "foundation/LoadMgr.h"
#include "foundation/StorageMgr.h"
#include "services/AnalyticsEvents.h"
#include "startup/Global.h"
#include "widgets/MButton.h"

void SignInDialog::RemapRefs(const engine::RefMap& map) {
    DialogBase::RemapRefs(map);
    for (auto& item : items) map.Remap(item);
    map.Remap(tra);
    map.Remap(guide);
}

void SignInDialog::OnDestroy() {
    // The bounce repeats without end, so it has to be stopped along with the dialog.
    seq.Kill();
}

void SignInDialog::Show() {
    // With a count of 2, boxes 0 and 1 show as opened with their goods, box 2 is today's and the
    // rest stay shut.
    const int num = Global::pSignIn().Num();
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        engine::SkeletonAnimation* box = items[i].Get();
        if (!box) continue;
        if (i < num) {
            box->SetAnimation(0, "idel2", true);
            SetItemData(i);
        } else if (i == num) {
            // Only remembered here; its animation and its listener wait for StartToday, so it
            // cannot be pressed during the drop.
            nCurIndex = i;
        } else {
            box->SetAnimation(0, "idel1", true);
        }
    }
    ShowMask();
    engine::Handle<SignInDialog> self(this);
    if (engine::Node* root = tfRoot.Get()) {
        root->SetLocalPosition({0, kDropHeight, 0});
        engine::Tweens::LocalMove(root, {0, 0, 0}, 0.3f).OnComplete([self] {
            if (SignInDialog* dialog = self.Get()) dialog->StartToday();
        });
    } else {
        StartToday();
    }
    AnalyticsEvents::StartLogin(Global::bFirstLogin(), Global::bFirstDay());
}

void SignInDialog::StartToday() {
    if (nCurIndex < 0 || nCurIndex >= static_cast<int>(items.size())) return;
    engine::SkeletonAnimation* box = items[nCurIndex].Get();
    if (!box) return;
    engine::Node* node = box->GetNode();
    tra = node;
    if (auto* button = node->GetComponent<MButton>()) {
        engine::Handle<SignInDialog> self(this);
        button->onClick.AddListener([self](MButton* b) {
            if (self) self->ClickReceive(b);
        });
    }
    // Taken before the bounce starts, because ClickReceive may stop it halfway and needs the
    // resting values to put the box back.
    pos = node->LocalPosition();
    scale = node->LocalScale();
    box->SetAnimation(0, "idel3", true);
    seq = engine::Tweens::NewSequence();
    // One round lasts 0.6 seconds: the push runs to 0.4, the stretch from 0.1 to 0.4, then comes a
    // pause of 0.2.
    seq.Append(engine::Tweens::PunchPosition(node, {0, 15, 0}, 0.4f, 3, 0.5f))
        .Insert(0.1f, engine::Tweens::PunchScale(node, {0.1f, 0, 0}, 0.3f, 3, 0.5f))
        .AppendInterval(0.2f)
        .SetLoops(-1)
        .SetTarget(node);
    ShowGuide(node);
}

void SignInDialog::ShowGuide(engine::Node* today) {
    engine::Node* tip = guide.Get();
    // The key is saved when a box is pressed, not when the guide is shown, so a player who leaves
    // without claiming sees it again.
    if (!tip || StorageMgr::GetBool(kGuideKey, false)) return;
    tip->SetActive(true);
    if (engine::Node* line = tip->Find("Text"))
        if (auto* text = line->GetComponent<engine::Text>()) text->SetText(Lang::Get(kGuideLang));
    if (engine::Node* hand = tip->Find("Hand")) {
        // The finger tip (the picture's top left) on the box's centre, nodding at it.
        const engine::Vec3 at = today->LocalPosition();
        // For a box at (100, 200) the hand swings between (145, 145) and (135, 155).
        hand->SetLocalPosition({at.x + 45, at.y - 55, 0});
        engine::Tweens::LocalMove(hand, {at.x + 35, at.y - 45, 0}, 0.4f)
            .SetEase(engine::Ease::InOutQuad)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
}

// Turns box `i` into its opened look and fills in picture and amount. It returns the goods node
// even when no reward is known for that day, so the caller can still animate it; null means there
// is no such box or node.
engine::Node* SignInDialog::SetItemData(int i) {
    if (i < 0 || i >= static_cast<int>(items.size()) || !items[i]) return nullptr;
    engine::Node* ico = items[i]->GetNode()->Find("ImageIco");
    if (!ico) return nullptr;
    ico->SetActive(true);
    if (engine::Node* shut = items[i]->GetNode()->Find("Closed")) shut->SetActive(false);
    const auto good = Global::pSignIn().RewardOf(i);
    if (!good) return ico;
    if (engine::Node* picture = ico->Find("Image"))
        if (auto* image = picture->GetComponent<engine::Image>()) {
            image->SetSprite(LoadMgr::LoadAtlasSprite("UI/GameUI", "prop" + std::to_string(good->nPropID)));
            image->SetNativeSize();
        }
    if (engine::Node* label = ico->Find("Text"))
        if (auto* text = label->GetComponent<engine::Text>())
            text->SetText("+" + std::to_string(good->nAmount));
    return ico;
}

void SignInDialog::ClickReceive(MButton* btn) {
    if (bClaiming_ || bClosing_) return;
    bClaiming_ = true;
    if (btn) btn->SetInteractable(false);
    if (engine::Node* tip = guide.Get(); tip && tip->ActiveSelf()) {
        tip->SetActive(false);
        StorageMgr::SetBool(kGuideKey, true);
    }
    // Stopped before the box is put back, or the next step of the bounce would move it again.
    seq.Kill();
    engine::Node* today = tra.Get();
    if (today) {
        today->SetLocalPosition(pos);
        today->SetLocalScale(scale);
    }
    if (engine::Node* ico = SetItemData(nCurIndex)) {
        // Starts from nothing so the goods grow out of the box over 0.7 seconds.
        ico->SetLocalScale({0, 0, 1});
        engine::Tweens::Scale(ico, 1.0f, 0.7f);
    }
    engine::SkeletonAnimation* box =
        nCurIndex < static_cast<int>(items.size()) ? items[nCurIndex].Get() : nullptr;
    auto entry = box ? box->SetAnimation(0, "open", false) : nullptr;
    // Without a running animation no completion would ever arrive, so the claim goes on directly.
    if (!entry) {
        Claimed();
        return;
    }
    engine::Handle<SignInDialog> self(this);
    entry->onComplete = [self](engine::TrackEntry&) {
        if (SignInDialog* dialog = self.Get()) dialog->Claimed();
    };
}

void SignInDialog::Claimed() {
    if (nCurIndex < static_cast<int>(items.size()))
        if (engine::SkeletonAnimation* box = items[nCurIndex].Get()) box->SetAnimation(0, "idel2", true);
    ClickClose(nullptr);
    SignInMng& signIn = Global::pSignIn();
    const auto good = signIn.RewardOf(signIn.Num());
    // With no reward or no dialog to show, the callback runs at once so that whoever waits for it
    // can go on.
    RewardDialog* dialog = good ? Global::CreateRewardDialog() : nullptr;
    if (!dialog) {
        if (closeCallback) closeCallback();
        return;
    }
    // This call sets a _get_reward that adds the good directly, so the replacement below must come
    // after it.
    dialog->Show(std::string(RewardString::GoodName(good->nPropID)), good->nAmount,
                 SDKADV::REWARD_PLACE::AdSignIn);
    // The claim, the next box and today's stamp are saved together when the player claims;
    // a kill before that leaves today's reward due.
    dialog->_get_reward = [](int multiple) { Global::pSignIn().Claim(multiple); };
    dialog->func_callback_sure = [](bool doubled) {
        // The reward dialog calls this after _get_reward, so Num() is read after Claim has run.
        AnalyticsEvents::DailyReward(doubled, Global::pSignIn().Num());
    };
    // Handed on instead of called, so it runs when the reward dialog closes.
    dialog->func_callback_close = closeCallback;
}

// Does not run closeCallback itself; Claimed and ClickLater each decide when that happens.
void SignInDialog::ClickClose(MButton*) {
    if (bClosing_) return;
    bClosing_ = true;
    seq.Kill();
    HideMask();
    engine::Node* root = tfRoot.Get();
    engine::Handle<engine::Node> self(GetNode());
    if (!root) {
        engine::Node::Destroy(GetNode());
        return;
    }
    engine::Tweens::LocalMove(root, {0, kLiftHeight, 0}, 0.2f).OnComplete([self] {
        if (engine::Node* node = self.Get()) engine::Node::Destroy(node);
    });
}

void SignInDialog::ClickLater(MButton* btn) {
    if (bClaiming_ || bClosing_) return;
    // Copied first, because ClickClose destroys the node directly when there is no root to lift
    // out.
    auto callback = closeCallback;
    ClickClose(btn);
    if (callback) callback();
}
