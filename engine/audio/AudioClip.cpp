/*
 * Finds a clip's sound file, measures its length, and loads the mixer's sample the first time
 * Chunk asks for it. A sample belongs to one mixer session, identified by a serial number, and is
 * freed or reloaded according to whether that session is still current. Clips holding a sample are
 * listed with AudioDevice so that ReleaseAllChunks can reach them. Clips from Create have no file,
 * so they have a length but no sample.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

std::optional<float> WavLength(const std::string& file) {
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(file.c_str(), &spec, &buffer, &bytes)) return std::nullopt;
    SDL_FreeWAV(buffer);
    // One frame holds a sample for each channel: 16-bit stereo takes 4 bytes, so 176400 bytes at
    // 44100 Hz last 1 second.
    const int frameBytes = spec.channels * (SDL_AUDIO_BITSIZE(spec.format) / 8);
    if (spec.freq <= 0 || frameBytes <= 0) return std::nullopt;
    return static_cast<float>(static_cast<double>(bytes) / frameBytes / spec.freq);
}

// Little-endian: starts at the last byte and shifts down to the first, so 0x44 0xAC reads as
// 0xAC44, or 44100. At most 8 bytes fit the result.
uint64_t ReadLe(const unsigned char* p, int bytes) {
    uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

// An Ogg Vorbis stream's length: the last granule position (in samples) of the Vorbis
// stream over the rate in its identification header. Reading the pages is enough; nothing
// is decoded.
std::optional<float> OggLength(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t pos = 0;
    std::optional<uint32_t> serial;
    uint32_t rate = 0;
    int64_t lastGranule = -1;
    // A page is a 27-byte header, a table of segment sizes, and a body as long as their sum. Each
    // part is checked against the file's size before it is read, so a truncated page gives no
    // length.
    while (pos + 27 <= data.size()) {
        const unsigned char* page = data.data() + pos;
        if (std::memcmp(page, "OggS", 4) != 0) return std::nullopt;
        const int segments = page[26];
        if (pos + 27 + segments > data.size()) return std::nullopt;
        size_t body = 0;
        for (int i = 0; i < segments; ++i) body += page[27 + i];
        const size_t bodyAt = pos + 27 + segments;
        if (bodyAt + body > data.size()) return std::nullopt;
        const uint32_t pageSerial = static_cast<uint32_t>(ReadLe(page + 14, 4));
        const unsigned char* packet = data.data() + bodyAt;
        // The first Vorbis identification header picks the stream to measure; pages with another
        // serial are skipped. The 16-byte minimum covers the rate at offsets 12 to 15.
        if (!serial && body >= 16 && packet[0] == 1 && std::memcmp(packet + 1, "vorbis", 6) == 0) {
            serial = pageSerial;
            rate = static_cast<uint32_t>(ReadLe(packet + 12, 4));
        } else if (serial && pageSerial == *serial) {
            const int64_t granule = static_cast<int64_t>(ReadLe(page + 6, 8));
            // A granule of -1 marks a page on which no packet ends, so the last real position is
            // kept.
            if (granule >= 0) lastGranule = granule;
        }
        pos = bodyAt + body;
    }
    // A missing or empty file also ends here, with no stream found. Otherwise 96000 samples at
    // 48000 Hz give 2 seconds.
    if (!serial || rate == 0 || lastGranule < 0) return std::nullopt;
    return static_cast<float>(static_cast<double>(lastGranule) / rate);
}

std::string Stem(std::string_view path) {
    auto slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

AudioClip::AudioClip(std::string name, std::string path, float length)
    : name_(std::move(name)), path_(std::move(path)), length_(length < 0 ? 0 : length) {}

// The device's list holds plain pointers, so a clip with a sample must leave it before it goes
// away.
AudioClip::~AudioClip() {
    ReleaseChunk();
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, float length) {
    return std::make_shared<AudioClip>(std::move(name), std::string(), length);
}

// The length is measured at once, but no sample is loaded here, so this works without a running
// mixer. A file that cannot be measured is not cached.
std::shared_ptr<AudioClip> AudioClip::Load(std::string_view path) {
    if (auto kept = Resources::Cached<AudioClip>(path)) return kept;
    auto file = Resources::Locate(path, {".wav", ".ogg"});
    if (!file) {
        Log::Warning("AudioClip: no clip \"" + std::string(path) + "\" (.wav or .ogg)");
        return nullptr;
    }
    const std::string fileName = file->string();
    const bool ogg = file->extension() == ".ogg";
    auto length = ogg ? OggLength(fileName) : WavLength(fileName);
    if (!length) {
        Log::Error("AudioClip: cannot read " + fileName + (ogg ? " as Ogg Vorbis" : " as WAV"));
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>(Stem(path), std::string(path), *length);
    clip->file_ = fileName;
    Resources::Keep(path, clip);
    return clip;
}

void AudioClip::ClearCache() {
    Resources::ForgetAll<AudioClip>();
}

// Returns the sample for the current mixer session, loading it if needed. Null means there is
// nothing to play: no file, no mixer, or a load that failed.
Mix_Chunk* AudioClip::Chunk() {
    if (file_.empty() || AudioDevice::Current() != AudioDevice::Backend::Mixer) return nullptr;
    const uint64_t serial = AudioDevice::MixerSerial();
    if (chunk_ && chunkSerial_ == serial) return chunk_;
    // A new session makes the old pointer stale, so it is dropped without being freed. An earlier
    // failure is forgotten too, which gives the file one new try.
    if (chunkSerial_ != serial) {
        if (chunk_) AudioDevice::RemoveWithSamples(this);
        chunk_ = nullptr;  // its session is gone, and SDL_mixer with it
        chunkFailed_ = false;
    }
    if (chunkFailed_) return nullptr;
    chunk_ = Mix_LoadWAV(file_.c_str());
    // Recorded on failure as well; otherwise the next call would see a new session, clear
    // chunkFailed_ and load and log again.
    chunkSerial_ = serial;
    if (chunk_) AudioDevice::AddWithSamples(this);
    if (!chunk_) {
        chunkFailed_ = true;  // logged once, then it plays silently
        Log::Error("AudioClip: the mixer cannot load " + file_ + ": " + Mix_GetError());
    }
    return chunk_;
}

// Frees the sample just while its own session is running; after that it forgets the pointer.
// Calling it without a sample does nothing.
void AudioClip::ReleaseChunk() {
    if (!chunk_) return;
    if (chunkSerial_ == AudioDevice::MixerSerial() && AudioDevice::Current() == AudioDevice::Backend::Mixer)
        Mix_FreeChunk(chunk_);
    chunk_ = nullptr;
    AudioDevice::RemoveWithSamples(this);
}

// Takes the session from the caller instead of asking the device, so the call has to come while
// that session's mixer can still free samples.
void AudioClip::FreeChunkOf(uint64_t serial) {
    if (chunk_ && chunkSerial_ == serial) Mix_FreeChunk(chunk_);
    chunk_ = nullptr;
}

void AudioClip::ReleaseAllChunks() {
    // Copied: each release takes its clip off the list.
    const std::vector<AudioClip*> clips = AudioDevice::Device().withSamples;
    for (AudioClip* clip : clips) clip->ReleaseChunk();
}

}  // namespace engine
