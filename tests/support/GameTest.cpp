/*
 * Runs the game's tests on a GameContext with in-memory storage.
 */
#include "tests/support/GameTest.h"

#include "app/GameContext.h"

std::unique_ptr<engine::EngineContext> GameTest::NewContext() {
    return std::make_unique<GameContext>(GameContext::Storage::InMemory);
}
