// Small helpers the system-service tests share: scratch folders with Chinese
// names, raw file access that does not go through the code under test, and
// the build's Linux paths as Wine sees them.
#pragma once

#include <windows.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/win32/wide.h"

namespace sorvane::win32::testing {

// Wine maps the Linux root to drive Z:.
inline std::wstring wine_path(const char* unix_path) {
    // For example "/tmp/a/b.dll" becomes "Z:\tmp\a\b.dll".
    std::wstring path = L"Z:" + widen(unix_path);
    for (auto& c : path)
        if (c == L'/') c = L'\\';
    return path;
}

// Two uppercase digits per byte with no separators; bytes B3 CC give "B3CC", which is the form the
// skin test searches for.
inline std::string hex(std::string_view bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// Works depth first. It deletes the files and recurses into the subfolders, then removes the
// folder once it is empty. "." and ".." are skipped so it never recurses into itself or its
// parent.
inline void remove_tree(const std::wstring& folder) {
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            std::wstring name = found.cFileName;
            if (name == L"." || name == L"..") continue;
            std::wstring path = folder + L"\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                remove_tree(path);
            else
                DeleteFileW(path.c_str());
        } while (FindNextFileW(search, &found));
        // The search handle is closed before the folder itself is removed.
        FindClose(search);
    }
    RemoveDirectoryW(folder.c_str());
}

// Returns only the names, in the order the search gives them, and is empty when the folder cannot
// be listed.
inline std::vector<std::wstring> folder_entries(const std::wstring& folder) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        std::wstring name = found.cFileName;
        if (name != L"." && name != L"..") names.push_back(name);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

// A fresh folder under the temporary folder, named with Chinese characters
// and a blank so that every path through it needs real wide-character calls.
class ScratchFolder {
public:
    // The counter is shared by every ScratchFolder in the process, so two folders with one label
    // still differ; for example the default label, process 42 and the first folder give "<temp>索凡
    // 测试 42-1".
    explicit ScratchFolder(std::wstring label = L"索凡 测试") {
        static int counter = 0;
        wchar_t temp[MAX_PATH + 1];
        // GetTempPathW returns the length without the terminator, which is the number of
        // characters kept.
        DWORD length = GetTempPathW(MAX_PATH + 1, temp);
        path_ = std::wstring(temp, length) + label + L" " +
                std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++counter);
        if (path_.back() == L'\\') path_.pop_back();
        CreateDirectoryW(path_.c_str(), nullptr);
    }
    // The whole tree goes with the object. Copying is deleted so that two objects never remove the
    // same folder.
    ~ScratchFolder() { remove_tree(path_); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::wstring& wpath() const { return path_; }
    // The narrow form that the services under test take as paths.
    std::string path() const { return narrow(path_); }
    std::wstring wfile(std::wstring_view name) const { return path_ + L"\\" + std::wstring(name); }
    std::string file(std::string_view name) const { return path() + "\\" + std::string(name); }
    std::vector<std::wstring> entries() const { return folder_entries(path_); }

private:
    std::wstring path_;
};

inline bool exists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

inline std::string raw_read(const std::wstring& path) {
    // Read and write sharing lets it open a file that another handle still has open. A file that
    // fails to open gives "", the same as an empty one.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    std::string bytes;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.append(buffer, got);
    CloseHandle(file);
    return bytes;
}

inline void raw_write(const std::wstring& path, std::string_view bytes) {
    // CREATE_ALWAYS creates the file or truncates an existing one, so the file holds exactly these
    // bytes.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

// Waits for a file another process writes; its contents, or empty on timeout.
inline std::string wait_for_file(const std::wstring& path, std::chrono::seconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        std::string bytes = raw_read(path);
        // A file counts as done only when it ends in a newline, so a half-written line keeps the
        // wait going; it polls every 100 ms.
        if (!bytes.empty() && bytes.back() == '\n') return bytes;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // On timeout the file is returned as it stands, which may be partial or empty.
    return raw_read(path);
}

}  // namespace sorvane::win32::testing
