#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct Mix_Chunk;

namespace engine {

// A sound loaded from Resources/Audio as .wav or .ogg. Clips are shared: one per path for
// the whole run, however often it is played. The length is read from the file itself, so it
// is the same whichever audio backend is open.
class AudioClip {
public:
    // By resource path without extension ("Audio/button"). Cached; a miss is logged and
    // answered with null.
    static std::shared_ptr<AudioClip> Load(std::string_view path);
    // A clip with no samples: plays silently for `length` seconds (content made in code).
    static std::shared_ptr<AudioClip> Create(std::string name, float length);

    AudioClip(std::string name, std::string path, float length);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return name_; }
    // Empty for a clip made with Create.
    const std::string& Path() const { return path_; }
    float Length() const { return length_; }

    // Drops every cached clip (and its samples).
    static void ClearCache();

private:
    friend class AudioDevice;
    // The decoded samples for the mixer, loaded on first use while the mixer is open.
    Mix_Chunk* Chunk();
    void ReleaseChunk();
    static void ReleaseAllChunks();
    // Frees the samples of mixer session `serial` (a device closing as its context ends).
    void FreeChunkOf(uint64_t serial);

    std::string name_;
    std::string path_;
    std::string file_;
    float length_ = 0;
    Mix_Chunk* chunk_ = nullptr;
    uint64_t chunkSerial_ = 0;  // the mixer session the chunk belongs to
    bool chunkFailed_ = false;
};

}  // namespace engine
