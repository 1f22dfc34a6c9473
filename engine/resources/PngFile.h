#pragma once

#include <filesystem>
#include <string>

namespace engine {

// What can be told about a PNG file without decoding it: it starts with the PNG signature and
// an IHDR chunk of a non-zero size, and ends with the IEND chunk. A file cut short by a full
// disk or an interrupted copy fails the last test. Two small reads, so start-up can afford it
// for every picture it cannot do without.
class PngFile {
public:
    // Width and height from the signature and the IHDR chunk, without decoding; false when the
    // file does not start like a PNG or claims a size no picture of ours has (over 65535).
    static bool ReadSize(const std::filesystem::path& file, int& width, int& height);
    // Empty when the file passes; otherwise why not, e.g. "cut short: it does not end with
    // the IEND chunk".
    static std::string CheckIntegrity(const std::filesystem::path& file);
};

}  // namespace engine
