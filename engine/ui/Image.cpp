/*
 * Sizes the node to its sprite; without either, nothing changes.
 */
#include "engine/ui/Image.h"

#include "engine/core/Node.h"

namespace engine {

void Image::SetNativeSize() {
    if (sprite && GetNode())
        GetNode()->SetSize({static_cast<float>(sprite->width), static_cast<float>(sprite->height)});
}

}  // namespace engine
