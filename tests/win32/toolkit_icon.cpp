// The icon property's .ico bytes, and the tray's way back to an icon.
#include <algorithm>
#include <cstring>
#include <map>

#include "platform/win32/icon_file.h"
#include "toolkit_fixture.h"
#include "../../resources/resource_ids.h"

namespace sorvane::win32::testing {
namespace {

// One 32-bit image as an icon resource holds it: a DIB header of double
// height, the pixels, and an empty AND mask.
std::string dib_image(int size, uint32_t bgra) {
    BITMAPINFOHEADER header{};
    header.biSize = sizeof(header);
    header.biWidth = size;
    // An icon DIB counts the colour image and the AND mask together in its height, so a 32 px
    // image says 64.
    header.biHeight = size * 2;
    header.biPlanes = 1;
    header.biBitCount = 32;
    std::string out(reinterpret_cast<const char*>(&header), sizeof(header));
    for (int i = 0; i < size * size; ++i) out.append(reinterpret_cast<const char*>(&bgra), 4);
    // The AND mask has one bit per pixel, with each row padded to 4 bytes. For 16 px that is (16 +
    // 31) / 32 * 4 = 4 bytes a row, 64 bytes in all, every one zero.
    out.append(static_cast<size_t>(((size + 31) / 32) * 4 * size), '\0');
    return out;
}

// Writes the low `bytes` bytes of value, least significant first, as the icon formats store
// numbers.
void put(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// An RT_GROUP_ICON directory naming each image by resource id.
std::string group_of(const std::map<WORD, std::string>& images) {
    std::string group;
    // Reserved 0, type 1 for an icon, then the image count.
    put(group, 0, 2);
    put(group, 1, 2);
    put(group, static_cast<uint32_t>(images.size()), 2);
    for (const auto& [id, image] : images) {
        // Reads biWidth, at offset 4 of the header that dib_image puts first.
        int size = *reinterpret_cast<const LONG*>(image.data() + 4);
        // A 256 px image is stored as 0 in the one-byte width and height fields.
        put(group, static_cast<uint32_t>(size == 256 ? 0 : size), 1);
        put(group, static_cast<uint32_t>(size == 256 ? 0 : size), 1);
        put(group, 0, 2);   // colours, reserved
        put(group, 1, 2);   // planes
        put(group, 32, 2);
        // The image's byte count, then its resource id where an .ico file would hold an offset.
        put(group, static_cast<uint32_t>(image.size()), 4);
        put(group, id, 2);
    }
    return group;
}

std::string built_icon_file(const std::map<WORD, std::string>& images) {
    // Each id is looked up in images. An id missing from the map yields an empty view.
    return icon_file_from_group(group_of(images), [&images](WORD id) -> std::string_view {
        auto found = images.find(id);
        return found == images.end() ? std::string_view{} : std::string_view(found->second);
    });
}

// Takes the width of the colour bitmap, or of the mask when there is none. GetIconInfo hands over
// both bitmaps, so they are deleted here. Gives 0 when the icon cannot be read.
int icon_width(HICON icon) {
    ICONINFO info{};
    if (!GetIconInfo(icon, &info)) return 0;
    BITMAP bitmap{};
    GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof(bitmap), &bitmap);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return bitmap.bmWidth;
}

TEST(IconFile, GroupResourceBecomesAnIcoFileWithItsImages) {
    const std::map<WORD, std::string> images{{5, dib_image(32, 0xFF2060C0)},
                                             {9, dib_image(16, 0x80FF0000)}};
    std::string file = built_icon_file(images);
    // Images come back in the map's id order, 5 then 9, with their bytes unchanged.
    auto parsed = parse_icon_file(file);
    ASSERT_TRUE(parsed.has_value());
    ASSERT_EQ(parsed->size(), 2u);
    EXPECT_EQ((*parsed)[0].width, 32);
    EXPECT_EQ((*parsed)[0].bit_count, 32);
    EXPECT_EQ((*parsed)[0].data, images.at(5));
    EXPECT_EQ((*parsed)[1].width, 16);
    EXPECT_EQ((*parsed)[1].data, images.at(9));
}

TEST(IconFile, TrayIconTakesTheImageOfTheAskedSize) {
    std::string file = built_icon_file({{1, dib_image(48, 0xFF000000)},
                                        {2, dib_image(32, 0xFF00FF00)},
                                        {3, dib_image(16, 0xFFFF0000)}});
    for (int size : {16, 32, 48}) {
        // The asked size is given as both width and height, and the icon's width must match it.
        UniqueIcon icon = icon_from_file_bytes(file, size, size);
        ASSERT_TRUE(icon) << size;
        EXPECT_EQ(icon_width(icon.get()), size);
    }
}

TEST(IconFile, MalformedBytesGiveNoIcon) {
    std::string good = built_icon_file({{1, dib_image(16, 0xFF0000FF)}});
    // Copies the good file and overwrites bytes at the given offset. The header is 6 bytes and
    // each directory entry 16, so offset 2 is the type, 4 the count, 14 the first entry's byte
    // count and 18 its data offset.
    auto with = [&good](size_t at, std::string_view bytes) {
        std::string copy = good;
        copy.replace(at, bytes.size(), bytes);
        return copy;
    };
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"header only", good.substr(0, 6)},
        {"a cursor, not an icon", with(2, std::string("\x02\x00", 2))},
        {"no images", with(4, std::string("\x00\x00", 2))},
        {"directory cut short", good.substr(0, 14)},
        {"image past the end", with(14, std::string("\xFF\xFF\x00\x00", 4))},
        {"offset past the end", with(18, std::string("\x00\x00\x01\x00", 4))},
        {"image cut short", good.substr(0, good.size() - 1)},
    };
    for (const auto& [name, bytes] : cases) {
        // Each malformed case must fail both in parsing and in making an icon.
        EXPECT_FALSE(parse_icon_file(bytes).has_value()) << name;
        EXPECT_FALSE(icon_from_file_bytes(bytes, 16, 16)) << name;
    }
    // A group naming an image the module lacks gives no file at all.
    std::string group = group_of({{4, dib_image(16, 0)}});
    // The lookup finds nothing for id 4, so the whole result is empty rather than a file that
    // lacks one image.
    EXPECT_EQ(icon_file_from_group(group, [](WORD) { return std::string_view{}; }), "");
}

