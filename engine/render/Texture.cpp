/*
 * Holds an image as RGBA32 pixels, as a renderer's texture, or as neither until it is needed.
 * LoadFile records only the size of a PNG; Surface and ForRenderer go through Decode, which fills
 * surface_ from the file on demand. ForRenderer then uploads the pixels and, for a file-backed
 * texture, frees them. The renderer copy belongs to one renderer and its serial, and a request for
 * another renderer replaces it.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"
#include "engine/render/RendererRegistry.h"
#include "engine/resources/PngFile.h"

namespace engine {

Texture::Texture(std::string name, SDL_Surface* surface) : name_(std::move(name)) {
    if (!surface) return;
    Adopt(surface);
    if (!surface_) return;
    width_ = surface_->w;
    height_ = surface_->h;
}

void Texture::Adopt(SDL_Surface* surface) {
    // Pixels already in RGBA32 are kept as they are; otherwise the source is freed after
    // conversion, so the caller must not use it again.
    if (surface->format->format == SDL_PIXELFORMAT_RGBA32) {
        surface_ = surface;
        return;
    }
    surface_ = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!surface_) Log::Error("texture " + name_ + ": cannot convert to RGBA: " + SDL_GetError());
}

Texture::~Texture() {
    ReleaseGpuCopy();
    if (surface_) SDL_FreeSurface(surface_);
}

std::shared_ptr<Texture> Texture::LoadFile(const std::string& file) {
    int width = 0, height = 0;
    if (PngFile::ReadSize(file, width, height)) {
        auto texture = std::make_shared<Texture>(file, nullptr);
        texture->file_ = file;
        texture->width_ = width;
        texture->height_ = height;
        return texture;
    }
    SDL_Surface* surface = IMG_Load(file.c_str());
    if (!surface) {
        Log::Error("cannot load image " + file + ": " + IMG_GetError());
        return nullptr;
    }
    return std::make_shared<Texture>(file, surface);
}

bool Texture::Decode() {
    if (surface_) return true;
    // A failed decode is remembered, so the file is not read again for each draw.
    if (file_.empty() || decodeFailed_) return false;
    SDL_Surface* surface = IMG_Load(file_.c_str());
    if (!surface) {
        Log::Error("cannot load image " + file_ + ": " + IMG_GetError());
        decodeFailed_ = true;
        return false;
    }
    Adopt(surface);
    // Width and Height have already reported the header's size, so pixels of another size are
    // rejected rather than drawn with wrong regions.
    if (surface_ && (surface_->w != width_ || surface_->h != height_)) {
        Log::Error("image " + file_ + " changed its size since it was opened");
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
    }
    decodeFailed_ = surface_ == nullptr;
    return surface_ != nullptr;
}

SDL_Surface* Texture::Surface() {
    Decode();
    return surface_;
}

void Texture::ReleasePixels() {
    if (file_.empty()) return;
    ReleaseGpuCopy();
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
}

void Texture::ReleaseGpuCopy() {
    // A texture of a renderer that is gone was freed by SDL along with it.
    if (texture_ && RendererRegistry::IsLive(owner_, ownerSerial_)) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    owner_ = nullptr;
    ownerSerial_ = 0;
}

SDL_Texture* Texture::ForRenderer(SDL_Renderer* renderer) {
    if (!renderer) return nullptr;
    uint64_t serial = RendererRegistry::Register(renderer);
    // The serial must match as well as the pointer, because a new renderer may get the address of
    // a destroyed one.
    if (texture_ && owner_ == renderer && ownerSerial_ == serial) return texture_;
    ReleaseGpuCopy();
    if (!Decode()) return nullptr;
    texture_ = SDL_CreateTextureFromSurface(renderer, surface_);
    if (!texture_) {
        // failed_ silences only the message; the next call tries to create the texture again.
        if (!failed_) Log::Error("texture " + name_ + ": " + SDL_GetError());
        failed_ = true;
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
    owner_ = renderer;
    ownerSerial_ = serial;
    // The renderer has its copy; a file-backed texture decodes again should it need another.
    if (!file_.empty()) {
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
    }
    return texture_;
}

}  // namespace engine
