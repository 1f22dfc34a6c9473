/*
 * Runs the board of letter balls: it drops them in, tracks the tapped selection and checks it
 * against the level's words. Init clears the old board and queues one timed drop per letter; each
 * ball's button leads back to ClickItemBall, which changes the selection and calls CheckWord. A
 * match leaves ltResidueWords and its balls leave ltItem at once, while the panel receives them
 * after a short hold. Delayed work goes through handles, because the board or a ball may be gone
 * by then. Describe, FindBallBy and FastestBallSpeed only read this state.
 */
#include "wordplay/BallBase.h"

#include <algorithm>
#include <memory>

#include "engine/core/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "foundation/AudioMgr.h"
#include "foundation/DispatcherMgr.h"
#include "foundation/LoadMgr.h"
#include "foundation/MMath.h"
#include "foundation/SceneMgr.h"
#include "foundation/TweenMgr.h"
#include "startup/Global.h"
#include "wordplay/BonusWordsControl.h"
#include "wordplay/GameBase.h"
#include "wordplay/LevelMenu.h"

namespace {

// Does nothing when there is no audio manager.
void PlaySound(std::string_view name) {
    if (AudioMgr* audio = AudioMgr::I()) audio->PlaySound(name);
}

// A found word waiting for its hand-over to the panel.
struct FoundWord {
    std::string word;
    std::vector<engine::Handle<ItemBall>> balls;
};

}  // namespace

// Only the two references are copied. The balls, the selection and the pending drops belong to the
// original board, so a copy does not take them over.
BallBase::BallBase(const BallBase& other)
    : engine::Component(other), pCellBall(other.pCellBall), pLetterCtrl(other.pLetterCtrl) {}

void BallBase::RemapRefs(const engine::RefMap& map) {
    map.Remap(pCellBall);
    map.Remap(pLetterCtrl);
}

// Stops the drops still queued for this board.
void BallBase::OnDestroy() {
    spawnSequence_.Kill();
}

// Without a current level the board is left cleared and nothing is queued.
void BallBase::Init() {
    ClearData();
    const LevelData* level = Global::pCurLevel();
    if (!level) return;
    // Drops spread over 40% of the width to either side: a width of 1000 gives x from -400 to 400.
    const int locx = static_cast<int>(SceneMgr::width() * 0.4f);
    const bool purple = Global::nCurLevel() < kPurpleLevels;
    engine::Handle<BallBase> self(this);
    engine::Sequence sequence = engine::Tweens::NewSequence();
    // The level records outlive the board, so the callbacks point at them directly.
    for (const auto& entry : level->details) {
        for (const LetterData& letter : entry.second) {
            const LetterData* record = &letter;
            // Intervals and callbacks are chained, so the third ball drops after three intervals.
            sequence.AppendInterval(kSpawnInterval).AppendCallback([self, record, locx, purple] {
                if (BallBase* board = self.Get()) board->AddBallOne(record->cr, record->size, locx, purple);
            });
        }
    }
    sequence.SetTarget(this);
    // Kept so that ClearData and OnDestroy can stop the drops midway.
    spawnSequence_ = sequence;
}

void BallBase::ClearData() {
    // Balls still to drop belong to the board being cleared.
    spawnSequence_.Kill();
    ltSelect.clear();
    for (auto& ball : ltItem)
        if (ItemBall* b = ball.Get()) engine::Node::Destroy(b->GetNode());
    ltItem.clear();
    // A copy, because CheckWord erases found words from it and the level's own list must stay
    // whole for the next Init.
    ltResidueWords = Global::pCurLevel() ? Global::pCurLevel()->words : std::vector<std::string>{};
}

// Clones the template ball under this node and returns the clone, or null when there is no
// template.
ItemBall* BallBase::AddBallOne(const std::string& letter, int size, int locx, bool b_purple_ball) {
    ItemBall* cell = pCellBall.Get();
    if (!cell) return nullptr;
    engine::Node* node = engine::Node::Instantiate(*cell->GetNode(), GetNode(), false);
    // A name of its own, so each ball has a path of its own (the driver taps by path).
    node->SetName("Ball" + std::to_string(++nBallSerial));
    ItemBall* ball = node->GetComponent<ItemBall>();
    if (engine::Node* look = node->Find("ImgSelect"))
        if (auto* image = look->GetComponent<engine::Image>())
            image->SetSprite(
                LoadMgr::LoadAtlasSprite("UI/GameUI", b_purple_ball ? "purple-ball" : "green-ball"));
    ball->Init(letter, size);
    if (engine::Button* button = ball->GetButton()) {
        engine::Handle<BallBase> self(this);
        engine::Handle<ItemBall> target(ball);
        button->onClick.AddListener([self, target] {
            BallBase* board = self.Get();
            ItemBall* b = target.Get();
            if (board && b) board->ClickItemBall(b);
        });
    }
    ltItem.emplace_back(ball);
    // Starts 200 units above half the screen height: at a height of 1000, y is 700. The ball is
    // activated only after its letter, look and place are set.
    node->SetLocalPosition({static_cast<float>(MMath::Random(-locx, locx)), SceneMgr::height() * 0.5f + 200,
                            node->LocalPosition().z});
    node->SetActive(true);
    return ball;
}

