#include "platform/file_io.h"

#include <windows.h>

#include <atomic>

#include "platform/win32/handles.h"
#include "platform/win32/wide.h"

namespace sorvane {
namespace {

using win32::UniqueHandle;
using win32::widen;

UniqueHandle own(HANDLE handle) {
    return UniqueHandle{handle == INVALID_HANDLE_VALUE ? nullptr : handle};
}

bool write_all(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD chunk = bytes.size() > 0x10000000 ? 0x10000000 : static_cast<DWORD>(bytes.size());
        DWORD written = 0;
        if (!WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
        bytes.remove_prefix(written);
    }
    return true;
}

// A new, empty file beside the target whose name no other writer picks: the
// process id and a counter, and CREATE_NEW in case a crashed run left one.
std::pair<std::wstring, UniqueHandle> create_temporary_beside(const std::wstring& target) {
    static std::atomic<unsigned> counter{0};
    size_t slash = target.find_last_of(L"\\/");
    std::wstring folder = slash == std::wstring::npos ? L"" : target.substr(0, slash + 1);
    std::wstring name = slash == std::wstring::npos ? target : target.substr(slash + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::wstring temporary = folder + L"~" + name + L"." +
                                 std::to_wstring(GetCurrentProcessId()) + L"-" +
                                 std::to_wstring(counter++) + L".tmp";
        UniqueHandle file = own(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr,
                                            CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file) return {temporary, std::move(file)};
        if (GetLastError() != ERROR_FILE_EXISTS) break;
    }
    return {};
}

}  // namespace

std::optional<std::string> read_file_bytes(std::string_view utf8_path, std::size_t limit) {
    if (utf8_path.empty()) return std::nullopt;
    // Others may be replacing the file right now: let them.
    UniqueHandle file = own(CreateFileW(widen(utf8_path).c_str(), GENERIC_READ,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return std::nullopt;
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size) || static_cast<unsigned long long>(size.QuadPart) > limit)
        return std::nullopt;
    std::string bytes;
    char buffer[65536];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file.get(), buffer, sizeof buffer, &got, nullptr)) return std::nullopt;
        if (got == 0) break;
        // The file may have grown since its size was taken.
        if (bytes.size() + got > limit) return std::nullopt;
        bytes.append(buffer, got);
    }
    return bytes;
}

bool replace_file_bytes(std::string_view utf8_path, std::string_view bytes) {
    if (utf8_path.empty()) return false;
    std::wstring target = widen(utf8_path);
    // The user marked the file read-only: keep it. Windows refuses to rename
    // over such a file, but Wine does not, and a write it lets through would
    // be reported as saved.
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        return false;
    auto [temporary, file] = create_temporary_beside(target);
    if (!file) return false;
    bool written = write_all(file.get(), bytes) && FlushFileBuffers(file.get());
    file.reset();
    // The rename is the only moment the target changes: before it the old
    // contents stand, after it the new ones, whole.
    if (written && MoveFileExW(temporary.c_str(), target.c_str(),
                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    DeleteFileW(temporary.c_str());
    return false;
}

bool file_exists(std::string_view utf8_path) {
    if (utf8_path.empty()) return false;
    DWORD attributes = GetFileAttributesW(widen(utf8_path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace sorvane
