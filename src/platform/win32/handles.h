// One owner template for Windows handles, and one line per handle kind.
// Move-only; each kind has its own empty value and its own way to close.
#pragma once

#include <windows.h>

#include <utility>

namespace sorvane::win32 {

template <typename Handle, auto Close, Handle Empty = Handle{}>
class Unique {
public:
    Unique() = default;
    explicit Unique(Handle handle) : handle_(handle) {}
    Unique(const Unique&) = delete;
    Unique& operator=(const Unique&) = delete;
    Unique(Unique&& other) noexcept : handle_(other.release()) {}
    Unique& operator=(Unique&& other) noexcept {
        if (this != &other) reset(other.release());
        return *this;
    }
    ~Unique() { reset(); }

    Handle get() const { return handle_; }
    explicit operator bool() const { return handle_ != Empty; }
    Handle release() { return std::exchange(handle_, Empty); }
    void reset(Handle handle = Empty) {
        Handle old = std::exchange(handle_, handle);
        if (old != Empty) Close(old);
    }

private:
    Handle handle_ = Empty;
};

inline void close_handle(HANDLE h) { CloseHandle(h); }
inline void close_key(HKEY h) { RegCloseKey(h); }
inline void free_module(HMODULE h) { FreeLibrary(h); }
inline void destroy_icon(HICON h) { DestroyIcon(h); }
inline void delete_gdi(HGDIOBJ h) { DeleteObject(h); }
inline void destroy_menu(HMENU h) { DestroyMenu(h); }
inline void destroy_window(HWND h) { DestroyWindow(h); }

// CreateFile's INVALID_HANDLE_VALUE is no constant expression: store nullptr for it.
using UniqueHandle = Unique<HANDLE, close_handle>;
using UniqueKey = Unique<HKEY, close_key>;
using UniqueModule = Unique<HMODULE, free_module>;
using UniqueIcon = Unique<HICON, destroy_icon>;
using UniqueFont = Unique<HFONT, delete_gdi>;
using UniqueBitmap = Unique<HBITMAP, delete_gdi>;
using UniqueBrush = Unique<HBRUSH, delete_gdi>;
using UniqueMenu = Unique<HMENU, destroy_menu>;
using UniqueWindow = Unique<HWND, destroy_window>;

}  // namespace sorvane::win32
