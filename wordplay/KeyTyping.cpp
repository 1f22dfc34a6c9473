/*
 * Turns key presses into clicks on balls. A letter or Enter takes a snapshot of the board, has
 * KeySpeller plan a selection over it and clicks from the present selection to the planned one,
 * while Backspace and Escape click a selected ball directly. After a change the component records
 * the selection it left and the text that goes with it. Each key handler, and every Update, first
 * compares that record with the board, so text typed over an outdated selection is never extended.
 */
#include "wordplay/KeyTyping.h"

#include "engine/core/Node.h"
#include "engine/input/EventSystem.h"
#include "startup/Global.h"
#include "wordplay/BallBase.h"
#include "wordplay/GameBase.h"
#include "wordplay/ItemBall.h"

namespace {

constexpr const char* kHint =
    "Type letters  \xC2\xB7  Backspace undoes  \xC2\xB7  Esc clears  \xC2\xB7  Enter ends a word";

// Keys type upper case; content is upper case too, but a board of lower-case balls plays alike.
std::string Upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// A null ball counts as a click that did not land, which makes Apply stop.
bool Click(ItemBall* ball) {
    return ball && engine::EventSystem::Instance().ClickNode(ball->GetNode());
}

std::string Spell(const std::vector<engine::Handle<ItemBall>>& balls) {
    std::string text;
    for (auto& h : balls)
        if (ItemBall* b = h.Get()) text += b->Letter();
    return Upper(std::move(text));
}

// Order matters: the same balls tapped in another order count as a changed selection.
bool Same(const std::vector<engine::Handle<ItemBall>>& a, const std::vector<engine::Handle<ItemBall>>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].Get() != b[i].Get()) return false;
    return true;
}

}  // namespace

void KeyTyping::RemapRefs(const engine::RefMap& map) {
    map.Remap(pBoard);
    map.Remap(tfBtnMenu);
    map.Remap(textHint);
}

void KeyTyping::OnEnable() {
    // The listener holds a handle, so a key that arrives after the component is gone is reported
    // as not handled.
    engine::Handle<KeyTyping> self(this);
    listener_ = engine::Keyboard::Instance().AddListener(kPriority, [self](const engine::KeyEvent& e) {
        KeyTyping* typing = self.Get();
        return typing && typing->HandleKey(e);
    });
}

void KeyTyping::OnDisable() {
    engine::Keyboard::Instance().RemoveListener(listener_);
    listener_ = 0;
}

BallBase* KeyTyping::Board() const {
    if (BallBase* board = pBoard.Get()) return board;
    GameBase* game = Global::pMain().Get();
    return game ? game->pBallCtrl.Get() : nullptr;
}

bool KeyTyping::HandleKey(const engine::KeyEvent& event) {
    // Backspace and Escape use the board pointer without a test of their own and rely on this one.
    if (!Board()) return false;
    if (char letter = event.Letter()) return TypeLetter(letter);
    switch (event.key) {
        case SDLK_BACKSPACE:
            return Backspace();
        case SDLK_ESCAPE:
            return Escape();
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Enter();
        default:
            return false;
    }
}

KeySpeller::Board KeyTyping::Snapshot(std::vector<engine::Handle<ItemBall>>& balls) const {
    KeySpeller::Board view;
    balls.clear();
    BallBase* board = Board();
    if (!board) return view;
    view.maxMissBalls = BallBase::kMaxMissBalls;
    for (const std::string& word : board->ltResidueWords) view.targets.push_back(Upper(word));
    for (auto& h : board->ltItem) {
        ItemBall* ball = h.Get();
        engine::Button* button = ball ? ball->GetButton() : nullptr;
        // A found word's balls wait for the panel and take no taps.
        if (!ball || !button || !button->IsInteractable()) continue;
        // Both lists grow together, so index i means the same ball in each. A plan is valid only
        // with the `balls` filled by the same snapshot.
        balls.emplace_back(ball);
        view.balls.push_back(Upper(ball->Letter()));
    }
    // The outer loop follows the taps, which keeps tap order: with balls T, A, R and A then T
    // tapped, the selection is {1, 0}.
    for (auto& selected : board->ltSelect)
        for (size_t i = 0; i < balls.size(); ++i)
            if (balls[i].Get() == selected.Get()) view.selection.push_back(static_cast<int>(i));
    return view;
}

void KeyTyping::Remember() {
    BallBase* board = Board();
    applied_ = board ? board->ltSelect : std::vector<engine::Handle<ItemBall>>{};
    // The text is rebuilt from the board, not appended to: a selected "RE" with "T" pending gives
    // "RET", and a selection emptied by a found word gives just the pending letters.
    typed_ = Spell(applied_) + pending_;
    RefreshHint();
}

void KeyTyping::Resync() {
    BallBase* board = Board();
    if (!board || Same(board->ltSelect, applied_)) return;
    // Pending letters were planned as a continuation of the old selection, so they go with it.
    pending_.clear();
    Remember();
}

