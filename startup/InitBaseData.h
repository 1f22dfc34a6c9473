#pragma once

#include <optional>

#include "config/ContentError.h"
#include "engine/core/Component.h"

// Loads every content file into the game context's ContentSet when it is created, restores the
// saved progress, and when it starts works out the first-day flags and sends the start-up
// events. Content is part of the game: the first file that is missing or malformed stops
// start-up, and its error (file and JSON path) is kept in the context for the caller to report.
// The translation table, which nothing before the map needs, is decoded on start-up's worker
// thread (StartUpWorker) while the loading screen runs: FinishContent waits for it and checks it, and
// the loading screen does not hand over to the map until it has.
class InitBaseData : public engine::ComponentOf<InitBaseData> {
public:
    // The first content error of this game context, if loading failed.
    static const std::optional<ContentError>& LoadError();
    // Loads every file, the translation file's decoding left running; false (with LoadError
    // set) at the first one that fails.
    static bool LoadContent();
    // Waits for the translation table, checks it (and that every target word has an entry) and
    // puts it into the content; false (with LoadError set, and logged) when it fails or loading
    // failed before. Answers at once when there is nothing left to wait for.
    static bool FinishContent();
    static void RestoreSavedState();
    static void ComputeFirstDay();

protected:
    void Awake() override;
    void Start() override;
};
