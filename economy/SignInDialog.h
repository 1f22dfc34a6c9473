#pragma once

#include <functional>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/tween/Sequence.h"
#include "foundation/DialogBase.h"

class MButton;

// The daily sign-in's row of seven boxes: the claimed ones open with their rewards, today's
// bouncing for attention, the later ones shut. Today's box opens on a tap and hands its reward
// to the reward dialog, which can double it for a watched video; the claim is saved there.
class SignInDialog : public engine::ComponentOf<SignInDialog, DialogBase> {
public:
    static constexpr const char* kTemplate = "Prefab/SignInDialog";
    // Where the panel comes down from, and goes up to when it closes.
    static constexpr float kDropHeight = 500;
    static constexpr float kLiftHeight = 1280;
    // Set once the first sign-in has been claimed: its pointing hand is not shown again.
    static constexpr const char* kGuideKey = "TutorialsSignIn";
    static constexpr int kGuideLang = 411;

    // The day boxes in row order; each also carries an MButton and a child "ImageIco" with
    // children "Image" and "Text".
    std::vector<engine::Handle<engine::SkeletonAnimation>> items;
    // Handed on to the reward dialog: runs once the claim is done.
    std::function<void()> closeCallback;
    int nCurIndex = 0;
    engine::Sequence seq;
    engine::Vec3 pos;
    engine::Vec3 scale;
    engine::Handle<engine::Node> tra;
    // The first sign-in's guide: a hand pointing at today's box and its line ("Hand", "Text").
    engine::Handle<engine::Node> guide;

    void Show();
    // Box i shows its reward; returns its "ImageIco" child.
    engine::Node* SetItemData(int i);
    void ClickReceive(MButton* btn);
    void ClickClose(MButton* btn);
    // The close button: the reward stays due, and the screen below goes on.
    void ClickLater(MButton* btn);

    void RemapRefs(const engine::RefMap& map) override;

protected:
    void OnDestroy() override;

private:
    void StartToday();
    // The first sign-in points at today's box.
    void ShowGuide(engine::Node* today);
    void Claimed();

    bool bClaiming_ = false;
    bool bClosing_ = false;
};
