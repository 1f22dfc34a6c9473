#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace engine {

// Pixels loaded from a PNG (or made in code). The GPU copy is made lazily for the renderer
// that first draws it, so textures can be loaded before any window exists and in tests.
// Alpha is straight (not premultiplied) everywhere in the renderer. The shipped PNGs carry
// their edge colour in fully transparent pixels (bled when the art is built), so linear
// filtering leaves no dark fringe.
//
// A texture loaded from a file knows its size from the file's header and decodes its pixels
// only when they are first needed (a draw, or Surface()); once the renderer holds its copy the
// decoded pixels are dropped, and ReleasePixels() drops both: the next use decodes again. So
// an atlas nobody draws costs no memory, and a screen's pictures can be let go when it closes.
class Texture {
public:
    // Takes ownership of `surface` (converted to RGBA32). A null surface makes an empty texture.
    Texture(std::string name, SDL_Surface* surface);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // A PNG is read up to its header here and decoded on first use; any other format SDL_image
    // reads is decoded at once. Logs and returns nullptr when the file cannot be read.
    static std::shared_ptr<Texture> LoadFile(const std::string& file);

    const std::string& Name() const { return name_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // The decoded pixels (RGBA32), decoding them now if needed; nullptr when that fails (logged
    // once).
    SDL_Surface* Surface();
    // The texture for `renderer`, created on first use (and again if the renderer changes);
    // nullptr for an empty texture or when SDL refuses (logged once).
    SDL_Texture* ForRenderer(SDL_Renderer* renderer);
    // A file-backed texture lets go of its decoded pixels and its renderer copy; the next use
    // decodes the file again. A texture made from pixels in code keeps them.
    void ReleasePixels();
    // Pixels or a renderer copy are held now.
    bool IsDecoded() const { return surface_ || texture_; }
    // Loaded from a file, so its pixels can be let go and decoded again.
    bool FileBacked() const { return !file_.empty(); }
    // The size of its decoded pixels (and of a renderer's copy).
    size_t Bytes() const { return static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4; }

private:
    void ReleaseGpuCopy();
    bool Decode();
    // Converts `surface` to RGBA32 (taking ownership) into surface_.
    void Adopt(SDL_Surface* surface);

    std::string name_;
    std::string file_;  // empty for pixels made in code
    SDL_Surface* surface_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    SDL_Renderer* owner_ = nullptr;
    uint64_t ownerSerial_ = 0;
    bool failed_ = false;        // the renderer refused it (logged once)
    bool decodeFailed_ = false;  // the file would not decode (logged once)
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine
