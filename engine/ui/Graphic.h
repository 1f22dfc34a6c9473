#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UIMesh.h"

namespace engine {

// Base of everything the renderer draws on the canvas. A graphic with raycastTarget is what
// the event system hits; the topmost one under the pointer (last in drawing order) wins.
class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;

    // Whether the point (in this node's local space) hits the graphic; the rectangle by default.
    virtual bool HitTestLocal(Vec2 local) const;
    // A graphic with a shape of its own (a frame with a hole, say) fills `mesh` and returns
    // true; false (the default) draws it the usual way for its kind.
    virtual bool PopulateMesh(UIMesh& /*mesh*/) const { return false; }
    // Bumped whenever what the graphic shows changes, so cached renderings can be reused.
    uint64_t Version() const { return version_; }
    void MarkDirty() { ++version_; }

protected:
    Graphic() = default;
    Graphic(const Graphic& other) = default;

private:
    uint64_t version_ = 1;
};

}  // namespace engine
