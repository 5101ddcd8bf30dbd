#include "platform/win32/icon_file.h"

#include <cstdint>
#include <cstring>

namespace sorvane::win32 {

namespace {

// Little-endian fields read from raw bytes; the layouts are packed, so no
// struct is laid over them.
uint16_t word_at(std::string_view bytes, size_t offset) {
    auto b = reinterpret_cast<const unsigned char*>(bytes.data()) + offset;
    return static_cast<uint16_t>(b[0] | (b[1] << 8));
}
uint32_t dword_at(std::string_view bytes, size_t offset) {
    return static_cast<uint32_t>(word_at(bytes, offset)) |
           (static_cast<uint32_t>(word_at(bytes, offset + 2)) << 16);
}
void put_word(std::string& out, uint16_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>(value >> 8));
}
void put_dword(std::string& out, uint32_t value) {
    put_word(out, static_cast<uint16_t>(value & 0xFFFF));
    put_word(out, static_cast<uint16_t>(value >> 16));
}

constexpr size_t kHeaderSize = 6;        // reserved, type (1 = icon), count
constexpr size_t kFileEntrySize = 16;    // ... bytes in image, offset of image
constexpr size_t kGroupEntrySize = 14;   // ... bytes in image, resource id

// The twelve leading bytes an icon file entry and a group entry share.
struct EntryHead {
    std::string_view bytes;   // width, height, colours, reserved, planes, bit count
    uint32_t size = 0;
};

std::optional<std::vector<EntryHead>> read_directory(std::string_view bytes, size_t entry_size) {
    if (bytes.size() < kHeaderSize || word_at(bytes, 0) != 0 || word_at(bytes, 2) != 1)
        return std::nullopt;
    size_t count = word_at(bytes, 4);
    if (count == 0 || bytes.size() < kHeaderSize + count * entry_size) return std::nullopt;
    std::vector<EntryHead> entries;
    for (size_t i = 0; i < count; ++i) {
        size_t at = kHeaderSize + i * entry_size;
        entries.push_back({bytes.substr(at, 8), dword_at(bytes, at + 8)});
    }
    return entries;
}

int dimension(std::string_view head, size_t index) {
    int value = static_cast<unsigned char>(head[index]);
    return value == 0 ? 256 : value;
}

}  // namespace

std::optional<std::vector<IconImage>> parse_icon_file(std::string_view bytes) {
    auto entries = read_directory(bytes, kFileEntrySize);
    if (!entries) return std::nullopt;
    std::vector<IconImage> images;
    for (size_t i = 0; i < entries->size(); ++i) {
        const auto& entry = (*entries)[i];
        uint32_t offset = dword_at(bytes, kHeaderSize + i * kFileEntrySize + 12);
        if (entry.size == 0 || offset > bytes.size() || entry.size > bytes.size() - offset)
            return std::nullopt;
        images.push_back({dimension(entry.bytes, 0), dimension(entry.bytes, 1),
                          word_at(entry.bytes, 6), bytes.substr(offset, entry.size)});
    }
    return images;
}

std::string icon_file_from_group(std::string_view group,
                                 const std::function<std::string_view(WORD id)>& image) {
    auto entries = read_directory(group, kGroupEntrySize);
    if (!entries) return {};
    std::vector<std::string_view> data;
    for (size_t i = 0; i < entries->size(); ++i) {
        auto bytes = image(word_at(group, kHeaderSize + i * kGroupEntrySize + 12));
        if (bytes.empty()) return {};
        data.push_back(bytes);
    }
    std::string out;
    put_word(out, 0);
    put_word(out, 1);
    put_word(out, static_cast<uint16_t>(entries->size()));
    // The size in the group entry is the resource's own; the file must give
    // the size of the bytes it really holds.
    uint32_t offset = static_cast<uint32_t>(kHeaderSize + entries->size() * kFileEntrySize);
    for (size_t i = 0; i < entries->size(); ++i) {
        out.append((*entries)[i].bytes);
        put_dword(out, static_cast<uint32_t>(data[i].size()));
        put_dword(out, offset);
        offset += static_cast<uint32_t>(data[i].size());
    }
    for (auto bytes : data) out.append(bytes);
    return out;
}

namespace {

std::string_view resource_bytes(HMODULE module, const wchar_t* name, const wchar_t* type) {
    HRSRC found = FindResourceW(module, name, type);
    if (!found) return {};
    HGLOBAL loaded = LoadResource(module, found);
    if (!loaded) return {};
    auto data = static_cast<const char*>(LockResource(loaded));
    return data ? std::string_view(data, SizeofResource(module, found)) : std::string_view{};
}

}  // namespace

std::string icon_file_from_module(HMODULE module, const wchar_t* name) {
    auto group = resource_bytes(module, name, RT_GROUP_ICON);
    if (group.empty()) return {};
    return icon_file_from_group(group, [module](WORD id) {
        return resource_bytes(module, MAKEINTRESOURCEW(id), RT_ICON);
    });
}

UniqueIcon icon_from_file_bytes(std::string_view bytes, int cx, int cy) {
    auto images = parse_icon_file(bytes);
    if (!images) return {};
    // Turn the file directory into a resource directory (ids 1..n) so that the
    // system's own choice of image applies.
    std::string group(bytes.substr(0, kHeaderSize));
    for (size_t i = 0; i < images->size(); ++i) {
        group.append(bytes.substr(kHeaderSize + i * kFileEntrySize, 12));
        put_word(group, static_cast<uint16_t>(i + 1));
    }
    std::vector<BYTE> directory(group.begin(), group.end());
    int id = LookupIconIdFromDirectoryEx(directory.data(), TRUE, cx, cy, LR_DEFAULTCOLOR);
    if (id < 1 || static_cast<size_t>(id) > images->size()) return {};
    auto data = (*images)[static_cast<size_t>(id - 1)].data;
    // CreateIconFromResourceEx wants writable, aligned bytes of its own.
    std::vector<BYTE> image(data.begin(), data.end());
    return UniqueIcon(CreateIconFromResourceEx(image.data(), static_cast<DWORD>(image.size()), TRUE,
                                               0x00030000, cx, cy, LR_DEFAULTCOLOR));
}

}  // namespace sorvane::win32
