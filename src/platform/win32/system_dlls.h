// The few functions of shell32 and ole32 the program calls, loaded from the
// system folder at their first call: the window shows without loading either
// DLL, and a DLL of that name beside the program is never taken.
#pragma once

#include <windows.h>
#include <shellapi.h>

namespace sorvane::win32::lazy {

// Each fails as the system's own would when its DLL or function cannot be had.
BOOL Shell_NotifyIconW(DWORD message, NOTIFYICONDATAW* data);   // FALSE
BOOL ShellExecuteExW(SHELLEXECUTEINFOW* info);                   // FALSE
HRESULT CoInitializeEx(void* reserved, DWORD flags);             // E_FAIL
void CoUninitialize();

}  // namespace sorvane::win32::lazy
