// The operating-system services the logic calls, each behind a small interface
// so that tests can force the hard cases (a refused hotkey, a registry that
// will not be written, a disk that refuses a file).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/control_ids.h"
#include "platform/toolkit.h"

namespace sorvane {

class Browser {
public:
    virtual ~Browser() = default;
    // Hands a UTF-8 address to the user's default web browser.
    virtual void open_address(std::string_view address) = 0;
};

class TextEncoding {
public:
    virtual ~TextEncoding() = default;
    // Converts bytes between two named encodings ("GBK", "UTF-8", ...);
    // nothing when the input is not valid in the source encoding or the
    // target cannot hold it.
    virtual std::optional<std::string> convert(std::string_view bytes, std::string_view from,
                                               std::string_view to) = 0;
};

class Files {
public:
    virtual ~Files() = default;
    virtual std::string program_directory() = 0;   // no trailing backslash
    virtual std::string program_file_name() = 0;
    virtual bool file_exists(std::string_view path) = 0;
    // A missing file, section or key reads as the empty text.
    virtual std::string read_ini_item(std::string_view file, std::string_view section,
                                      std::string_view key) = 0;
    // Creates the file, section and key as needed; false when the file could
    // not be written.
    virtual bool write_ini_item(std::string_view file, std::string_view section,
                                std::string_view key, std::string_view value) = 0;
};

enum class RegistryRoot { local_machine };

// Registry paths name the key; their last segment names the value.
class Registry {
public:
    virtual ~Registry() = default;
    virtual bool write_registry_text(RegistryRoot root, std::string_view path,
                                     std::string_view text) = 0;
    virtual bool delete_registry_value(RegistryRoot root, std::string_view path) = 0;
    virtual bool registry_value_exists(RegistryRoot root, std::string_view path) = 0;
};

// Modifier bits the program stores and passes.
inline constexpr int kModifierCtrl = 1;
inline constexpr int kModifierShift = 2;
inline constexpr int kModifierAlt = 4;

class Hotkeys {
public:
    virtual ~Hotkeys() = default;
    // Returns the id registered, 0 when the system refused. Presses arrive as
    // the receiver's notification event with the id first.
    virtual int register_hotkey(NativeHandle window, NativeHandle receiver, int modifiers,
                                int key_code) = 0;
    virtual void unregister_hotkey(NativeHandle window, int id) = 0;
};

class Tray {
public:
    virtual ~Tray() = default;
    // Shows the icon (icon file bytes) with its tooltip; mouse actions on it
    // arrive as the window's tray_event.
    virtual void set_tray_icon(ControlId window, std::string_view icon, std::string_view tip) = 0;
};

class Threads {
public:
    virtual ~Threads() = default;
    // Runs the routine once on a new thread; nothing waits for it.
    virtual void start_thread(std::function<void()> routine) = 0;
};

class SkinLibrary {
public:
    virtual ~SkinLibrary() = default;
    // Hands the skin file to the skinning library, if it is there.
    virtual void attach(std::string_view skin_file_path, std::string_view second) = 0;
};

// Everything the logic needs of the system, passed in by reference.
struct Services {
    Browser& browser;
    TextEncoding& encoding;
    Files& files;
    Registry& registry;
    Hotkeys& hotkeys;
    Tray& tray;
    Threads& threads;
    SkinLibrary& skin;
};

}  // namespace sorvane
