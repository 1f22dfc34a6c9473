/*
 * Wraps a whole texture as one sprite of its full size; a null texture gives a sprite of zero
 * width and height.
 */
#include "engine/render/Sprite.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, std::string name) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    if (texture) {
        sprite->width = texture->Width();
        sprite->height = texture->Height();
    }
    sprite->texture = std::move(texture);
    return sprite;
}

}  // namespace engine
