// One INI item at a time, on disk. Names and values are UTF-8 in the program.
// In the file they are in its own encoding, told by its byte order mark as
// the system's profile functions tell it: code page 936 (GBK) without a mark,
// as earlier installations wrote Setup.ini, or UTF-8, UTF-16LE or UTF-16BE
// with one, as Notepad saves it. A write keeps that encoding and the mark.
#pragma once

#include <string>
#include <string_view>

#include "platform/services.h"

namespace sorvane {

// The item's text; the empty text when the file, section or key is missing,
// when the file is too large or not valid in the encoding its mark names, or
// when the stored value is not valid GBK in a file without a mark.
std::string read_ini_item(TextEncoding& encoding, std::string_view path, std::string_view section,
                          std::string_view key);

// Sets the item, creating the file (in GBK) and the section as needed, and
// replaces the file as a whole (replace_file_bytes), so that a failed write
// leaves it as it was, short of the in-place rewrite told there. false when
// the file could not be written, and without touching it when the file could
// not be read (too large, not valid in its encoding, no permission) or a text
// cannot be held in the file's encoding (it is then not written at all,
// rather than as "?").
bool write_ini_item(TextEncoding& encoding, std::string_view path, std::string_view section,
                    std::string_view key, std::string_view value);

}  // namespace sorvane
