#pragma once

#include <cstdint>

struct SDL_Renderer;

namespace engine {

// Which SDL renderers are alive. SDL frees every texture of a renderer together with it, so
// anything that caches an SDL_Texture remembers the serial of its renderer and touches the
// texture only while that renderer is still the live one at that address.
class RendererRegistry {
public:
    // Returns the renderer's serial (a fresh one for a renderer not seen before).
    static uint64_t Register(SDL_Renderer* renderer);
    // Call before SDL_DestroyRenderer.
    static void Unregister(SDL_Renderer* renderer);
    // The live serial of `renderer`, or 0 when it is not registered.
    static uint64_t Serial(SDL_Renderer* renderer);
    static bool IsLive(SDL_Renderer* renderer, uint64_t serial) {
        return renderer && serial != 0 && Serial(renderer) == serial;
    }
};

}  // namespace engine
