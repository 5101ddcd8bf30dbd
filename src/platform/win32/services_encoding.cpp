/*
 * Converts text between code page 936 and UTF-8 by decoding the source bytes to UTF-16 with
 * MultiByteToWideChar and then encoding that with WideCharToMultiByte. Each encoding name is
 * mapped to a code page, ignoring ASCII letter case. An unknown name, invalid input or a character
 * the target cannot hold gives nothing. Each direction calls the API twice: once to measure the
 * length, once to fill the buffer.
 */
#include <climits>

#include "platform/win32/services.h"

namespace sorvane::win32 {
namespace {

// Only a to z are folded, so "gbk" matches "GBK"; every other byte must match exactly.
bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
        if (x != y) return false;
    }
    return true;
}

std::optional<UINT> code_page_of(std::string_view name) {
    // Windows has no stricter GB2312 table worth using: the program's texts
    // are all GBK, which code page 936 holds.
    for (auto gbk : {"GB2312", "GBK", "CP936"})
        if (same_name(name, gbk)) return 936;
    if (same_name(name, "UTF-8")) return CP_UTF8;
    return std::nullopt;
}

std::optional<std::wstring> decode(std::string_view bytes, UINT code_page) {
    if (bytes.empty()) return std::wstring{};
    // The API takes int lengths, so longer input is refused rather than cut short.
    if (bytes.size() > INT_MAX) return std::nullopt;
    int size = static_cast<int>(bytes.size());
    int length = MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, bytes.data(), size,
                                     nullptr, 0);
    // With MB_ERR_INVALID_CHARS, an invalid or truncated multibyte sequence makes the measuring
    // call return 0.
    if (length <= 0) return std::nullopt;
    std::wstring out(static_cast<size_t>(length), L'\0');
    if (MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, bytes.data(), size, out.data(),
                            length) != length)
        return std::nullopt;
    return out;
}

std::optional<std::string> encode(std::wstring_view text, UINT code_page) {
    if (text.empty()) return std::string{};
    if (text.size() > INT_MAX) return std::nullopt;
    int size = static_cast<int>(text.size());
    // UTF-8 takes no default character; code page 936 must not silently turn
    // what it cannot hold into "?" or a look-alike.
    DWORD flags = code_page == CP_UTF8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
    BOOL used_default = FALSE;
    // For UTF-8 the used-default pointer must be null or the call fails, so used_default stays
    // FALSE there.
    BOOL* used = code_page == CP_UTF8 ? nullptr : &used_default;
    int length = WideCharToMultiByte(code_page, flags, text.data(), size, nullptr, 0, nullptr,
                                     used);
    // A set flag means some character had no exact form in code page 936.
    if (length <= 0 || used_default) return std::nullopt;
    std::string out(static_cast<size_t>(length), '\0');
    if (WideCharToMultiByte(code_page, flags, text.data(), size, out.data(), length, nullptr,
                            used) != length ||
        used_default)
        return std::nullopt;
    return out;
}

}  // namespace

std::optional<std::string> Win32Encoding::convert(std::string_view bytes, std::string_view from,
                                                  std::string_view to) {
    auto source = code_page_of(from);
    auto target = code_page_of(to);
    // Both names are checked first, so an unknown name fails even for empty bytes; known names
    // with empty bytes give empty text.
    if (!source || !target) return std::nullopt;
    auto wide = decode(bytes, *source);
    if (!wide) return std::nullopt;
    return encode(*wide, *target);
}

}  // namespace sorvane::win32
