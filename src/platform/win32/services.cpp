#include "platform/win32/services.h"

#include <objbase.h>
#include <shellapi.h>

#include <system_error>
#include <thread>

#include "platform/win32/system_dlls.h"
#include "platform/win32/wide.h"

namespace sorvane::win32 {

void Win32Browser::open_address(std::string_view address) {
    // The shell may hand the address to a COM handler; it wants COM on the
    // calling thread.
    HRESULT com = lazy::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    std::wstring wide = widen(address);
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    // A failed hand-off is not shown to the user; NOASYNC because the caller
    // may be a thread without a message loop.
    info.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
    info.lpVerb = L"open";
    info.lpFile = wide.c_str();
    info.nShow = SW_SHOWNORMAL;
    lazy::ShellExecuteExW(&info);
    if (SUCCEEDED(com)) lazy::CoUninitialize();
}

void Win32Threads::start_thread(std::function<void()> routine) {
    try {
        std::thread(std::move(routine)).detach();
    } catch (const std::system_error&) {
        // No thread could be made: the caller never looks, the routine does not run.
    }
}

Win32Services::Win32Services(HMODULE program)
    : files(program), skin(files.program_directory()) {}

Services Win32Services::services(Tray& tray) {
    return Services{browser, encoding, files, registry, hotkeys, tray, threads, skin};
}

}  // namespace sorvane::win32
