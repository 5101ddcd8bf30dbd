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

std::atomic<ReplaceFault> next_fault{ReplaceFault::none};

struct Temporary {
    std::wstring path;
    UniqueHandle file;
    DWORD error = 0;   // why there is no file
};

// A new, empty file beside the target whose name no other writer picks: the
// process id and a counter, and CREATE_NEW in case a crashed run left one.
Temporary create_temporary_beside(const std::wstring& target, bool denied) {
    if (denied) return {{}, {}, ERROR_ACCESS_DENIED};
    static std::atomic<unsigned> counter{0};
    size_t slash = target.find_last_of(L"\\/");
    std::wstring folder = slash == std::wstring::npos ? L"" : target.substr(0, slash + 1);
    std::wstring name = slash == std::wstring::npos ? target : target.substr(slash + 1);
    DWORD error = ERROR_FILE_EXISTS;
    for (int attempt = 0; attempt < 100 && error == ERROR_FILE_EXISTS; ++attempt) {
        std::wstring temporary = folder + L"~" + name + L"." +
                                 std::to_wstring(GetCurrentProcessId()) + L"-" +
                                 std::to_wstring(counter++) + L".tmp";
        UniqueHandle file = own(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr,
                                            CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file) return {temporary, std::move(file)};
        error = GetLastError();
    }
    return {{}, {}, error};
}

// The existing file rewritten through its own handle, as WritePrivateProfileString
// does: no new file is needed in the folder.
bool rewrite_in_place(const std::wstring& target, std::string_view bytes) {
    UniqueHandle file = own(CreateFileW(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return file && write_all(file.get(), bytes) && SetEndOfFile(file.get()) &&
           FlushFileBuffers(file.get());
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
    const ReplaceFault fault = next_fault.exchange(ReplaceFault::none);
    if (utf8_path.empty()) return false;
    std::wstring target = widen(utf8_path);
    // The user marked the file read-only: keep it. Windows refuses to rename
    // over such a file, but Wine does not, and a write it lets through would
    // be reported as saved.
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        return false;
    auto [temporary, file, error] = create_temporary_beside(
        target, fault == ReplaceFault::temporary_access_denied);
    // A folder closed to us: the file itself may still be open to us. A
    // missing file stays missing, as the folder takes no new one.
    if (!file) return error == ERROR_ACCESS_DENIED && rewrite_in_place(target, bytes);
    bool written = write_all(file.get(), bytes) && FlushFileBuffers(file.get()) &&
                   fault != ReplaceFault::writing_temporary;
    file.reset();
    // The rename is the only moment the target changes: before it the old
    // contents stand, after it the new ones, whole.
    if (written && MoveFileExW(temporary.c_str(), target.c_str(),
                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    DeleteFileW(temporary.c_str());
    return false;
}

void fail_next_replace_for_tests(ReplaceFault fault) { next_fault = fault; }

bool file_exists(std::string_view utf8_path) {
    if (utf8_path.empty()) return false;
    DWORD attributes = GetFileAttributesW(widen(utf8_path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace sorvane
