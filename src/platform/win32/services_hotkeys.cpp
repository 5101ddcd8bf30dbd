#include "platform/win32/services.h"

namespace sorvane::win32 {
namespace {

HWND to_hwnd(NativeHandle handle) { return reinterpret_cast<HWND>(handle); }

// The program's modifier bits are not the system's: 1 Ctrl, 2 Shift, 4 Alt.
UINT system_modifiers(int modifiers) {
    UINT out = 0;
    if (modifiers & kModifierCtrl) out |= MOD_CONTROL;
    if (modifiers & kModifierShift) out |= MOD_SHIFT;
    if (modifiers & kModifierAlt) out |= MOD_ALT;
    return out;
}

}  // namespace

int Win32Hotkeys::register_hotkey(NativeHandle, NativeHandle receiver, int modifiers,
                                  int key_code) {
    HWND target = to_hwnd(receiver);
    int id = next_id_;
    // Holding the keys down must not toggle the window back and forth.
    if (!RegisterHotKey(target, id, system_modifiers(modifiers) | MOD_NOREPEAT,
                        static_cast<UINT>(key_code)))
        return 0;
    ++next_id_;
    receivers_[id] = target;
    return id;
}

void Win32Hotkeys::unregister_hotkey(NativeHandle, int id) {
    auto found = receivers_.find(id);
    // An id we never handed out (0: the system refused the keys), or one
    // released already: nothing to do.
    if (found == receivers_.end()) return;
    UnregisterHotKey(found->second, id);
    receivers_.erase(found);
}

}  // namespace sorvane::win32
