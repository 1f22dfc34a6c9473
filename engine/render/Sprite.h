#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

// Nine-slice borders in pixels of the sprite.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
};

// A named region of a texture: a single picture or one entry of an atlas.
struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    // Region in texture pixels, origin at the texture's top-left.
    int x = 0, y = 0, width = 0, height = 0;
    SpriteBorder border;

    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture, std::string name);
};

}  // namespace engine