// The alpha values of an icon as the system made it, read back from its
// colour bitmap; empty when it has none.
std::vector<BYTE> icon_alphas(HICON icon, int size) {
    ICONINFO info{};
    if (!GetIconInfo(icon, &info)) return {};
    std::vector<BYTE> pixels(static_cast<size_t>(size) * size * 4);
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    format.bmiHeader.biWidth = size;
    format.bmiHeader.biHeight = -size;   // top-down
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    HDC screen = GetDC(nullptr);
    // GetDIBits converts the colour bitmap into the 32-bit top-down format asked for and returns
    // the number of rows copied. An icon without a colour bitmap gives 0 rows, and so an empty
    // result.
    int rows = info.hbmColor ? GetDIBits(screen, info.hbmColor, 0, static_cast<UINT>(size),
                                         pixels.data(), &format, DIB_RGB_COLORS)
                             : 0;
    ReleaseDC(nullptr, screen);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    if (rows != size) return {};
    std::vector<BYTE> alphas;
    // In the BGRA layout, every fourth byte from index 3 is alpha.
    for (size_t i = 3; i < pixels.size(); i += 4) alphas.push_back(pixels[i]);
    return alphas;
}

// The program icon that sorvane.exe and these tests link: nine 32-bit images
// with alpha, the large ones PNG, the ones the window and the tray draw
// uncompressed, each one an icon the system can make.
TEST_F(ToolkitTest, IconPropertyIsTheProgramIconAsIcoBytes) {
    // The icon resource must be linked into the test binary, or the toolkit has no program icon to
    // return.
    ASSERT_TRUE(FindResourceW(nullptr, MAKEINTRESOURCEW(IDI_SORVANE), RT_GROUP_ICON))
        << "the program icon resource is not linked";
    open_main();
    std::string bytes = toolkit->icon(ControlId::MainWindow);
    auto images = parse_icon_file(bytes);
    ASSERT_TRUE(images.has_value());
    std::vector<int> sizes;
    for (const auto& image : *images) {
        sizes.push_back(image.width);
        EXPECT_EQ(image.height, image.width);
        EXPECT_EQ(image.bit_count, 32) << image.width;
        // The eight-byte PNG signature marks an image stored compressed.
        const bool png = image.data.starts_with("\x89PNG\r\n\x1a\n");
        if (image.width <= 48) {
            // Images of 48 px and smaller must be uncompressed DIBs.
            EXPECT_FALSE(png) << image.width << " px needs a PNG decoder";
        }
        if (png) {
            // IHDR: big-endian width and height, 8 bits per channel, RGBA.
            ASSERT_GE(image.data.size(), 26u);
            // Reads four bytes at the given offset, most significant first.
            auto be = [&](size_t at) {
                auto b = reinterpret_cast<const unsigned char*>(image.data.data()) + at;
                return (b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3];
            };
            // After the 8-byte signature come the chunk's 4-byte length and, at offset 12, its
            // name. Width follows at 16, height at 20, bit depth at 24 and colour type at 25.
            EXPECT_EQ(image.data.substr(12, 4), "IHDR");
            EXPECT_EQ(be(16), image.width);
            EXPECT_EQ(be(20), image.height);
            EXPECT_EQ(image.data[24], 8) << image.width;
            EXPECT_EQ(image.data[25], 6) << image.width << " px is not RGBA";
        } else {
            ASSERT_GE(image.data.size(), sizeof(BITMAPINFOHEADER));
            BITMAPINFOHEADER header;
            std::memcpy(&header, image.data.data(), sizeof(header));
            EXPECT_EQ(header.biWidth, image.width);
            // The double height of an icon DIB, as dib_image writes it.
            EXPECT_EQ(header.biHeight, image.height * 2);
            EXPECT_EQ(header.biBitCount, 32);
        }
        // Each image's own size is asked for in turn, and the icon made must have that width.
        UniqueIcon icon = icon_from_file_bytes(bytes, image.width, image.width);
        ASSERT_TRUE(icon) << image.width;
        EXPECT_EQ(icon_width(icon.get()), image.width);
        auto alphas = icon_alphas(icon.get(), image.width);
        ASSERT_FALSE(alphas.empty()) << image.width;
        // Soft edges: some pixels partly or wholly transparent, the tile opaque.
        EXPECT_LT(*std::min_element(alphas.begin(), alphas.end()), 255) << image.width;
        EXPECT_EQ(*std::max_element(alphas.begin(), alphas.end()), 255) << image.width;
    }
    // Sorted largest first, so the check does not depend on the order of the images in the file.
    std::sort(sizes.rbegin(), sizes.rend());
    EXPECT_EQ(sizes, (std::vector<int>{256, 128, 96, 72, 64, 48, 32, 24, 16}));
}

TEST_F(ToolkitTest, WindowWithoutProgramIconHasNoIconBytes) {
    toolkit->load_window(ControlId::AboutWindow, false);
    // The about layout does not set has_program_icon, so its icon bytes are empty.
    EXPECT_EQ(toolkit->icon(ControlId::AboutWindow), "");
    EXPECT_EQ(toolkit->icon(ControlId::MainWindow), "") << "not created";
}

}  // namespace
}  // namespace sorvane::win32::testing
