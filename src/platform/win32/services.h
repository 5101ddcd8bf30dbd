// The system services over the Windows API: browser hand-off, code pages,
// files and INI items, registry, hotkeys, threads and the skinning library.
#pragma once

#include <windows.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services.h"
#include "platform/win32/skin_library.h"

namespace sorvane::win32 {

class Win32Browser : public Browser {
public:
    void open_address(std::string_view address) override;
};

// Code page 936 for "GB2312", "GBK" and "CP936"; 65001 for "UTF-8". Strict:
// invalid input or a character the target cannot hold gives nothing.
class Win32Encoding : public TextEncoding {
public:
    std::optional<std::string> convert(std::string_view bytes, std::string_view from,
                                       std::string_view to) override;
};

// Paths of the module given (nullptr: the program file). INI items go through
// our own code page 936 codec, never the profile functions.
class Win32Files : public Files {
public:
    explicit Win32Files(HMODULE module = nullptr);
    std::string program_directory() override;
    std::string program_file_name() override;
    bool file_exists(std::string_view path) override;
    std::string read_ini_item(std::string_view file, std::string_view section,
                              std::string_view key) override;
    bool write_ini_item(std::string_view file, std::string_view section, std::string_view key,
                        std::string_view value) override;

private:
    std::wstring module_path() const;
    HMODULE module_;
    Win32Encoding encoding_;
};

// Text values under HKEY_LOCAL_MACHINE; the path's last backslash separates
// the key from the value name.
class Win32Registry : public Registry {
public:
    bool write_registry_text(RegistryRoot root, std::string_view path,
                             std::string_view text) override;
    bool delete_registry_value(RegistryRoot root, std::string_view path) override;
    bool registry_value_exists(RegistryRoot root, std::string_view path) override;
};

// Called on the thread that owns the receiver, as RegisterHotKey requires.
class Win32Hotkeys : public Hotkeys {
public:
    int register_hotkey(NativeHandle window, NativeHandle receiver, int modifiers,
                        int key_code) override;
    void unregister_hotkey(NativeHandle window, int id) override;

private:
    int next_id_ = 1;
    // The release names the main window, but the system keeps the hotkey
    // under the receiver it was registered for.
    std::map<int, HWND> receivers_;
};

class Win32Threads : public Threads {
public:
    void start_thread(std::function<void()> routine) override;
};

// Every service of the program but the tray, which the window toolkit owns.
struct Win32Services {
    explicit Win32Services(HMODULE program = nullptr);

    Services services(Tray& tray);

    Win32Browser browser;
    Win32Encoding encoding;
    Win32Files files;
    Win32Registry registry;
    Win32Hotkeys hotkeys;
    Win32Threads threads;
    Win32SkinLibrary skin;
};

}  // namespace sorvane::win32
