#pragma once

namespace engine {
class Node;
}

// What the map screen lifts for the tutorial step that teaches its first level: the level
// spot to play and the arrow above it. The map's controller implements it; the tutorials find
// it on their root without depending on the map.
class TutorialsMapTargets {
public:
    virtual ~TutorialsMapTargets() = default;
    virtual engine::Node* TutorialsLevelSpot() const = 0;
    virtual engine::Node* TutorialsArrow() const = 0;
};