// Keeps the common start of both selections and clicks only the rest. From balls 2, 5, 7 to 2, 4
// it clicks 5, which drops 5 and 7, and then 4.
bool KeyTyping::Apply(const KeySpeller::Plan& plan, const std::vector<engine::Handle<ItemBall>>& balls) {
    BallBase* board = Board();
    if (!board) return false;
    std::vector<engine::Handle<ItemBall>> want;
    for (int i : plan.balls) want.push_back(balls[static_cast<size_t>(i)]);
    // A copy, because the clicks below change the board's own list.
    const std::vector<engine::Handle<ItemBall>> have = board->ltSelect;
    size_t same = 0;
    while (same < have.size() && same < want.size() && have[same].Get() == want[same].Get()) ++same;
    bool landed = true;
    // A tap on a selected ball drops it and every ball after it.
    if (same < have.size()) landed = Click(have[same].Get()) && board->ltSelect.size() == same;
    for (size_t i = same; landed && i < want.size(); ++i) {
        landed = Click(want[i].Get());
        // A found word (or a dropped selection) empties the selection: nothing more to add.
        if (board->ltSelect.empty() || board->ltSelect.back().Get() != want[i].Get()) {
            // An emptied selection is a success only after the last planned ball; any earlier, the
            // rest of the plan no longer fits the board.
            landed = landed && i + 1 == want.size();
            break;
        }
    }
    pending_ = landed ? plan.pending : std::string();
    Remember();
    return landed;
}

bool KeyTyping::TypeLetter(char letter) {
    Resync();
    std::vector<engine::Handle<ItemBall>> balls;
    KeySpeller::Board view = Snapshot(balls);
    // The whole text is planned again, so earlier letters may move to other balls.
    auto plan = KeySpeller::Choose(view, typed_ + letter);
    if ((!plan || plan->kind == KeySpeller::Kind::Free) && !typed_.empty()) {
        // The letter continues no word: what was typed before may be one ("A", "T" held for
        // an "ATHE" that did not come). Take it, then start again with this letter.
        auto done = KeySpeller::Commit(view, typed_);
        if (done && done->kind == KeySpeller::Kind::Completes) {
            Apply(*done, balls);
            // Taking the word changed the board, so the old indices must not be used for the next
            // plan.
            view = Snapshot(balls);
            plan = KeySpeller::Choose(view, std::string(1, letter));
        }
    }
    // A letter no ball offers changes nothing.
    if (plan) Apply(*plan, balls);
    return true;
}

bool KeyTyping::Backspace() {
    Resync();
    BallBase* board = Board();
    if (!pending_.empty()) {
        // All pending letters go at once and the selection stays.
        pending_.clear();
    } else if (!board->ltSelect.empty()) {
        Click(board->ltSelect.back().Get());
    }
    Remember();
    return true;
}

bool KeyTyping::Escape() {
    Resync();
    BallBase* board = Board();
    // Pending letters alone also count as something to clear, so the menu stays shut for them.
    if (typed_.empty() && board->ltSelect.empty()) {
        if (engine::Node* menu = tfBtnMenu.Get()) engine::EventSystem::Instance().ClickNode(menu);
        return true;
    }
    pending_.clear();
    // A click on the first selected ball drops every ball after it too.
    if (!board->ltSelect.empty()) Click(board->ltSelect.front().Get());
    Remember();
    return true;
}

bool KeyTyping::Enter() {
    Resync();
    if (typed_.empty()) return true;
    std::vector<engine::Handle<ItemBall>> balls;
    KeySpeller::Board view = Snapshot(balls);
    // Commit leaves nothing pending. If no balls spell the text, only the pending letters are
    // dropped and the selected balls stay.
    if (auto plan = KeySpeller::Commit(view, typed_)) {
        Apply(*plan, balls);
    } else {
        pending_.clear();
        Remember();
    }
    return true;
}

void KeyTyping::Update() {
    // A tap, a found word or a dropped selection changes the board under the typed text.
    Resync();
    if (engine::Text* hint = textHint.Get();
        hint && !hint->GetNode()->ActiveSelf() && engine::Keyboard::Instance().DeviceUsed()) {
        // The node must be active first, since RefreshHint does nothing for an inactive one.
        hint->GetNode()->SetActive(true);
        RefreshHint();
    }
}

void KeyTyping::RefreshHint() {
    engine::Text* hint = textHint.Get();
    if (!hint || !hint->GetNode()->ActiveSelf()) return;
    std::string line =
        pending_.empty()
            ? std::string(kHint)
            : "\xE2\x80\x9C" + typed_ +
                  "\xE2\x80\x9D  \xC2\xB7  the next letter decides  \xC2\xB7  Backspace drops it";
    if (line == shownHint_) return;
    shownHint_ = line;
    hint->SetText(line);
}
