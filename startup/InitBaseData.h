#pragma once

#include <optional>

#include "config/ContentError.h"
#include "engine/core/Component.h"

// Loads every content file into the game context's ContentSet when it is created, restores the
// saved progress, and when it starts works out the first-day flags and sends the start-up
// events. Content is part of the game: the first file that is missing or malformed stops
// start-up, and its error (file and JSON path) is kept in the context for the caller to report.
class InitBaseData : public engine::ComponentOf<InitBaseData> {
public:
    // The first content error of this game context, if loading failed.
    static const std::optional<ContentError>& LoadError();
    // Loads every file; false (with LoadError set) at the first one that fails.
    static bool LoadContent();
    static void RestoreSavedState();
    static void ComputeFirstDay();

protected:
    void Awake() override;
    void Start() override;
};
