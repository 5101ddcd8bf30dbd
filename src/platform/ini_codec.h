// Finding and setting one item in the bytes of an INI file, the way the
// Windows profile functions read such files. Pure: no I/O, no encoding
// conversion. Names and values are bytes in the file's own code page (936 for
// Setup.ini), which the matching knows of so that it never mistakes the
// second byte of a Chinese character for ASCII.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace sorvane::ini {

// No settings file of ours comes near this; anything larger is not read and
// never grows through a write.
inline constexpr std::size_t kSizeLimit = 1024 * 1024;

// The value of the first matching key in the first matching section, without
// surrounding blanks or one pair of matching quotes; nothing when absent or
// when the file is UTF-16 (byte order mark FF FE or FE FF), which is not read.
// Section and key names match ASCII case-insensitively, blanks around them
// ignored.
std::optional<std::string> find_item(std::string_view file, std::string_view section,
                                     std::string_view key);

// The file's bytes with the item set: an existing key has its value replaced,
// a missing key is added at the end of its section, a missing section at the
// end of the file. Every other byte stays as it was. Nothing when the names or
// the value cannot be stored so that they read back the same (line breaks, a
// key with "=", a section with "]", an empty name), when the file is UTF-16
// or when the result would pass kSizeLimit.
std::optional<std::string> set_item(std::string_view file, std::string_view section,
                                    std::string_view key, std::string_view value);

}  // namespace sorvane::ini
