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
// One exception: a folder the user may not write to can still hold a file they may (a program
// under Program Files whose installer granted the file alone). When the temporary file is
// refused for want of access and the target exists, the target is rewritten in place, as a
// profile write would; a failure part-way through that may leave it partly written.
bool replace_file_bytes(std::string_view utf8_path, std::string_view bytes);

// For tests only: the next replace_file_bytes fails at this step as if the system had refused
// it (root ignores folder permissions, and a failed write cannot be provoked at will).
enum class ReplaceFault { none, temporary_access_denied, writing_temporary };
void fail_next_replace_for_tests(ReplaceFault fault);

// A regular file is there.
bool file_exists(std::string_view utf8_path);

}  // namespace sorvane