// Gives the ball's place in tapping order, or -1 when it is not selected.
int BallBase::SelectIndexOf(const ItemBall* ball) const {
    for (size_t i = 0; i < ltSelect.size(); ++i)
        if (ltSelect[i].Get() == ball) return static_cast<int>(i);
    return -1;
}

void BallBase::ClickItemBall(ItemBall* ball) {
    if (!ball) return;
    engine::Handle<ItemBall> keep(ball);
    DispatcherMgr::Emit("TutorialsTouchBall");
    DispatcherMgr::Emit("StopHintWord");
    DispatcherMgr::Emit("TutorialsEqualCondition", "TouchLetterBall_" + ball->Letter());
    // A handler above may have taken the ball away.
    if (!keep) return;
    const int index = SelectIndexOf(ball);
    if (index < 0) {
        AddSelect(ball);
        // The ball has already been added, so the size counts it.
        PlaySound(static_cast<int>(ltSelect.size()) >= kMaxMissBalls ? "ball_select_max" : "ball_select");
        CheckWord();
        return;
    }
    // The tapped ball and every ball tapped after it drop out.
    PlaySound("ball_select");
    // Runs from the end so that erasing never shifts an index still to be visited. With C, A, T, S
    // selected, a tap on A removes indices 3, 2 and 1 and leaves C. The shorter selection is not
    // checked as a word.
    for (size_t i = ltSelect.size(); i-- > static_cast<size_t>(index);) RemoveSelect(i);
    if (LetterGroupControl* preview = pLetterCtrl.Get()) preview->SetLetter(ltSelect);
}

void BallBase::AddSelect(ItemBall* ball) {
    ball->SetSelect(true);
    ltSelect.emplace_back(ball);
    if (LetterGroupControl* preview = pLetterCtrl.Get()) preview->SetLetter(ltSelect);
}

// Leaves the letter preview alone, so callers refresh it once after their last removal. An entry
// whose ball is gone is still erased.
void BallBase::RemoveSelect(size_t index) {
    if (index >= ltSelect.size()) return;
    if (ItemBall* ball = ltSelect[index].Get()) ball->SetSelect(false);
    ltSelect.erase(ltSelect.begin() + static_cast<std::ptrdiff_t>(index));
}

void BallBase::_ClearSelect() {
    for (size_t i = ltSelect.size(); i-- > 0;) RemoveSelect(i);
    if (LetterGroupControl* preview = pLetterCtrl.Get()) preview->Clear();
}

// Joins the letters in tapping order and looks for an exact match among the remaining words. The
// bonus check comes first and does not affect the result. No match either leaves the selection
// open or clears it after the hold; a match takes the word and its balls off the board.
void BallBase::CheckWord() {
    if (ltSelect.empty()) return;
    sbWordBuff.clear();
    for (auto& ball : ltSelect)
        if (ItemBall* b = ball.Get()) sbWordBuff += b->Letter();
    const std::string word = sbWordBuff;
    CheckBonusWord(word, ltSelect.back().Get());

    engine::Handle<BallBase> self(this);
    auto found = std::find(ltResidueWords.begin(), ltResidueWords.end(), word);
    if (found == ltResidueWords.end()) {
        const int selected = static_cast<int>(ltSelect.size());
        // Short selections stay for the player to go on; a long one, or one that uses every
        // ball left, cannot become a word any more.
        if (selected < kMaxMissBalls && selected < static_cast<int>(ltItem.size())) return;
        TweenMgr::DelayCall(kSelectionHold, [self] {
            if (BallBase* board = self.Get()) board->ClearSelect();
        });
        DispatcherMgr::Emit("AddHintBallCondition");
        return;
    }

    // Removes one entry, so a word listed twice has to be found twice.
    ltResidueWords.erase(found);
    if (ltResidueWords.empty())
        if (GameBase* game = Global::pMain().Get()) game->OnLastWordFound();
    PlaySound("words");
    LevelMenu::CheckOpenTurntable();
    // The selection is emptied right below, so the delayed call needs its own list of the balls;
    // the shared pointer keeps that list alive until then.
    auto handOver = std::make_shared<FoundWord>(FoundWord{word, ltSelect});
    for (size_t i = handOver->balls.size(); i-- > 0;) {
        // The ball keeps its selected look until the panel takes it.
        if (ItemBall* b = handOver->balls[i].Get()) {
            // The ball stays visible during the hold, and must not be tapped into another word.
            if (engine::Button* button = b->GetButton()) button->interactable = false;
            // Out of ltItem, the ball no longer counts as one left on the board, and FindBallBy
            // and Describe pass over it.
            std::erase_if(ltItem, [b](const engine::Handle<ItemBall>& h) { return h.Get() == b; });
            DispatcherMgr::Emit("RemoveLetterBall", b);
        }
        // The loop walks the copied list, so this check covers a selection that a listener of the
        // event above has already shortened.
        if (!ltSelect.empty()) ltSelect.pop_back();
    }
    TweenMgr::DelayCall(kSelectionHold, [self, handOver] {
        BallBase* board = self.Get();
        if (!board) return;
        board->ShowWord(handOver->word, handOver->balls);
        if (LetterGroupControl* preview = board->pLetterCtrl.Get()) preview->Hide();
    });
    DispatcherMgr::Emit("StopHintBallCondition");
}

