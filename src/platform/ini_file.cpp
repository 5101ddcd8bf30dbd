#include "platform/ini_file.h"

#include "platform/file_io.h"
#include "platform/ini_codec.h"

namespace sorvane {
namespace {

constexpr std::string_view kFileEncoding = "GBK";
constexpr std::string_view kProgramEncoding = "UTF-8";

std::optional<std::string> convert(TextEncoding& encoding, std::string_view text,
                                   std::string_view from, std::string_view to) {
    if (text.empty()) return std::string();
    return encoding.convert(text, from, to);
}

}  // namespace

std::string read_ini_item(TextEncoding& encoding, std::string_view path, std::string_view section,
                          std::string_view key) {
    auto file_section = convert(encoding, section, kProgramEncoding, kFileEncoding);
    auto file_key = convert(encoding, key, kProgramEncoding, kFileEncoding);
    if (!file_section || !file_key) return {};
    auto bytes = read_file_bytes(path, ini::kSizeLimit);
    if (!bytes) return {};
    auto value = ini::find_item(*bytes, *file_section, *file_key);
    if (!value) return {};
    return convert(encoding, *value, kFileEncoding, kProgramEncoding).value_or(std::string());
}

bool write_ini_item(TextEncoding& encoding, std::string_view path, std::string_view section,
                    std::string_view key, std::string_view value) {
    auto file_section = convert(encoding, section, kProgramEncoding, kFileEncoding);
    auto file_key = convert(encoding, key, kProgramEncoding, kFileEncoding);
    auto file_value = convert(encoding, value, kProgramEncoding, kFileEncoding);
    if (!file_section || !file_key || !file_value) return false;

    auto bytes = read_file_bytes(path, ini::kSizeLimit);
    // A file that is there but cannot be read (too large, no permission) is
    // never overwritten: its contents would be lost.
    if (!bytes && file_exists(path)) return false;
    auto updated = ini::set_item(bytes.value_or(std::string()), *file_section, *file_key,
                                 *file_value);
    if (!updated) return false;
    return replace_file_bytes(path, *updated);
}

}  // namespace sorvane
