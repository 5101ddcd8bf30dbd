// An in-memory toolkit: every control is a record of its properties, and every
// operation is written to a log the tests read back.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/layout.h"
#include "platform/toolkit.h"

namespace sorvane::testing {

// The defaults stand for a fresh control: shown, unchecked, with -1 as the current index, meaning
// no entry chosen.
struct FakeControl {
    std::string text;
    int selected = 0;
    int current_index = -1;
    int visible = 1;
    int window_state = 0;
    int always_on_top = 0;
    std::string icon;
    int checked = 0;
    std::string tag;
    // Set by destroy_window and cleared by load_window; while set, window_handle reports 0.
    bool destroyed = false;
};

struct MessageBoxCall {
    std::string text;
    int style;
    std::string title;
};

class FakeToolkit : public Toolkit {
public:
    // Reads go through the map's operator[], so asking about an id never seeded creates a default
    // record instead of failing.
    std::map<ControlId, FakeControl> controls;
    std::vector<std::string> log;              // operations, in order
    std::vector<MessageBoxCall> message_boxes;
    // One answer is taken from the front per message_box call; once they run out, every box
    // answers kAnswerNo.
    std::deque<int> answers;                   // next message box answers; then kAnswerNo
    ControlId focus = ControlId::none;
    // Counts every call of text, whichever control it reads, so a test can check that no text was
    // read.
    int text_reads = 0;                        // reads of any edit box's text
    // Runs inside a modal load_window, as the user would act on the window.
    std::function<void(ControlId window)> while_modal;

    FakeControl& operator[](ControlId id) { return controls[id]; }

    // Gives the controls of a layout their state at creation.
    void seed(const WindowLayout& layout) {
        // Each record is reset to defaults before the layout's visible, selected and current index
        // are copied in, so state left by an earlier test or window load does not leak through;
        // ids of none are skipped.
        auto& window = controls[layout.window];
        window = FakeControl{};
        for (const auto& control : layout.controls) {
            if (control.id == ControlId::none) continue;
            auto& c = controls[control.id];
            c = FakeControl{};
            c.visible = control.visible ? 1 : 0;
            c.selected = control.selected ? 1 : 0;
            c.current_index = control.current_index;
        }
    }

    std::string text(ControlId id) override {
        ++text_reads;
        return controls[id].text;
    }
    void set_text(ControlId id, std::string_view text) override { controls[id].text = text; }
    int selected(ControlId id) override { return controls[id].selected; }
    void set_selected(ControlId id, int value) override { controls[id].selected = value; }
    int current_index(ControlId id) override { return controls[id].current_index; }
    int visible(ControlId id) override { return controls[id].visible; }
    void set_visible(ControlId id, int value) override { controls[id].visible = value; }
    void set_window_state(ControlId id, int state) override {
        controls[id].window_state = state;
        // Only calls like this one, which change window state, focus, menus or message boxes, go
        // to the log; text, selection and visibility setters leave no entry.
        log.push_back("set_window_state " + name(id) + " " + std::to_string(state));
    }
    int always_on_top(ControlId id) override { return controls[id].always_on_top; }
    void set_always_on_top(ControlId id, int value) override {
        controls[id].always_on_top = value;
        log.push_back("set_always_on_top " + name(id) + " " + std::to_string(value));
    }
    std::string icon(ControlId id) override { return controls[id].icon; }
    int checked(ControlId id) override { return controls[id].checked; }
    void set_checked(ControlId id, int value) override {
        controls[id].checked = value;
        log.push_back("set_checked " + name(id) + " " + std::to_string(value));
    }
    std::string tag(ControlId id) override { return controls[id].tag; }
    void set_tag(ControlId id, std::string_view tag) override { controls[id].tag = tag; }

    void load_window(ControlId window, bool modal) override {
        log.push_back("load_window " + name(window) + (modal ? " modal" : ""));
        controls[window].destroyed = false;
        // Runs between the "load_window … modal" and "closed …" entries, so whatever the callback
        // logs appears between them; a non-modal load logs neither the callback nor a closing
        // entry.
        if (modal && while_modal) while_modal(window);
        if (modal) log.push_back("closed " + name(window));
    }
    void destroy_window(ControlId window) override {
        controls[window].destroyed = true;
        log.push_back("destroy_window " + name(window));
    }
    // Like a real handle, a destroyed window's is no longer valid: 0.
    NativeHandle window_handle(ControlId id) override {
        if (controls[id].destroyed) return 0;
        // For example, an id whose enum value is 3 gets 0x1003; every live id gets a nonzero
        // handle, so 0 only ever means destroyed.
        return 0x1000 + static_cast<NativeHandle>(id);
    }
    void set_focus(ControlId id) override {
        focus = id;
        log.push_back("set_focus " + name(id));
    }
    void append_text(ControlId id, std::string_view text) override { controls[id].text += text; }
    void popup_menu(ControlId window, ControlId menu) override {
        log.push_back("popup_menu " + name(window) + " " + name(menu));
    }
    int message_box(std::string_view text, int style, std::string_view title) override {
        message_boxes.push_back({std::string(text), style, std::string(title)});
        log.push_back("message_box " + std::string(title));
        if (answers.empty()) return kAnswerNo;
        int answer = answers.front();
        answers.pop_front();
        return answer;
    }

    // Used for log entries, so the log reads in the controls' own names rather than their numbers.
    static std::string name(ControlId id) { return std::string(control_name(id)); }
};

}  // namespace sorvane::testing
