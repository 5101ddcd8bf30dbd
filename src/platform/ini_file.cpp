#include "platform/ini_file.h"

#include "platform/file_io.h"
#include "platform/ini_codec.h"

namespace sorvane {
namespace {

constexpr std::string_view kProgramEncoding = "UTF-8";

std::optional<std::string> convert(TextEncoding& encoding, std::string_view text,
                                   std::string_view from, std::string_view to) {
    if (text.empty()) return std::string();
    return encoding.convert(text, from, to);
}

// Section, key and value in the file's own text form: code page 936 for a
// file without a byte order mark, UTF-8 (checked) for one with a mark.
struct FileTexts {
    std::optional<std::string> section, key, value;
};

FileTexts in_file_form(TextEncoding& encoding, std::string_view file, std::string_view section,
                       std::string_view key, std::string_view value = {}) {
    const std::string_view to = ini::text_encoding(file);
    return {convert(encoding, section, kProgramEncoding, to),
            convert(encoding, key, kProgramEncoding, to),
            convert(encoding, value, kProgramEncoding, to)};
}

}  // namespace

std::string read_ini_item(TextEncoding& encoding, std::string_view path, std::string_view section,
                          std::string_view key) {
    auto bytes = read_file_bytes(path, ini::kSizeLimit);
    if (!bytes) return {};
    auto names = in_file_form(encoding, *bytes, section, key);
    if (!names.section || !names.key) return {};
    auto value = ini::find_item(*bytes, *names.section, *names.key);
    if (!value) return {};
    return convert(encoding, *value, ini::text_encoding(*bytes), kProgramEncoding)
        .value_or(std::string());
}

bool write_ini_item(TextEncoding& encoding, std::string_view path, std::string_view section,
                    std::string_view key, std::string_view value) {
    auto bytes = read_file_bytes(path, ini::kSizeLimit);
    // A file that is there but cannot be read (too large, no permission) is
    // never overwritten: its contents would be lost.
    if (!bytes && file_exists(path)) return false;
    const std::string file = bytes.value_or(std::string());
    auto texts = in_file_form(encoding, file, section, key, value);
    if (!texts.section || !texts.key || !texts.value) return false;
    auto updated = ini::set_item(file, *texts.section, *texts.key, *texts.value);
    if (!updated) return false;
    return replace_file_bytes(path, *updated);
}

}  // namespace sorvane
