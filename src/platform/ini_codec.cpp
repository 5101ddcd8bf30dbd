#include "platform/ini_codec.h"

namespace sorvane::ini {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Notepad's "Unicode" file. Neither mark can begin code page 936 text, and
// GBK lines appended to such a file would leave it in two encodings.
bool is_utf16(std::string_view file) {
    return file.starts_with("\xFF\xFE") || file.starts_with("\xFE\xFF");
}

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
// end of a section name may look at it alone.
bool is_lead(char c) {
    auto b = static_cast<unsigned char>(c);
    return b >= 0x81 && b <= 0xFE;
}

bool is_trail(char c) {
    auto b = static_cast<unsigned char>(c);
    return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFE);
}

std::size_t char_length(std::string_view s, std::size_t i) {
    return is_lead(s[i]) && i + 1 < s.size() && is_trail(s[i + 1]) ? 2 : 1;
}

char fold(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool names_equal(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size();) {
        if (char_length(a, i) == 2) {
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
std::size_t find_closing_bracket(std::string_view s, std::size_t from) {
    for (std::size_t i = from; i < s.size(); i += char_length(s, i)) {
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

ParsedLine parse(std::string_view s, const Line& line) {
    ParsedLine parsed;
    std::string_view raw = s.substr(line.begin, line.end - line.begin);
    std::string_view text = trim(raw);
    if (text.empty()) {
        parsed.kind = LineKind::blank;
        return parsed;
    }
    if (text.front() == '[') {
        auto close = find_closing_bracket(text, 1);
        if (close != std::string_view::npos) {
            parsed.kind = LineKind::header;
            parsed.name = trim(text.substr(1, close - 1));
            return parsed;
        }
    }
    // "=" is below every trail byte, so a plain search is safe.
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
Search search(std::string_view body, std::string_view section, std::string_view key) {
    Search result;
    bool inside = false;
    for (std::size_t pos = 0; pos < body.size();) {
        Line line = line_at(body, pos);
        pos = line.next;
        ParsedLine parsed = parse(body, line);
        if (parsed.kind == LineKind::header) {
            if (inside) break;
            if (names_equal(parsed.name, section)) {
                inside = true;
                result.section_found = true;
            }
        } else if (!inside) {
            continue;
        } else if (parsed.kind == LineKind::item && names_equal(parsed.name, key)) {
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

// A lead byte with nothing after it would pair with the byte written next to
// it ("]" or "="), and the name would never be found again.
bool ends_in_lone_lead_byte(std::string_view name) {
    std::size_t i = 0;
    while (i < name.size() && i + char_length(name, i) < name.size()) i += char_length(name, i);
    return i < name.size() && char_length(name, i) == 1 && is_lead(name[i]);
}

bool valid_section(std::string_view name) {
    return !name.empty() && !has_line_break_or_nul(name) && !ends_in_lone_lead_byte(name) &&
           find_closing_bracket(name, 0) == std::string_view::npos;
}

bool valid_key(std::string_view name) {
    return !name.empty() && !has_line_break_or_nul(name) && !ends_in_lone_lead_byte(name) &&
           name.front() != '[' && name.find('=') == std::string_view::npos;
}

}  // namespace

std::optional<std::string> find_item(std::string_view file, std::string_view section,
                                     std::string_view key) {
    if (file.size() > kSizeLimit || is_utf16(file)) return std::nullopt;
    section = trim(section);
    key = trim(key);
    if (section.empty() || key.empty()) return std::nullopt;
    if (file.starts_with(kUtf8Bom)) file.remove_prefix(kUtf8Bom.size());
    Search found = search(file, section, key);
    if (!found.key_found) return std::nullopt;
    return std::string(strip_quotes(found.value));
}

std::optional<std::string> set_item(std::string_view file, std::string_view section,
                                    std::string_view key, std::string_view value) {
    if (file.size() > kSizeLimit || is_utf16(file)) return std::nullopt;
    section = trim(section);
    key = trim(key);
    auto stored = stored_value(value);
    if (!valid_section(section) || !valid_key(key) || !stored) return std::nullopt;

    std::string_view bom;
    std::string_view body = file;
    if (body.starts_with(kUtf8Bom)) {
        bom = kUtf8Bom;
        body.remove_prefix(kUtf8Bom.size());
    }
    Search found = search(body, section, key);
    std::string_view line_break = line_break_of(body);

    std::string out;
    out.reserve(file.size() + section.size() + key.size() + stored->size() + 16);
    out += bom;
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
    if (out.size() > kSizeLimit) return std::nullopt;
    return out;
}

}  // namespace sorvane::ini