// Counts a word from the level's storages list and flies a label with it from `ball`, the last one
// tapped, to the counter. If AddWord returns false, no label is shown.
void BallBase::CheckBonusWord(const std::string& word, ItemBall* ball) {
    const LevelData* level = Global::pCurLevel();
    if (!level || !ball) return;
    if (std::find(level->storages.begin(), level->storages.end(), word) == level->storages.end()) return;
    BonusWordsControl* counter = LevelMenu::WordStorage();
    if (!counter || !counter->AddWord(word)) return;

    ItemBall* cell = pCellBall.Get();
    engine::Node* templateText = cell ? cell->GetNode()->Find("Text") : nullptr;
    if (!templateText) return;
    engine::Node* top = SceneMgr::tfTopRoot() ? SceneMgr::tfTopRoot().Get() : TweenMgr::TopRoot();
    engine::Node* label = engine::Node::Instantiate(*templateText, top, false);
    if (auto* text = label->GetComponent<engine::Text>()) {
        text->SetText(word);
        text->SetFontSize(kBonusFlightFontSize);
        text->SetBestFit(false);
        text->SetWrap(false);
    }
    // Its own rectangle, wherever the ball's label was anchored.
    label->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    label->SetSize({kBonusFlightWidth, static_cast<float>(kBonusFlightFontSize) * 1.4f});
    label->SetActive(true);
    // Ball and counter may sit under different parents, so both positions are converted into the
    // top root's space, where the label moves.
    const engine::Vec2 from = top->InverseTransformPoint(ball->GetNode()->WorldPosition().XY());
    const engine::Vec2 to = top->InverseTransformPoint(counter->GetNode()->WorldPosition().XY());
    label->SetLocalPosition({from.x, from.y, 0});
    engine::Handle<engine::Node> flying(label);
    engine::Tweens::LocalMove(label, {to.x, to.y, 0}, 0.5f)
        .SetEase(engine::Ease::InOutQuad)
        .OnComplete([flying] {
            if (engine::Node* n = flying.Get()) engine::Node::Destroy(n);
        })
        // Killed on the way (the level closes): the label goes too.
        .OnKill([flying] {
            if (engine::Node* n = flying.Get()) engine::Node::Destroy(n);
        });
}

// Balls are appended as they drop, so among equal letters the earliest one still on the board is
// returned, selected or not. Null means no such letter is left.
ItemBall* BallBase::FindBallBy(const std::string& s_letter) const {
    for (auto& ball : ltItem)
        if (ItemBall* b = ball.Get(); b && b->Letter() == s_letter) return b;
    return nullptr;
}

BoardDescription BallBase::Describe() const {
    BoardDescription board;
    board.words = ltResidueWords;
    for (auto& handle : ltItem) {
        ItemBall* ball = handle.Get();
        if (!ball) continue;
        engine::Node* node = ball->GetNode();
        // Balls that are gone are skipped, so positions here can differ from those in ltItem: if
        // the second of three is gone, the third gets index 1.
        board.balls.push_back({.ball = ball,
                               .path = node->Path(),
                               .letter = ball->Letter(),
                               .position = node->WorldPosition().XY(),
                               .selected = ball->tfSelect && ball->tfSelect->ActiveSelf(),
                               .hinted = ball->IsHinted()});
    }
    // The selection is written as indices into board.balls, in tapping order; a selected ball
    // missing from that list is left out.
    for (auto& selected : ltSelect)
        for (size_t i = 0; i < board.balls.size(); ++i)
            if (board.balls[i].ball == selected.Get()) board.selection.push_back(i);
    return board;
}

// Returns the greatest velocity length, so (3, 4) counts as 5. The result is 0 when all balls are
// at rest, and also when there are no balls or none has a body.
float BallBase::FastestBallSpeed() const {
    float fastest = 0;
    for (auto& handle : ltItem) {
        ItemBall* ball = handle.Get();
        engine::Rigidbody2D* body = ball ? ball->Rigid.Get() : nullptr;
        if (body) fastest = std::max(fastest, body->Velocity().Length());
    }
    return fastest;
}
