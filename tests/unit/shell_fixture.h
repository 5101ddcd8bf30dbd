// A Shell over the in-memory toolkit and services, with the helpers the shell
// and settings tests share.
#pragma once

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "fakes/fake_services.h"
#include "fakes/fake_toolkit.h"
#include "shell/shell.h"

namespace sorvane::testing {

inline constexpr const char* kMakerPage = "http://www.kelmo.example";
inline constexpr const char* kAutorunPath = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run\\KelmoSearch";

class ShellTest : public ::testing::Test {
protected:
    FakeToolkit ui;
    FakeSystem sys;
    Shell shell{ui, sys.services, kMakerPage};

    std::string path() const { return sys.files.settings_path(); }
    void store(const std::string& section, const std::string& key, const std::string& value) {
        sys.files.put(path(), section, key, value);
    }
    void store_on_top(const std::string& value) { store("操作", "是否置顶", value); }
    std::string stored_on_top() { return sys.files.read_ini_item(path(), "操作", "是否置顶"); }

    // Start-up as the program runs it, worker included; the log starts empty.
    void start() {
        shell.initialise_main_window();
        sys.threads.run_all();
        ui.log.clear();
        sys.files.writes.clear();
    }

    int on_top() { return ui[ControlId::MainWindow].always_on_top; }
    int top_checked() { return ui[ControlId::置顶].checked; }
    int shown() { return ui[ControlId::MainWindow].visible; }

    bool logged(const std::string& entry) const {
        return std::find(ui.log.begin(), ui.log.end(), entry) != ui.log.end();
    }
    bool logged_starting(const std::string& prefix) const {
        return std::any_of(ui.log.begin(), ui.log.end(),
                           [&](const std::string& e) { return e.rfind(prefix, 0) == 0; });
    }
    // Position of an entry in the log; the log's size when absent.
    std::size_t position(const std::string& entry) const {
        return std::find(ui.log.begin(), ui.log.end(), entry) - ui.log.begin();
    }
};

}  // namespace sorvane::testing
