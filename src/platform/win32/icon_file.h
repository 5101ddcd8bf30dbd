// Icons as .ico file bytes: the form the toolkit's icon property hands out
// and the tray takes back.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win32/handles.h"

namespace sorvane::win32 {

// One image of an icon file; data points into the file's bytes.
struct IconImage {
    int width = 0;       // 256 is stored as 0 in the directory
    int height = 0;
    int bit_count = 0;
    std::string_view data;
};

// The directory of an .ico file, each image checked to lie inside the bytes;
// nothing when the bytes are no icon file.
std::optional<std::vector<IconImage>> parse_icon_file(std::string_view bytes);

// An .ico file from an RT_GROUP_ICON directory and its RT_ICON images by id;
// empty when the directory is malformed or an image is missing.
std::string icon_file_from_group(std::string_view group,
                                 const std::function<std::string_view(WORD id)>& image);

// The icon group resource of a module as .ico bytes; empty when it has none.
std::string icon_file_from_module(HMODULE module, const wchar_t* name);

// The image of the .ico bytes that suits cx by cy best, as the system would
// choose from a resource; empty when the bytes hold no usable image.
UniqueIcon icon_from_file_bytes(std::string_view bytes, int cx, int cy);

}  // namespace sorvane::win32
