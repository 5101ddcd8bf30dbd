// A stand-in for the skinning library SkinH_EL.dll: it records what the
// program hands to SkinH_Attach_Ex, byte for byte, and does nothing else.
// One line per call, "first=<hex> second=<hex>", appended to the file named by
// SORVANE_SKIN_LOG, or to skin_calls.log beside this library.
#include <windows.h>

#include <string>

namespace {

std::wstring log_path() {
    wchar_t buffer[32768];
    DWORD length = GetEnvironmentVariableW(L"SORVANE_SKIN_LOG", buffer, 32768);
    if (length > 0 && length < 32768) return std::wstring(buffer, length);
    HMODULE self = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                           GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&log_path), &self);
    length = GetModuleFileNameW(self, buffer, 32768);
    std::wstring path(buffer, length);
    return path.substr(0, path.rfind(L'\\') + 1) + L"skin_calls.log";
}

std::string hex(const char* text) {
    if (!text) return "null";
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (auto p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        out += digits[*p >> 4];
        out += digits[*p & 15];
    }
    return out;
}

}  // namespace

extern "C" int __stdcall SkinH_Attach_Ex(const char* skin_file, const char* second) {
    std::string line = "first=" + hex(skin_file) + " second=" + hex(second) + "\n";
    HANDLE file = CreateFileW(log_path().c_str(), FILE_APPEND_DATA,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 0;
    DWORD written = 0;
    WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    CloseHandle(file);
    return 1;
}
