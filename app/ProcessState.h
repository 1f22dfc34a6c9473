#pragma once

// Every piece of process-wide state of the game, back to how a fresh process has it: the
// engine's singletons, the static managers, the services and their sandboxes, Global. For
// tests and fuzz targets, which run many "processes" in one. The fake clock, the random
// seed and the save store are the caller's to set afterwards.
class ProcessState {
public:
    static void ResetForTests();

    ProcessState() = delete;
};
