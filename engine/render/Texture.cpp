#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/RendererRegistry.h"

namespace engine {
namespace {

// Gives every fully transparent pixel the colour of an opaque 8-neighbour (alpha stays 0), so
// bilinear samples at the edge of a shape blend towards the shape's own colour, not black.
void BleedIntoTransparent(SDL_Surface* s) {
    if (!s || s->w == 0 || s->h == 0) return;
    auto* px = static_cast<uint8_t*>(s->pixels);
    const int pitch = s->pitch;
    std::vector<uint8_t> source(px, px + static_cast<size_t>(pitch) * s->h);
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            uint8_t* p = px + y * pitch + x * 4;
            if (p[3] != 0) continue;
            int r = 0, g = 0, b = 0, n = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    int nx = x + dx, ny = y + dy;
                    if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= s->w || ny >= s->h) continue;
                    const uint8_t* q = source.data() + ny * pitch + nx * 4;
                    if (q[3] == 0) continue;
                    r += q[0], g += q[1], b += q[2], ++n;
                }
            }
            if (n > 0) {
                p[0] = static_cast<uint8_t>(r / n);
                p[1] = static_cast<uint8_t>(g / n);
                p[2] = static_cast<uint8_t>(b / n);
            }
        }
    }
}

}  // namespace

Texture::Texture(std::string name, SDL_Surface* surface) : name_(std::move(name)) {
    if (!surface) return;
    if (surface->format->format == SDL_PIXELFORMAT_RGBA32) {
        surface_ = surface;
    } else {
        surface_ = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        if (!surface_) {
            Log::Error("texture " + name_ + ": cannot convert to RGBA: " + SDL_GetError());
            return;
        }
    }
    SDL_LockSurface(surface_);
    BleedIntoTransparent(surface_);
    SDL_UnlockSurface(surface_);
    width_ = surface_->w;
    height_ = surface_->h;
}

Texture::~Texture() {
    ReleaseGpuCopy();
    if (surface_) SDL_FreeSurface(surface_);
}

std::shared_ptr<Texture> Texture::LoadFile(const std::string& file) {
    SDL_Surface* surface = IMG_Load(file.c_str());
    if (!surface) {
        Log::Error("cannot load image " + file + ": " + IMG_GetError());
        return nullptr;
    }
    return std::make_shared<Texture>(file, surface);
}

void Texture::ReleaseGpuCopy() {
    // A texture of a renderer that is gone was freed by SDL along with it.
    if (texture_ && RendererRegistry::IsLive(owner_, ownerSerial_)) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    owner_ = nullptr;
    ownerSerial_ = 0;
}

SDL_Texture* Texture::ForRenderer(SDL_Renderer* renderer) {
    if (!surface_ || !renderer) return nullptr;
    uint64_t serial = RendererRegistry::Register(renderer);
    if (texture_ && owner_ == renderer && ownerSerial_ == serial) return texture_;
    ReleaseGpuCopy();
    texture_ = SDL_CreateTextureFromSurface(renderer, surface_);
    if (!texture_) {
        if (!failed_) Log::Error("texture " + name_ + ": " + SDL_GetError());
        failed_ = true;
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
    owner_ = renderer;
    ownerSerial_ = serial;
    return texture_;
}

}  // namespace engine
