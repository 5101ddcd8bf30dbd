#include "platform/win32/skin_library.h"

#include "platform/win32/services.h"
#include "platform/win32/wide.h"

namespace sorvane::win32 {
namespace {

using AttachEx = int(__stdcall*)(const char* skin_file, const char* second);

HMODULE load_from(const std::wstring& full_path) {
    // A missing dependency of the library must not raise a system error box.
    DWORD old_mode = 0;
    SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &old_mode);
    // By full path, and its own dependencies from its folder and System32
    // only: never the current folder or PATH, where a planted file of that
    // name could be picked up.
    HMODULE module = LoadLibraryExW(full_path.c_str(), nullptr,
                                    LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR |
                                        LOAD_LIBRARY_SEARCH_SYSTEM32);
    SetThreadErrorMode(old_mode, nullptr);
    return module;
}

}  // namespace

Win32SkinLibrary::Win32SkinLibrary(std::string program_directory)
    : directory_(std::move(program_directory)) {}

void Win32SkinLibrary::attach(std::string_view skin_file_path, std::string_view second) {
    Win32Encoding encoding;
    auto path = encoding.convert(skin_file_path, "UTF-8", "GBK");
    auto other = encoding.convert(second, "UTF-8", "GBK");
    // A path the library's code page cannot spell would name another file.
    if (!path || !other) return;
    if (!library_) {
        if (directory_.empty()) return;
        library_ = load_from(widen(directory_ + "\\SkinH_EL.dll"));
        if (!library_) return;
    }
    auto entry = reinterpret_cast<AttachEx>(
        reinterpret_cast<void*>(GetProcAddress(library_, "SkinH_Attach_Ex")));
    if (!entry) return;
    entry(path->c_str(), other->c_str());
}

}  // namespace sorvane::win32
