#pragma once

class Driver;

// Driver commands that read the level's board and play it as a finger would, for tests,
// reviews and galleries:
//
//   {"cmd":"board"}
//     Answers the target words still to find and every ball on the board: its path, its
//     "text", its tap position "x" and "y", whether it is "selected" and whether a ball hint
//     has marked it ("hint").
//   {"cmd":"spell","balls":N,"miss":true}
//     Taps, at their positions on screen, the balls of the first remaining target word the
//     board can spell, carrying on a selection that starts one (only the first N balls with
//     "balls"); with "miss", four balls that start no remaining word instead. Answers the
//     word, the balls tapped and what took each tap.
//   {"cmd":"tapText","text":"..."}
//     Taps the middle of the first active label showing exactly that text.
//   {"cmd":"tapName","name":"BtnClose"}
//     Taps the middle of the topmost active node of that name (the last one drawn), say the
//     close button of the dialog on top. Answers its path and what took the tap.
class PlayCommands {
public:
    static void Register(Driver& driver);
};
