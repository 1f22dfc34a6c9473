#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace engine {

// Pixels loaded from a PNG (or made in code). The GPU copy is made lazily for the renderer
// that first draws it, so textures can be loaded before any window exists and in tests.
// Alpha is straight (not premultiplied) everywhere in the renderer; fully transparent pixels
// take the colour of an opaque neighbour on load so linear filtering leaves no dark fringe.
class Texture {
public:
    // Takes ownership of `surface` (converted to RGBA32). A null surface makes an empty texture.
    Texture(std::string name, SDL_Surface* surface);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Loads a PNG (or any format SDL_image reads); logs and returns nullptr on failure.
    static std::shared_ptr<Texture> LoadFile(const std::string& file);

    const std::string& Name() const { return name_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    SDL_Surface* Surface() const { return surface_; }
    // The texture for `renderer`, created on first use (and again if the renderer changes);
    // nullptr for an empty texture or when SDL refuses (logged once).
    SDL_Texture* ForRenderer(SDL_Renderer* renderer);

private:
    void ReleaseGpuCopy();

    std::string name_;
    SDL_Surface* surface_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    SDL_Renderer* owner_ = nullptr;
    uint64_t ownerSerial_ = 0;
    bool failed_ = false;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine
