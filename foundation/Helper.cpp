/*
 * Turns loosely written text into usable values and moves JSON between disk and memory. Colours
 * are decoded once, into a packed integer, and the engine colour is unpacked from that, so both
 * forms follow the same rules. Failures are reported through the return value or a log line, and
 * the helpers share no state between calls.
 */
#include "foundation/Helper.h"

#include <cxxabi.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>

#include "engine/core/Log.h"

namespace {

// Value 0 to 15 of a digit in either case, or -1, which must be tested before digits are combined.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

uint32_t Helper::ColorFromHex32(std::string_view hexString) {
    if (hexString.empty()) return 0x000000FFu;
    std::string_view digits = hexString;
    if (digits.front() == '#') digits.remove_prefix(1);
    // A wrong length is only remembered here; the pairs present still count. "#FF80" gives red
    // 255, green 128, blue 0 and alpha 255, so 0xFF8000FF and one warning.
    bool bad = digits.size() != 6 && digits.size() != 8;
    auto pair = [&](size_t index) -> uint32_t {
        size_t at = index * 2;
        if (at + 2 > digits.size()) return 0;
        int hi = HexDigit(digits[at]);
        int lo = HexDigit(digits[at + 1]);
        if (hi < 0 || lo < 0) {
            bad = true;
            return 0;
        }
        return static_cast<uint32_t>(hi * 16 + lo);
    };
    uint32_t r = pair(0);
    uint32_t g = pair(1);
    uint32_t b = pair(2);
    uint32_t a = digits.size() == 8 ? pair(3) : 255u;
    if (bad) engine::Log::Warning("ColorFromHex: unreadable colour '" + std::string(hexString) + "'");
    return (r << 24) | (g << 16) | (b << 8) | a;
}

engine::Color Helper::ColorFromHex(std::string_view hexString) {
    uint32_t packed = ColorFromHex32(hexString);
    return engine::Color::FromBytes(static_cast<uint8_t>(packed >> 24), static_cast<uint8_t>(packed >> 16),
                                    static_cast<uint8_t>(packed >> 8), static_cast<uint8_t>(packed));
}

std::string Helper::TypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, so the pointer must release it with std::free,
    // not delete.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    if (status == 0 && demangled) return demangled.get();
    return type.name();
}

std::string_view Helper::ExtractTypeName(std::string_view signature) {
    // GCC: "... [with T = int; std::string = ...]"; Clang: "... [T = int]".
    size_t start = signature.find("T = ");
    if (start == std::string_view::npos) return signature;
    // Skips the four characters of "T = "; the name then runs to the first ';' or ']', so "[with T
    // = int; ...]" yields "int".
    start += 4;
    size_t end = signature.find_first_of(";]", start);
    if (end == std::string_view::npos) end = signature.size();
    return signature.substr(start, end - start);
}

std::optional<nlohmann::ordered_json> Helper::LoadJson(const std::filesystem::path& sfile) {
    std::error_code ec;
    if (!std::filesystem::exists(sfile, ec)) return std::nullopt;
    std::ifstream in(sfile, std::ios::binary);
    if (!in) {
        engine::Log::Error("Helper LoadJson: cannot read " + sfile.string());
        return std::nullopt;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The false turns parse exceptions off: a syntax error comes back as a discarded value, tested
    // below.
    auto json = nlohmann::ordered_json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        engine::Log::Error("Helper LoadJson: " + sfile.string() + " is not JSON");
        return std::nullopt;
    }
    return json;
}

bool Helper::WriteJson(const std::filesystem::path& sfile, const nlohmann::ordered_json& json) {
    std::error_code ec;
    if (sfile.has_parent_path()) std::filesystem::create_directories(sfile.parent_path(), ec);
    std::ofstream out(sfile, std::ios::binary | std::ios::trunc);
    out << json.dump();
    // Closing flushes the buffered text, so the test below also catches a write that fails only at
    // the end.
    out.close();
    if (!out) {
        engine::Log::Error("Helper WriteJson: cannot write " + sfile.string());
        return false;
    }
    return true;
}
