/*
 * Looks up each system function on its first call and keeps the pointer in a function-local
 * static, so the lookup runs once even when it fails. A null pointer makes the wrapper return its
 * failure value instead of calling anything.
 */
#include "platform/win32/system_dlls.h"

#include <objbase.h>

namespace sorvane::win32::lazy {

namespace {

// Loaded once and kept: nothing is ever unloaded.
template <typename Function>
Function* system_function(const wchar_t* dll, const char* name) {
    // Only System32 is searched, so a file of the same name elsewhere is never loaded.
    HMODULE module = LoadLibraryExW(dll, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    FARPROC found = module ? GetProcAddress(module, name) : nullptr;
    // Through void(*)(): the cast between function types that GCC accepts quietly.
    return reinterpret_cast<Function*>(reinterpret_cast<void (*)()>(found));
}

}  // namespace

BOOL Shell_NotifyIconW(DWORD message, NOTIFYICONDATAW* data) {
    static auto* const function =
        system_function<decltype(::Shell_NotifyIconW)>(L"shell32.dll", "Shell_NotifyIconW");
    return function ? function(message, data) : FALSE;
}

BOOL ShellExecuteExW(SHELLEXECUTEINFOW* info) {
    static auto* const function =
        system_function<decltype(::ShellExecuteExW)>(L"shell32.dll", "ShellExecuteExW");
    if (function) return function(info);
    // Callers that read GetLastError after a FALSE still get a reason.
    SetLastError(ERROR_MOD_NOT_FOUND);
    return FALSE;
}

HRESULT CoInitializeEx(void* reserved, DWORD flags) {
    static auto* const function =
        system_function<decltype(::CoInitializeEx)>(L"ole32.dll", "CoInitializeEx");
    return function ? function(reserved, flags) : E_FAIL;
}

void CoUninitialize() {
    static auto* const function =
        system_function<decltype(::CoUninitialize)>(L"ole32.dll", "CoUninitialize");
    if (function) function();
}

}  // namespace sorvane::win32::lazy
