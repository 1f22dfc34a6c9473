#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Node.h"

// Lifts an object under another parent (keeping its place on screen) and puts it back later
// where it was among its siblings; the tutorials lift a highlighted element above their mask.
class SaveTransform {
public:
    engine::Handle<engine::Node> _root;
    int _sibling = 0;
    engine::Handle<engine::Node> _parent;

    SaveTransform() = default;
    SaveTransform(engine::Node* tf, engine::Node* parent);
    void Pop();
};
