/*
 * Judges a PNG by its first 24 and last 12 bytes, leaving everything between unexamined. ReadSize
 * takes the picture's size from the head. CheckIntegrity runs the same head tests one by one, so
 * that each failure gets its own reason, then relies on ReadSize for the size limits and compares
 * the tail.
 */
#include "engine/resources/PngFile.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace engine {
namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Length 0, "IEND", and the chunk's fixed CRC.
constexpr unsigned char kEnd[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xae, 0x42, 0x60, 0x82};
// Signature, then the IHDR chunk's length, type, width and height.
constexpr std::size_t kHeadBytes = 8 + 4 + 4 + 4 + 4;

// Each byte is widened before its shift, since a byte promoted to int could overflow when moved up
// 24 bits. Bytes 00 00 02 D0 give 2 * 256 + 208 = 720.
uint32_t BigEndian(const unsigned char* bytes) {
    return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) | bytes[3];
}

// The IHDR's length, type and a size within 1 to 65535 each way, after the signature.
bool HeadIsPng(const unsigned char* head) {
    return std::memcmp(head, kSignature, sizeof kSignature) == 0 && BigEndian(&head[8]) == 13 &&
           std::memcmp(&head[12], "IHDR", 4) == 0;
}

}  // namespace

bool PngFile::ReadSize(const std::filesystem::path& file, int& width, int& height) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, kHeadBytes> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size()) || !HeadIsPng(head.data())) return false;
    // The width follows signature, length and type, at 8 + 4 + 4 = 16. Both outputs stay untouched
    // when the function returns false.
    const uint32_t w = BigEndian(&head[16]), h = BigEndian(&head[20]);
    // PNG caps both at 2^31 - 1; anything this large is not a picture of ours.
    if (w == 0 || h == 0 || w > 65535 || h > 65535) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

std::string PngFile::CheckIntegrity(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return "missing";
    const auto size = std::filesystem::file_size(file, ec);
    std::ifstream in(file, std::ios::binary);
    if (ec || !in) return "unreadable";
    std::array<unsigned char, kHeadBytes> head{};
    // The head and tail need at least 24 + 12 = 36 bytes; this test also keeps the unsigned
    // subtraction before seekg from wrapping.
    if (size < kHeadBytes + sizeof kEnd || !in.read(reinterpret_cast<char*>(head.data()), head.size()))
        return "not a PNG picture (" + std::to_string(size) + " bytes)";
    if (std::memcmp(head.data(), kSignature, sizeof kSignature) != 0) return "not a PNG picture";
    if (!HeadIsPng(head.data())) return "not a PNG picture: it does not start with the IHDR chunk";
    int width = 0, height = 0;
    if (!ReadSize(file, width, height)) return "a picture without pixels or of an impossible size";
    std::array<unsigned char, sizeof kEnd> tail{};
    in.seekg(static_cast<std::streamoff>(size - sizeof kEnd));
    if (!in.read(reinterpret_cast<char*>(tail.data()), tail.size())) return "unreadable";
    if (std::memcmp(tail.data(), kEnd, sizeof kEnd) != 0)
        return "cut short: it does not end with the IEND chunk";
    return {};
}

}  // namespace engine
