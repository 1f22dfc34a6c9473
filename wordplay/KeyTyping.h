#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/input/Keyboard.h"
#include "engine/ui/Text.h"
#include "wordplay/KeySpeller.h"

class BallBase;
class ItemBall;

// Keyboard play on the level screen. Typed letters select balls as the KeySpeller decides;
// Backspace drops the last selected ball (or the pending letters), Esc clears the selection
// or, with nothing selected, opens the level's menu, and Enter finishes what was typed. Every
// change is a click on a ball through the event system, so the board, hints and tutorials see
// exactly what a tap would give them, and a ball covered by something else cannot be typed.
// A mouse tap in between is respected: the typed text restarts from the selection on the board.
//
// Shows the one-line key hint `textHint` once a real keyboard has been used.
class KeyTyping : public engine::ComponentOf<KeyTyping> {
public:
    static constexpr int kPriority = 0;

    // The board being played; the running level's when empty.
    engine::Handle<BallBase> pBoard;
    // The level's menu button (Esc with nothing selected).
    engine::Handle<engine::Node> tfBtnMenu;
    engine::Handle<engine::Text> textHint;

    bool HandleKey(const engine::KeyEvent& event);
    // The letters typed since the selection was last empty, pending ones included.
    const std::string& Typed() const { return typed_; }
    const std::string& Pending() const { return pending_; }

    void RemapRefs(const engine::RefMap& map) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    BallBase* Board() const;
    // The board as the speller sees it: every selectable ball and the selection.
    KeySpeller::Board Snapshot(std::vector<engine::Handle<ItemBall>>& balls) const;
    // A tap elsewhere (or the board itself) changed the selection: the typed text follows it.
    void Resync();
    // Clicks balls until the board's selection is `plan`; false when a click did not land.
    bool Apply(const KeySpeller::Plan& plan, const std::vector<engine::Handle<ItemBall>>& balls);
    void Remember();
    bool TypeLetter(char letter);
    bool Backspace();
    bool Escape();
    bool Enter();
    void RefreshHint();

    int listener_ = 0;
    std::string typed_;
    std::string pending_;
    // The selection as this component last left it.
    std::vector<engine::Handle<ItemBall>> applied_;
    std::string shownHint_;
};
