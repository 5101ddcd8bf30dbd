// The closed skinning library SkinH_EL.dll, loaded from the program's own
// folder only.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "platform/services.h"

namespace sorvane::win32 {

class Win32SkinLibrary : public SkinLibrary {
public:
    explicit Win32SkinLibrary(std::string program_directory);
    // Both texts reach the library in code page 936. A missing library or
    // entry, or a text that code page cannot hold, skips the call.
    void attach(std::string_view skin_file_path, std::string_view second) override;

private:
    std::string directory_;
    // Never freed: the library hooks our windows, and unloading it under them
    // would leave them calling into freed code.
    HMODULE library_ = nullptr;
};

}  // namespace sorvane::win32
