/*
 * Runs the counter that decides a challenge: the balls of each found word are added to a total,
 * and that total says whether play goes on. Init has to come before the first word, since it
 * zeroes the total and picks the target. ShowWord does the rest in one pass: it counts, starts the
 * flights, schedules the praise, then either asks the board for its next fall or clears it and
 * tells ChallengeMain.
 */
#include "challenge/ChallengeInfoControl.h"

#include <algorithm>

#include "challenge/ChallengeMain.h"
#include "engine/tween/Tweens.h"
#include "foundation/SceneMgr.h"
#include "foundation/TweenMgr.h"
#include "startup/Global.h"
#include "wordplay/BallBase.h"
#include "wordplay/ItemBall.h"

void ChallengeInfoControl::RemapRefs(const engine::RefMap& map) {
    InfoBase::RemapRefs(map);
    map.Remap(pMainCtrl);
}

void ChallengeInfoControl::Init() {
    InfoBase::Init();
    nBallDestroyCount_ = 0;
    // An index outside the table is pulled to its nearest end: with the default table, 5 becomes 2
    // and asks for 12 balls, -1 becomes 0 and asks for 4.
    const int difficulty =
        std::clamp(Global::nChallengeDifficulty(), 0, static_cast<int>(ltDifficulty.size()) - 1);
    nBallMaxCount_ = ltDifficulty[static_cast<size_t>(difficulty)];
    if (engine::Text* counter = textLevel.Get()) counter->GetNode()->SetActive(true);
    UpdateBallDestroyCount();
    ShowInfo();
}

void ChallengeInfoControl::UpdateBallDestroyCount() {
    if (engine::Text* counter = textLevel.Get())
        counter->SetText(std::to_string(nBallDestroyCount_) + "/" + std::to_string(nBallMaxCount_));
}

void ChallengeInfoControl::ShowWord(const std::string&,
                                    const std::vector<engine::Handle<ItemBall>>& selects) {
    // Balls count, not letters: a ball of two letters counts once.
    for (const auto& handle : selects)
        if (handle) ++nBallDestroyCount_;
    UpdateBallDestroyCount();

    engine::Node* top = SceneMgr::tfTopRoot() ? SceneMgr::tfTopRoot().Get() : TweenMgr::TopRoot();
    engine::Text* counter = textLevel.Get();
    const engine::Vec2 target =
        counter ? top->InverseTransformPoint(counter->GetNode()->WorldPosition().XY()) : engine::Vec2{};
    for (const auto& handle : selects) {
        ItemBall* ball = handle.Get();
        if (!ball) continue;
        engine::Node* node = ball->GetNode();
        if (ParticleSystemControl* cell = pCellParticleCtrl.Get()) {
            engine::Node* burst = engine::Node::Instantiate(*cell->GetNode(), top, false);
            const engine::Vec2 at = top->InverseTransformPoint(node->WorldPosition().XY());
            burst->SetLocalPosition({at.x, at.y, 0});
            burst->SetActive(true);
        }
        // Out of the field and its physics, keeping its place on screen.
        if (ball->Rigid) ball->Rigid->SetSimulated(false);
        // The move below works in the top root's local space, as target does, so the ball must be
        // its child before the tween starts.
        node->SetParent(top, true);
        engine::Handle<engine::Node> flying(node);
        engine::Tweens::LocalMove(node, {target.x, target.y, 0}, kFlightTime)
            .OnComplete([flying] {
                if (engine::Node* n = flying.Get()) engine::Node::Destroy(n);
            })
            .OnKill([flying] {
                if (engine::Node* n = flying.Get()) engine::Node::Destroy(n);
            });
        engine::Tweens::Scale(node, engine::Vec3{0.2f, 0.2f, 0}, kFlightTime);
    }

    // Copied before the increment below, so another word found during the delay does not change
    // this one's praise.
    const int praise = std::min(nWordIndex, kMaxPraise);
    engine::Handle<ChallengeInfoControl> self(this);
    TweenMgr::DelayCall(kPraiseDelay, [self, praise] {
        if (ChallengeInfoControl* info = self.Get()) info->AniDestroyBall(praise);
    }).SetTarget(GetNode());
    ++nWordIndex;

    GameBase* game = Global::pMain().Get();
    BallBase* board = game ? game->pBallCtrl.Get() : nullptr;
    // The total may pass the target: with 4 asked, two words of three balls give 3, which plays
    // on, then 6, which wins and shows "6/4".
    if (nBallDestroyCount_ < nBallMaxCount_) {
        if (board) board->FallBall();
        return;
    }
    if (board) board->ClearData();
    if (ChallengeMain* challenge = pMainCtrl.Get()) challenge->OpenChallengeWinDialog();
}
