#pragma once

class Driver;

// The driver's "key" command: presses keys through the keyboard's real path.
//   {"cmd":"key","key":"Backspace"}            one key by name ("A", "Return", "Escape", "F11")
//   {"cmd":"key","text":"strip"}               one press per letter
//   {"cmd":"key","keys":["S","T","Return"]}    several, in order
// Each press is followed by one frame, as a real key-down is followed by the next frame. The
// answer lists, per press, whether a listener took it, and what the level has typed so far.
void RegisterKeyCommand(Driver& driver);
