// Whole-file access for small settings files. Paths are UTF-8; each platform
// converts them at its own system call.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace sorvane {

// Whole-file read; nothing when the file is missing, unreadable or larger than limit bytes.
std::optional<std::string> read_file_bytes(std::string_view utf8_path, std::size_t limit);

// Replaces the file's contents atomically: writes a temporary file beside it, flushes it, then
// renames it over the target, so a crash never leaves half a file. false on any failure (the
// target then keeps its old contents and no temporary file is left behind).
bool replace_file_bytes(std::string_view utf8_path, std::string_view bytes);

// A regular file is there.
bool file_exists(std::string_view utf8_path);

}  // namespace sorvane
