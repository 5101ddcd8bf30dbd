// Settings files saved as UTF-16, built here without the code under test.
#pragma once

#include <string>
#include <string_view>

namespace sorvane::testing {

// "Unicode" (little endian) and "Unicode big endian": UTF-16 behind its byte
// order mark. The text may hold lone surrogates, to make files that do not decode.
inline std::string utf16(std::u16string_view text, bool big_endian) {
    std::string bytes;
    for (char16_t c : u"\uFEFF" + std::u16string(text)) {
        const char high = static_cast<char>(c >> 8), low = static_cast<char>(c & 0xFF);
        bytes += big_endian ? high : low;
        bytes += big_endian ? low : high;
    }
    return bytes;
}
inline std::string utf16le(std::u16string_view text) { return utf16(text, false); }
inline std::string utf16be(std::u16string_view text) { return utf16(text, true); }

}  // namespace sorvane::testing
