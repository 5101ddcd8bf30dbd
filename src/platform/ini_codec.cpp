#include "platform/ini_codec.h"

namespace sorvane::ini {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

std::string_view mark_of(FileEncoding encoding) {
    switch (encoding) {
        case FileEncoding::utf8: return kUtf8Mark;
        case FileEncoding::utf16le: return kUtf16LeMark;
        case FileEncoding::utf16be: return kUtf16BeMark;
        case FileEncoding::gbk: break;
    }
    return {};
}

bool is_utf16(FileEncoding encoding) {
    return encoding == FileEncoding::utf16le || encoding == FileEncoding::utf16be;
}

// -- UTF-8 and UTF-16, strict: no overlong forms, no surrogates in UTF-8, no
// unpaired ones in UTF-16, nothing past U+10FFFF.

struct CodePoint {
    char32_t value = 0;
    std::size_t length = 0;   // in bytes of UTF-8
};

std::optional<CodePoint> utf8_at(std::string_view s, std::size_t i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) return CodePoint{lead, 1};
    CodePoint c;
    char32_t smallest = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        c = {static_cast<char32_t>(lead & 0x1F), 2};
        smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        c = {static_cast<char32_t>(lead & 0x0F), 3};
        smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        c = {static_cast<char32_t>(lead & 0x07), 4};
        smallest = 0x10000;
    } else {
        return std::nullopt;
    }
    if (s.size() - i < c.length) return std::nullopt;
    for (std::size_t k = 1; k < c.length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return std::nullopt;
        c.value = (c.value << 6) | (byte(i + k) & 0x3F);
    }
    if (c.value < smallest || c.value > 0x10FFFF || (c.value >= 0xD800 && c.value <= 0xDFFF))
        return std::nullopt;
    return c;
}

bool is_utf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        auto c = utf8_at(s, i);
        if (!c) return false;
        i += c->length;
    }
    return true;
}

void append_utf8(std::string& out, char32_t c) {
    auto put = [&](unsigned v) { out += static_cast<char>(v); };
    if (c < 0x80) {
        put(c);
    } else if (c < 0x800) {
        put(0xC0 | (c >> 6));
        put(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        put(0xE0 | (c >> 12));
        put(0x80 | ((c >> 6) & 0x3F));
        put(0x80 | (c & 0x3F));
    } else {
        put(0xF0 | (c >> 18));
        put(0x80 | ((c >> 12) & 0x3F));
        put(0x80 | ((c >> 6) & 0x3F));
        put(0x80 | (c & 0x3F));
    }
}

void append_utf16(std::string& out, char16_t unit, bool big_endian) {
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    out += big_endian ? high : low;
    out += big_endian ? low : high;
}

std::optional<std::string> utf16_to_utf8(std::string_view bytes, bool big_endian) {
    if (bytes.size() % 2 != 0) return std::nullopt;
    auto unit = [&](std::size_t k) -> char32_t {
        const auto first = static_cast<unsigned char>(bytes[k]);
        const auto second = static_cast<unsigned char>(bytes[k + 1]);
        return big_endian ? (first << 8) | second : (second << 8) | first;
    };
    std::string out;
    out.reserve(bytes.size() / 2 * 3);
    for (std::size_t k = 0; k < bytes.size(); k += 2) {
        char32_t c = unit(k);
        if (c >= 0xDC00 && c <= 0xDFFF) return std::nullopt;
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (k + 2 >= bytes.size()) return std::nullopt;
            const char32_t low = unit(k + 2);
            if (low < 0xDC00 || low > 0xDFFF) return std::nullopt;
            c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
            k += 2;
        }
        append_utf8(out, c);
    }
    return out;
}

std::optional<std::string> utf8_to_utf16(std::string_view text, bool big_endian) {
    std::string out;
    out.reserve(text.size() * 2);
    for (std::size_t i = 0; i < text.size();) {
        auto c = utf8_at(text, i);
        if (!c) return std::nullopt;
        i += c->length;
        if (c->value < 0x10000) {
            append_utf16(out, static_cast<char16_t>(c->value), big_endian);
        } else {
            const char32_t v = c->value - 0x10000;
            append_utf16(out, static_cast<char16_t>(0xD800 + (v >> 10)), big_endian);
            append_utf16(out, static_cast<char16_t>(0xDC00 + (v & 0x3FF)), big_endian);
        }
    }
    return out;
}

// -- The file as the matching sees it.

struct Text {
    FileEncoding encoding = FileEncoding::gbk;
    std::string body;   // without the mark; code page 936 or UTF-8

    // Code page 936 pairs a lead byte with the byte after it; in UTF-8 every
    // byte below 0x80 is a character of its own.
    bool double_byte() const { return encoding == FileEncoding::gbk; }
};

std::optional<Text> decode(std::string_view file) {
    if (file.size() > kSizeLimit) return std::nullopt;
    Text text;
    text.encoding = encoding_of(file);
    file.remove_prefix(mark_of(text.encoding).size());
    if (is_utf16(text.encoding)) {
        auto utf8 = utf16_to_utf8(file, text.encoding == FileEncoding::utf16be);
        if (!utf8) return std::nullopt;
        text.body = std::move(*utf8);
    } else {
        if (text.encoding == FileEncoding::utf8 && !is_utf8(file)) return std::nullopt;
        text.body = std::string(file);
    }
    return text;
}

