// The process entry: builds the start window, runs the message loop until the
// window is gone and ends the process with exit code 0. The program reads no
// command line and no environment variable.
#include <windows.h>

#include "app/program.h"
#include "platform/layout.h"
#include "platform/win32/services.h"
#include "platform/win32/toolkit.h"

namespace {

[[noreturn]] void start_program(HINSTANCE instance) {
    // These live until the process ends: the start-up worker may still be
    // using them when the window goes away, so nothing is torn down before
    // ExitProcess.
    static sorvane::Program* program = nullptr;
    static sorvane::win32::Win32Toolkit toolkit(
        instance, [](sorvane::ControlId window) -> const sorvane::WindowLayout& {
            return sorvane::layout_of(window);
        },
        [](sorvane::ControlId window) { return program ? program->events_of(window) : nullptr; });
    static sorvane::win32::Win32Services system;
    static sorvane::Services services = system.services(toolkit);
    static sorvane::Program instance_program(toolkit, services);
    program = &instance_program;

    toolkit.load_start_window(sorvane::ControlId::MainWindow);
    toolkit.run_message_loop();
    ExitProcess(0);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    start_program(instance);
}
