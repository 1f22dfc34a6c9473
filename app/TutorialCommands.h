#pragma once

class Driver;

// The driver's command for the tutorials of the screen on show:
//
//   {"cmd":"tutorial"}
//     answers {"playing": bool, "step": <index>, "type": "<step type>", "hint": "<text shown>"
//     or null, "target": {"path", "x", "y"} or null, "condition": "<name>" or null}: what the
//     current step waits to be touched (the lifted element, or the dim layer for a step that
//     goes on with a tap on it) and the condition it waits for.
class TutorialCommands {
public:
    static void Register(Driver& driver);
};