std::optional<std::string> encode(FileEncoding encoding, std::string_view body) {
    std::string out(mark_of(encoding));
    if (!is_utf16(encoding)) return out += body;
    auto units = utf8_to_utf16(body, encoding == FileEncoding::utf16be);
    if (!units) return std::nullopt;
    return out += *units;
}

// -- Lines, sections and keys.

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

bool is_quote(char c) { return c == '"' || c == '\''; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
    return s;
}

// Code page 936: a lead byte followed by a trail byte is one character. The
// trail byte may be an ASCII letter or "]", so neither case folding nor the
// end of a section name may look at it alone. In UTF-8 it never is: there a
// byte below 0x80 is always a character of its own, so every function below
// that walks characters is told which of the two it reads.
bool is_lead(char c) {
    auto b = static_cast<unsigned char>(c);
    return b >= 0x81 && b <= 0xFE;
}

bool is_trail(char c) {
    auto b = static_cast<unsigned char>(c);
    return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFE);
}

std::size_t char_length(std::string_view s, std::size_t i, bool double_byte) {
    return double_byte && is_lead(s[i]) && i + 1 < s.size() && is_trail(s[i + 1]) ? 2 : 1;
}

char fold(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool names_equal(std::string_view a, std::string_view b, bool double_byte) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size();) {
        if (char_length(a, i, double_byte) == 2) {
            if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
            i += 2;
        } else {
            if (fold(a[i]) != fold(b[i])) return false;
            ++i;
        }
    }
    return true;
}

// Position of the first "]" that is a character of its own, or npos.
std::size_t find_closing_bracket(std::string_view s, std::size_t from, bool double_byte) {
    for (std::size_t i = from; i < s.size(); i += char_length(s, i, double_byte)) {
        if (s[i] == ']') return i;
    }
    return std::string_view::npos;
}

std::string_view strip_quotes(std::string_view v) {
    if (v.size() >= 2 && is_quote(v.front()) && v.back() == v.front()) {
        return v.substr(1, v.size() - 2);
    }
    return v;
}

bool has_line_break_or_nul(std::string_view s) {
    return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

struct Line {
    std::size_t begin = 0;
    std::size_t end = 0;    // end of the text, before "\r\n" or "\n"
    std::size_t next = 0;   // start of the following line
    bool has_break = false;
};

Line line_at(std::string_view s, std::size_t begin) {
    Line line;
    line.begin = begin;
    auto lf = s.find('\n', begin);
    if (lf == std::string_view::npos) {
        line.end = line.next = s.size();
        return line;
    }
    line.end = lf > begin && s[lf - 1] == '\r' ? lf - 1 : lf;
    line.next = lf + 1;
    line.has_break = true;
    return line;
}

enum class LineKind { blank, header, item, other };

struct ParsedLine {
    LineKind kind = LineKind::other;
    std::string_view name;    // section name or key, trimmed
    std::string_view value;   // trimmed, quotes still on
    std::size_t value_begin = 0;   // just after "=", in the file
};

ParsedLine parse(std::string_view s, const Line& line, bool double_byte) {
    ParsedLine parsed;
    std::string_view raw = s.substr(line.begin, line.end - line.begin);
    std::string_view text = trim(raw);
    if (text.empty()) {
        parsed.kind = LineKind::blank;
        return parsed;
    }
    if (text.front() == '[') {
        auto close = find_closing_bracket(text, 1, double_byte);
        if (close != std::string_view::npos) {
            parsed.kind = LineKind::header;
            parsed.name = trim(text.substr(1, close - 1));
            return parsed;
        }
    }
    // "=" is below every trail byte of code page 936 and is never part of a
    // longer UTF-8 character, so a plain search is safe in both.
    auto eq = text.find('=');
    if (eq == std::string_view::npos) return parsed;
    parsed.kind = LineKind::item;
    parsed.name = trim(text.substr(0, eq));
    parsed.value = trim(text.substr(eq + 1));
    parsed.value_begin = line.begin + static_cast<std::size_t>(text.data() - raw.data()) + eq + 1;
    return parsed;
}

struct Search {
    bool section_found = false;
    bool key_found = false;
    std::string_view value;
    std::size_t value_begin = 0;
    std::size_t value_end = 0;
    // Where a missing key goes: after the section's last line that is not
    // blank, so that blank lines keep separating it from the next section.
    std::size_t insert_at = 0;
    bool insert_needs_break = false;
};

// One pass over the lines; stops at the key or at the end of the first
// matching section.
Search search(const Text& file, std::string_view section, std::string_view key) {
    const std::string_view body = file.body;
    const bool double_byte = file.double_byte();
    Search result;
    bool inside = false;
    for (std::size_t pos = 0; pos < body.size();) {
        Line line = line_at(body, pos);
        pos = line.next;
        ParsedLine parsed = parse(body, line, double_byte);
        if (parsed.kind == LineKind::header) {
            if (inside) break;
            if (names_equal(parsed.name, section, double_byte)) {
                inside = true;
                result.section_found = true;
            }
        } else if (!inside) {
            continue;
        } else if (parsed.kind == LineKind::item && names_equal(parsed.name, key, double_byte)) {
            result.key_found = true;
            result.value = parsed.value;
            result.value_begin = parsed.value_begin;
            result.value_end = line.end;
            return result;
        }
        if (inside && parsed.kind != LineKind::blank) {
            result.insert_at = line.next;
            result.insert_needs_break = !line.has_break;
        }
    }
    return result;
}

std::string_view line_break_of(std::string_view body) {
    auto lf = body.find('\n');
    if (lf != std::string_view::npos && (lf == 0 || body[lf - 1] != '\r')) return "\n";
    return "\r\n";   // also for a file with no line yet, as Windows writes them
}

// The value as it must stand in the file to read back unchanged: blanks at
// its ends or a pair of quotes around it would be taken off by a reader, so
// such a value goes inside quotes of its own.
std::optional<std::string> stored_value(std::string_view value) {
    if (has_line_break_or_nul(value)) return std::nullopt;
    bool needs_quotes = !value.empty() &&
                        (is_blank(value.front()) || is_blank(value.back()) ||
                         strip_quotes(value).size() != value.size());
    if (!needs_quotes) return std::string(value);
    std::string quoted;
    quoted.reserve(value.size() + 2);
    quoted += '"';
    quoted += value;
    quoted += '"';
    return quoted;
}

// Whether a name can stand in the file's text. In code page 936 a lead byte
// with nothing after it would pair with the byte written next to it ("]" or
// "="), and the name would never be found again; a UTF-8 file must stay UTF-8
// throughout.
bool name_fits(std::string_view text, const Text& file) {
    if (!file.double_byte()) return is_utf8(text);
    std::size_t i = 0;
    while (i < text.size() && i + char_length(text, i, true) < text.size())
        i += char_length(text, i, true);
    return i == text.size() || char_length(text, i, true) == 2 || !is_lead(text[i]);
}

bool valid_section(std::string_view name, const Text& file) {
    return !name.empty() && !has_line_break_or_nul(name) && name_fits(name, file) &&
           find_closing_bracket(name, 0, file.double_byte()) == std::string_view::npos;
}

bool valid_key(std::string_view name, const Text& file) {
    return !name.empty() && !has_line_break_or_nul(name) && name_fits(name, file) &&
           name.front() != '[' && name.find('=') == std::string_view::npos;
}

}  // namespace

