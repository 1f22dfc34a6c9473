#pragma once

#include <filesystem>
#include <string>

// Small state files the sandbox services keep beside the save.
class DurableFile {
public:
    // Writes `text` to `file` so that a crash at any instant leaves either the old or the new
    // content: a temporary file beside it, flushed to disk, then renamed over it. False with
    // the reason in `error` when it cannot.
    static bool Write(const std::filesystem::path& file, const std::string& text, std::string& error);
};
