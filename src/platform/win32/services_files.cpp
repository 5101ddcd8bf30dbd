/*
 * Win32Files derives program paths from the module's file name and narrows them from UTF-16. It
 * hands existence checks and INI items to the shared file_io and ini_file functions, passing its
 * own Win32Encoding for code page 936 text.
 */
#include "platform/file_io.h"
#include "platform/ini_file.h"
#include "platform/win32/services.h"
#include "platform/win32/wide.h"

namespace sorvane::win32 {

Win32Files::Win32Files(HMODULE module) : module_(module) {}

std::wstring Win32Files::module_path() const {
    // A path deeper than MAX_PATH is cut to fit the buffer: grow until it fits.
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        DWORD length = GetModuleFileNameW(module_, buffer.data(),
                                          static_cast<DWORD>(buffer.size()));
        // A zero length means the call failed; callers get an empty path.
        if (length == 0) return {};
        // A length equal to the buffer size means the path was cut off.
        if (length < buffer.size()) {
            buffer.resize(length);
            return buffer;
        }
        // Sizes run 260, 520, … 66560; a path that still fills 66560 characters gives empty.
        if (buffer.size() >= 0x10000) return {};
        buffer.resize(buffer.size() * 2);
    }
}

std::string Win32Files::program_directory() {
    std::wstring path = module_path();
    // "C:\App\tool.exe" gives "C:\App"; a path without a backslash gives the empty text.
    size_t slash = path.rfind(L'\\');
    return slash == std::wstring::npos ? std::string{} : narrow(path.substr(0, slash));
}

std::string Win32Files::program_file_name() {
    std::wstring path = module_path();
    // "C:\App\tool.exe" gives "tool.exe"; without a backslash the whole path is the name.
    size_t slash = path.rfind(L'\\');
    return narrow(slash == std::wstring::npos ? path : path.substr(slash + 1));
}

bool Win32Files::file_exists(std::string_view path) { return sorvane::file_exists(path); }

std::string Win32Files::read_ini_item(std::string_view file, std::string_view section,
                                      std::string_view key) {
    return sorvane::read_ini_item(encoding_, file, section, key);
}

bool Win32Files::write_ini_item(std::string_view file, std::string_view section,
                                std::string_view key, std::string_view value) {
    return sorvane::write_ini_item(encoding_, file, section, key, value);
}

}  // namespace sorvane::win32