FileEncoding encoding_of(std::string_view file) {
    for (auto encoding : {FileEncoding::utf8, FileEncoding::utf16le, FileEncoding::utf16be}) {
        if (file.starts_with(mark_of(encoding))) return encoding;
    }
    return FileEncoding::gbk;
}

std::string_view text_encoding(std::string_view file) {
    return encoding_of(file) == FileEncoding::gbk ? "GBK" : "UTF-8";
}

std::optional<std::string> find_item(std::string_view file, std::string_view section,
                                     std::string_view key) {
    section = trim(section);
    key = trim(key);
    if (section.empty() || key.empty()) return std::nullopt;
    auto text = decode(file);
    if (!text) return std::nullopt;
    Search found = search(*text, section, key);
    if (!found.key_found) return std::nullopt;
    return std::string(strip_quotes(found.value));
}

std::optional<std::string> set_item(std::string_view file, std::string_view section,
                                    std::string_view key, std::string_view value) {
    auto text = decode(file);
    if (!text) return std::nullopt;
    section = trim(section);
    key = trim(key);
    auto stored = stored_value(value);
    // A value ends at its line break, which no lead byte takes as its trail.
    const bool value_fits = text->double_byte() || is_utf8(value);
    if (!valid_section(section, *text) || !valid_key(key, *text) || !stored || !value_fits)
        return std::nullopt;

    const std::string_view body = text->body;
    Search found = search(*text, section, key);
    std::string_view line_break = line_break_of(body);

    std::string out;
    out.reserve(body.size() + section.size() + key.size() + stored->size() + 16);
    if (found.key_found) {
        out += body.substr(0, found.value_begin);
        out += *stored;
        out += body.substr(found.value_end);
    } else if (found.section_found) {
        out += body.substr(0, found.insert_at);
        if (found.insert_needs_break) out += line_break;
        out += key;
        out += '=';
        out += *stored;
        out += line_break;
        out += body.substr(found.insert_at);
    } else {
        out += body;
        if (!body.empty() && body.back() != '\n') out += line_break;
        out += '[';
        out += section;
        out += ']';
        out += line_break;
        out += key;
        out += '=';
        out += *stored;
        out += line_break;
    }
    auto bytes = encode(text->encoding, out);
    if (!bytes || bytes->size() > kSizeLimit) return std::nullopt;
    return bytes;
}

}  // namespace sorvane::ini
