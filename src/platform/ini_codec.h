// Finding and setting one item in the bytes of an INI file, the way the
// Windows profile functions read such files. Pure: no I/O and no code page
// tables. The first bytes tell the file's encoding, as they tell the profile
// functions: a byte order mark names UTF-8, UTF-16LE or UTF-16BE, and a file
// without one is in code page 936, as earlier installations wrote Setup.ini.
// Names and values are handed over and returned in the file's text form
// (text_encoding): code page 936 bytes for a file without a mark, UTF-8 for
// every marked file; a UTF-16 file is turned into UTF-8 for the matching and
// back, so that it stays UTF-16, mark kept, and every other line keeps its
// bytes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace sorvane::ini {

// No settings file of ours comes near this; anything larger is not read and
// never grows through a write. It counts the file's bytes, in its encoding.
inline constexpr std::size_t kSizeLimit = 1024 * 1024;

enum class FileEncoding { gbk, utf8, utf16le, utf16be };

// By the byte order mark; an empty file, or any other start, is code page 936.
FileEncoding encoding_of(std::string_view file);

// The name of the encoding that names and values take for this file, as
// TextEncoding::convert knows it: "GBK" or "UTF-8".
std::string_view text_encoding(std::string_view file);

// The value of the first matching key in the first matching section, without
// surrounding blanks or one pair of matching quotes; nothing when absent, or
// when the file cannot be read: over kSizeLimit, or a marked file whose text
// is not valid in its encoding (UTF-16 of odd length or with an unpaired
// surrogate, UTF-8 that is not). Section and key names match ASCII
// case-insensitively, blanks around them ignored.
std::optional<std::string> find_item(std::string_view file, std::string_view section,
                                     std::string_view key);

// The file's bytes with the item set, in the file's encoding with its mark:
// an existing key has its value replaced, a missing key is added at the end
// of its section, a missing section at the end of the file. Every other
// character stays as it was. Nothing when the file cannot be read (as for
// find_item), when the names or the value cannot be stored so that they read
// back the same (line breaks, a key with "=", a section with "]", an empty
// name, text not valid in the file's text form) or when the result would
// pass kSizeLimit.
std::optional<std::string> set_item(std::string_view file, std::string_view section,
                                    std::string_view key, std::string_view value);

}  // namespace sorvane::ini
