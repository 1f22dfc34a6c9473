/*
 * Keeps a process-wide list pairing live SDL renderers with serials, so that a new renderer
 * reusing an old address can be told apart.
 */
#include "engine/render/RendererRegistry.h"

#include <utility>
#include <vector>

namespace engine {
namespace {

struct Registry {
    // Few renderers ever exist at once; a flat list is the simplest lookup.
    std::vector<std::pair<SDL_Renderer*, uint64_t>> live;
    // Starts at 1 because 0 means not registered; numbers are not reused.
    uint64_t next = 1;
};

Registry& State() {
    static Registry registry;
    return registry;
}

}  // namespace

uint64_t RendererRegistry::Register(SDL_Renderer* renderer) {
    if (!renderer) return 0;
    // Registering twice returns the existing serial, so textures cached under it stay valid.
    if (uint64_t serial = Serial(renderer)) return serial;
    uint64_t serial = State().next++;
    State().live.emplace_back(renderer, serial);
    return serial;
}

void RendererRegistry::Unregister(SDL_Renderer* renderer) {
    std::erase_if(State().live, [renderer](auto& entry) { return entry.first == renderer; });
}

uint64_t RendererRegistry::Serial(SDL_Renderer* renderer) {
    for (auto& [r, serial] : State().live)
        if (r == renderer) return serial;
    return 0;
}

}  // namespace engine
