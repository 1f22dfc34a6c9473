#pragma once

// "ChallengeScene": the level screen with the challenge's controller, its counter panel (the
// balls removed against the difficulty's target) and its word-by-word board; no tutorials.
class ChallengeSceneLayout {
public:
    static void Register();
};
