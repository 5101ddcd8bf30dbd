// Registered as the http handler in test prefixes, in place of a browser: it
// appends its whole command line, as UTF-8, one line per call, to the file
// named by SORVANE_BROWSER_LOG, or to browser.log beside itself, and exits 0.
#include <windows.h>

#include <string>

namespace {

std::wstring log_path() {
    wchar_t buffer[32768];
    DWORD length = GetEnvironmentVariableW(L"SORVANE_BROWSER_LOG", buffer, 32768);
    if (length > 0 && length < 32768) return std::wstring(buffer, length);
    length = GetModuleFileNameW(nullptr, buffer, 32768);
    std::wstring path(buffer, length);
    return path.substr(0, path.rfind(L'\\') + 1) + L"browser.log";
}

std::string utf8(const wchar_t* text) {
    int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 1) return {};
    std::string out(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), length, nullptr, nullptr);
    out.resize(static_cast<size_t>(length - 1));
    return out;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    std::string line = utf8(GetCommandLineW()) + "\n";
    // Several launches may append at once: each line goes in one write.
    HANDLE file = CreateFileW(log_path().c_str(), FILE_APPEND_DATA,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        DWORD written = 0;
        WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
        CloseHandle(file);
    }
    return 0;
}
