// One INI item at a time, on disk. Names and values are UTF-8 in the program
// and code page 936 (GBK) in the file, as earlier installations wrote it.
#pragma once

#include <string>
#include <string_view>

#include "platform/services.h"

namespace sorvane {

// The item's text; the empty text when the file, section or key is missing,
// when the file is too large or UTF-16, or when the stored value is not
// valid GBK.
std::string read_ini_item(TextEncoding& encoding, std::string_view path, std::string_view section,
                          std::string_view key);

// Sets the item, creating the file and the section as needed, and replaces
// the file as a whole (replace_file_bytes), so that a failed write leaves it
// as it was, short of the in-place rewrite told there. false when the file
// could not be written, and without touching it when the file could not be
// read (too large, UTF-16, no permission) or a text cannot be held in GBK
// (it is then not written at all, rather than as "?").
bool write_ini_item(TextEncoding& encoding, std::string_view path, std::string_view section,
                    std::string_view key, std::string_view value);

}  // namespace sorvane
