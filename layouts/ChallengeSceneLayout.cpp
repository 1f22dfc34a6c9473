/*
 * Builds the challenge's level screen by filling the three hooks of GameSceneLayout::ScreenKind
 * and leaving the rest to BuildScreen. The controller goes into the panel's hook and the panel's
 * info into the board's, so controller and panel point at each other and the board at the panel.
 */
#include "layouts/ChallengeSceneLayout.h"

#include "challenge/ChallengeBallControl.h"
#include "challenge/ChallengeInfoControl.h"
#include "challenge/ChallengeMain.h"
#include "engine/resources/Templates.h"
#include "layouts/GameSceneLayout.h"
#include "layouts/LayoutKit.h"

namespace {

using P = LayoutKit::Palette;

InfoBase* BuildPanel(engine::Node* scene, GameBase* game) {
    engine::Node* node = GameSceneLayout::PanelNode(scene);
    auto* info = node->AddComponent<ChallengeInfoControl>();
    GameSceneLayout::FillPanel(node, info);
    // The unchecked cast holds because addController below creates a ChallengeMain; change both
    // together.
    auto* challenge = static_cast<ChallengeMain*>(game);
    challenge->pInfoCtrl = info;
    info->pMainCtrl = challenge;
    LayoutKit::Label(node, "Caption", "Balls to remove", 30, P::kInk, {600, 44}, {0, 70});
    // The counter the found words' balls fly into.
    info->textLevel = LayoutKit::Label(node, "Level", "0/0", 96, P::kInk, {400, 120}, {0, -30});
    info->textLevel->SetBold(true);
    return info;
}

std::shared_ptr<engine::Node> Build() {
    GameSceneLayout::ScreenKind kind;
    kind.addController = [](engine::Node* root) -> GameBase* { return root->AddComponent<ChallengeMain>(); };
    kind.buildPanel = BuildPanel;
    kind.addBoard = [](engine::Node* node, InfoBase* info) -> BallBase* {
        auto* board = node->AddComponent<ChallengeBallControl>();
        // Relies on BuildPanel having returned a ChallengeInfoControl.
        board->pInfoCtrl = static_cast<ChallengeInfoControl*>(info);
        return board;
    };
    return GameSceneLayout::BuildScreen(ChallengeMain::kScene, kind);
}

}  // namespace

void ChallengeSceneLayout::Register() {
    engine::Templates::Register(ChallengeMain::kScene, Build);
}
