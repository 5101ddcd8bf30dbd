// In-memory system services that record what the logic asked of them.
#pragma once

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/services.h"

namespace sorvane::testing {

class FakeBrowser : public Browser {
public:
    // Each call appends the address it was given, so repeated opens of the same address show up as
    // repeated entries, in call order.
    std::vector<std::string> opened;
    void open_address(std::string_view address) override { opened.emplace_back(address); }
};

// INI files as maps; a file exists once written or created by the test.
class FakeFiles : public Files {
public:
    std::string directory = "C:\\Program Files\\Sorvane";
    std::string file_name = "sorvane.exe";
    // Path to a map of (section, key) pairs to values; a path is present as soon as it has an
    // entry, even an empty one.
    std::map<std::string, std::map<std::pair<std::string, std::string>, std::string>> files;
    // When set, write_ini_item still logs the attempt in writes but leaves files untouched and
    // reports failure.
    bool refuse_writes = false;
    std::vector<std::string> writes;   // "section/key=value", in order

    // With the defaults this gives "C:\Program Files\Sorvane\Setup.ini", the path the logic is
    // expected to derive from program_directory.
    std::string settings_path() const { return directory + "\\Setup.ini"; }
    // The map's operator[] inserts an empty item map, so file_exists turns true while every read
    // still gives an empty string.
    void create(const std::string& path) { files[path]; }
    void put(const std::string& path, const std::string& section, const std::string& key,
             const std::string& value) {
        files[path][{section, key}] = value;
    }

    std::string program_directory() override { return directory; }
    std::string program_file_name() override { return file_name; }
    // A missing file and a missing item both read as an empty string, so the logic cannot tell
    // them from a stored empty value.
    bool file_exists(std::string_view path) override { return files.count(std::string(path)) > 0; }
    std::string read_ini_item(std::string_view file, std::string_view section,
                              std::string_view key) override {
        auto f = files.find(std::string(file));
        if (f == files.end()) return {};
        auto item = f->second.find({std::string(section), std::string(key)});
        return item == f->second.end() ? std::string{} : item->second;
    }
    bool write_ini_item(std::string_view file, std::string_view section, std::string_view key,
                        std::string_view value) override {
        // Logged before the refusal check, so tests see refused writes too.
        writes.push_back(std::string(section) + "/" + std::string(key) + "=" + std::string(value));
        if (refuse_writes) return false;
        files[std::string(file)][{std::string(section), std::string(key)}] = value;
        return true;
    }
};

class FakeRegistry : public Registry {
public:
    // Keyed by path alone: the RegistryRoot argument is ignored, so one path under two roots
    // shares one entry.
    std::map<std::string, std::string> values;   // path -> text
    bool refuse_writes = false;

    bool write_registry_text(RegistryRoot, std::string_view path, std::string_view text) override {
        if (refuse_writes) return false;
        values[std::string(path)] = text;
        return true;
    }
    bool delete_registry_value(RegistryRoot, std::string_view path) override {
        if (refuse_writes) return false;
        // Reports false both when refused and when there was no value to erase.
        return values.erase(std::string(path)) > 0;
    }
    bool registry_value_exists(RegistryRoot, std::string_view path) override {
        return values.count(std::string(path)) > 0;
    }
};

class FakeHotkeys : public Hotkeys {
public:
    struct Registration {
        NativeHandle window;
        NativeHandle receiver;
        int modifiers;
        int key_code;
    };
    std::vector<Registration> registered;
    std::vector<std::pair<NativeHandle, int>> unregistered;
    // The same id is returned on every call until the test changes it; each call is recorded in
    // registered before returning, so a refused registration is still listed.
    int next_id = 7;   // what the next registration returns; 0 refuses

    int register_hotkey(NativeHandle window, NativeHandle receiver, int modifiers,
                        int key_code) override {
        registered.push_back({window, receiver, modifiers, key_code});
        return next_id;
    }
    void unregister_hotkey(NativeHandle window, int id) override {
        // Only records the request; the matching entry stays in registered.
        unregistered.emplace_back(window, id);
    }
};

class FakeTray : public Tray {
public:
    struct Icon {
        ControlId window;
        std::string icon;
        std::string tip;
    };
    // Every set_tray_icon call appends, so the last entry is the icon currently shown and the
    // count is the number of calls.
    std::vector<Icon> shown;
    void set_tray_icon(ControlId window, std::string_view icon, std::string_view tip) override {
        shown.push_back({window, std::string(icon), std::string(tip)});
    }
};

// Holds started routines until the test runs them, so it decides the moment.
class FakeThreads : public Threads {
public:
    std::vector<std::function<void()>> started;
    void start_thread(std::function<void()> routine) override {
        started.push_back(std::move(routine));
    }
    void run_all() {
        // Moving the list out first means routines started while these run are kept for the next
        // run_all rather than run now; clear is needed because a moved-from vector is left in an
        // unspecified state.
        auto routines = std::move(started);
        started.clear();
        for (auto& routine : routines) routine();
    }
};

class FakeSkin : public SkinLibrary {
public:
    std::vector<std::pair<std::string, std::string>> attached;
    void attach(std::string_view path, std::string_view second) override {
        attached.emplace_back(path, second);
    }
};

// Identity for UTF-8 to UTF-8; the real conversions are tested on their own.
class FakeEncoding : public TextEncoding {
public:
    // Returns the bytes unchanged whatever the two encoding names are, and never reports a failed
    // conversion.
    std::optional<std::string> convert(std::string_view bytes, std::string_view,
                                       std::string_view) override {
        return std::string(bytes);
    }
};

// All fakes together, with a Services view over them.
struct FakeSystem {
    FakeBrowser browser;
    FakeEncoding encoding;
    FakeFiles files;
    FakeRegistry registry;
    FakeHotkeys hotkeys;
    FakeTray tray;
    FakeThreads threads;
    FakeSkin skin;
    // Declared last so that every fake it refers to is already constructed, since members are
    // initialised in declaration order.
    Services services{browser, encoding, files, registry, hotkeys, tray, threads, skin};
};

}  // namespace sorvane::testing
