// The three window layouts as tables: one line per control, in the window's
// order of controls (creation and tab order). Positions are left, top, width,
// height in pixels; page controls count from the tab control's top-left
// corner, Google's language radios from their group box's.

#include <stdexcept>
#include <string>

#include "platform/layout.h"

namespace sorvane {

namespace {

using enum ControlId;

constexpr Font kPageTitleFont{"宋体", 12, 400};
constexpr Font kCategoryFont{"宋体", 14, 400};
// The Baidu query box is drawn at height 14, the other pages' at 15.
constexpr Font kBaiduQueryFont{"宋体", 14, 400};
constexpr Font kQueryFont{"宋体", 15, 400};
constexpr Font kHotkeyButtonFont{"宋体", 12, 400};

// What sets one radio apart from its neighbours at creation.
enum RadioFlags : unsigned {
    kPlain = 0,
    kSelected = 1,     // the page's choice when the window opens
    kGroupStart = 2,   // first radio of its group in the window's order
};

ControlLayout radio(ControlId id, ControlId parent, int page, Rect rect,
                    std::string_view caption, Font font, unsigned flags) {
    ControlLayout c;
    c.id = id;
    c.kind = ControlKind::radio_button;
    c.parent = parent;
    c.page = page;
    c.rect = rect;
    c.caption = caption;
    c.font = font;
    c.selected = (flags & kSelected) != 0;
    c.group_start = (flags & kGroupStart) != 0;
    c.hand_cursor = true;
    return c;
}

// A category radio of a page: the row that decides which address a search opens.
ControlLayout category(int page, ControlId id, Rect rect, std::string_view caption,
                       unsigned flags = kPlain) {
    return radio(id, 高级选择夹1, page, rect, caption, kCategoryFont, flags);
}

// Google's language radios sit in 分组框1, in the toolkit's default font.
ControlLayout language(ControlId id, Rect rect, std::string_view caption,
                       unsigned flags = kPlain) {
    return radio(id, 分组框1, 1, rect, caption, kDefaultFont, flags);
}

// A page's "more" list: entries only, nothing chosen until the user picks one.
ControlLayout more_list(int page, ControlId id, Rect rect,
                        std::vector<std::string_view> entries) {
    ControlLayout c;
    c.id = id;
    c.kind = ControlKind::drop_down_list;
    c.parent = 高级选择夹1;
    c.page = page;
    c.rect = rect;
    c.entries = std::move(entries);
    c.current_index = -1;
    return c;
}

ControlLayout query_box(int page, ControlId id, Rect rect, Font font = kQueryFont) {
    ControlLayout c;
    c.id = id;
    c.kind = ControlKind::edit_box;
    c.parent = 高级选择夹1;
    c.page = page;
    c.rect = rect;
    c.font = font;
    return c;
}

ControlLayout search_button(int page, ControlId id, Rect rect, std::string_view caption) {
    ControlLayout c;
    c.id = id;
    c.kind = ControlKind::button;
    c.parent = 高级选择夹1;
    c.page = page;
    c.rect = rect;
    c.caption = caption;
    c.hand_cursor = true;
    return c;
}

ControlLayout control(ControlId id, ControlKind kind, ControlId parent, Rect rect,
                      std::string_view caption = {}, Font font = kDefaultFont) {
    ControlLayout c;
    c.id = id;
    c.kind = kind;
    c.parent = parent;
    c.rect = rect;
    c.caption = caption;
    c.font = font;
    return c;
}

ControlLayout hidden_on_first_page(ControlId id, ControlKind kind, Rect rect) {
    ControlLayout c;
    c.id = id;
    c.kind = kind;
    c.parent = 高级选择夹1;
    c.page = 0;
    c.rect = rect;
    c.visible = false;
    return c;
}

ControlLayout menu_item(ControlId id, std::string_view caption) {
    ControlLayout c;
    c.id = id;
    c.kind = ControlKind::menu_item;
    c.parent = 菜单;
    c.caption = caption;
    return c;
}

ControlLayout menu_separator() {
    ControlLayout c;
    c.kind = ControlKind::menu_separator;
    c.parent = 菜单;
    return c;
}

WindowLayout make_main_window() {
    WindowLayout w;
    w.window = MainWindow;
    w.title = "Sorvane";
    w.rect = {50, 50, 480, 180};
    w.fixed_frame = true;
    w.has_program_icon = true;
    // The page icon list is not in page order: image 5 belongs to no page.
    w.pages = {
        {"百度", 0}, {"Google", 1}, {"雅虎", 4}, {"有道", 3},
        {"搜搜", 2}, {"搜狗", 6}, {"狗狗", 7},
    };
    w.page_title_font = kPageTitleFont;

    ControlLayout tabs = control(高级选择夹1, ControlKind::tab_control, MainWindow,
                                 {8, 7, 456, 136}, {}, kPageTitleFont);

    ControlLayout menu;
    menu.id = 菜单;
    menu.kind = ControlKind::menu;
    menu.parent = MainWindow;
    menu.caption = "菜单";
    menu.visible = false;   // no menu bar: the items only ever appear as a popup

    w.controls = {
        tabs,

        // 0 百度
        category(0, 百度_网页, {5, 45, 48, 20}, "网页", kSelected | kGroupStart),
        category(0, 百度_新闻, {53, 45, 48, 20}, "新闻"),
        category(0, 百度_贴吧, {101, 45, 48, 20}, "贴吧"),
        category(0, 百度_知道, {149, 45, 48, 20}, "知道"),
        category(0, 百度_百科, {197, 45, 48, 20}, "百科"),
        category(0, 百度_MP3, {245, 45, 48, 20}, "MP3"),
        category(0, 百度_图片, {293, 45, 48, 20}, "图片"),
        category(0, 百度_视频, {341, 45, 48, 20}, "视频"),
        more_list(0, 组合框_百度, {392, 45, 56, 20}, {"影视", "游戏", "空间", "有啊", "词典", "指数"}),
        query_box(0, 编辑框_百度, {56, 80, 280, 24}, kBaiduQueryFont),
        search_button(0, 按钮_百度一下, {344, 80, 62, 24}, "百度一下"),
        // The query encoder's output box and the hotkey's receiver: real
        // controls with native handles, never shown.
        hidden_on_first_page(编辑框_代码转换, ControlKind::edit_box, {32, 112, 16, 16}),
        hidden_on_first_page(标签_热键, ControlKind::label, {8, 112, 16, 16}),

        // 1 Google
        category(1, Google_网页, {8, 37, 48, 20}, "网页", kSelected | kGroupStart),
        category(1, Google_图片, {72, 37, 48, 20}, "图片"),
        category(1, Google_地图, {136, 37, 48, 20}, "地图"),
        category(1, Google_资讯, {200, 37, 48, 20}, "资讯"),
        category(1, Google_视频, {264, 37, 48, 20}, "视频"),
        category(1, Google_音乐, {328, 37, 48, 20}, "音乐"),
        more_list(1, 组合框_Google, {389, 37, 56, 20}, {"博客", "财经", "热榜", "翻译  ※"}),
        query_box(1, 编辑框_Google, {24, 64, 328, 24}),
        search_button(1, 按钮_Google搜索, {360, 64, 72, 24}, "Google搜索"),
        [] {
            // Untitled; holds the language radios so they hide with it.
            ControlLayout box = control(分组框1, ControlKind::group_box, 高级选择夹1,
                                        {24, 96, 328, 24});
            box.page = 1;
            return box;
        }(),
        language(Google_所有网页, {4, 4, 72, 16}, "所有网页", kSelected | kGroupStart),
        language(Google_中文网页, {76, 4, 72, 16}, "中文网页"),
        language(Google_简体中文网页, {148, 4, 96, 16}, "简体中文网页"),
        language(Google_中国的网页, {244, 4, 80, 16}, "中国的网页"),
        search_button(1, 按钮_手气不错, {360, 96, 72, 24}, "手气不错"),

        // 2 雅虎 (生活服务 is wider and overlaps 黄页 by 8 pixels)
        category(2, 雅虎_网页, {40, 45, 48, 20}, "网页", kSelected | kGroupStart),
        category(2, 雅虎_生活服务, {88, 45, 80, 20}, "生活服务"),
        category(2, 雅虎_黄页, {160, 45, 48, 20}, "黄页"),
        category(2, 雅虎_资讯, {208, 45, 48, 20}, "资讯"),
        category(2, 雅虎_音乐, {256, 45, 48, 20}, "音乐"),
        category(2, 雅虎_图片, {304, 45, 48, 20}, "图片"),
        more_list(2, 组合框_雅虎, {352, 45, 64, 20}, {"知识堂", "人物"}),
        query_box(2, 编辑框_雅虎, {56, 80, 280, 24}),
        search_button(2, 按钮_雅虎, {344, 80, 56, 24}, "搜 索"),

        // 3 有道
        category(3, 有道_网页, {24, 45, 48, 20}, "网页", kSelected | kGroupStart),
        category(3, 有道_图片, {72, 45, 48, 20}, "图片"),
        category(3, 有道_热闻, {120, 45, 56, 20}, "热闻"),
        category(3, 有道_音乐, {176, 45, 56, 20}, "音乐"),
        category(3, 有道_购物, {232, 45, 56, 20}, "购物"),
        category(3, 有道_海量词典, {288, 45, 80, 20}, "海量词典"),
        more_list(3, 组合框_有道, {368, 45, 56, 20}, {"视频", "地图", "博客", "快帖", "翻译  ※"}),
        query_box(3, 编辑框_有道, {56, 80, 280, 24}),
        search_button(3, 按钮_有道, {344, 80, 56, 24}, "搜 索"),

        // 4 搜搜
        category(4, 搜搜_网页, {32, 45, 48, 20}, "网页", kSelected | kGroupStart),
        category(4, 搜搜_图片, {88, 45, 48, 20}, "图片"),
        category(4, 搜搜_音乐, {144, 45, 48, 20}, "音乐"),
        category(4, 搜搜_搜吧, {200, 45, 48, 20}, "搜吧"),
        category(4, 搜搜_问问, {256, 45, 48, 20}, "问问"),
        category(4, 搜搜_博客, {312, 45, 48, 20}, "博客"),
        more_list(4, 组合框_搜搜, {368, 45, 56, 20}, {"新闻", "视频", "词典", "百科"}),
        query_box(4, 编辑框_搜搜, {56, 80, 280, 24}),
        search_button(4, 按钮_搜搜, {344, 80, 56, 24}, "搜 索"),

        // 5 搜狗: 新闻 comes before 网页 in the window's order, so it opens
        // the radio group although 网页 stands left of it.
        category(5, 搜狗_新闻, {77, 45, 48, 20}, "新闻", kGroupStart),
        category(5, 搜狗_网页, {29, 45, 48, 20}, "网页", kSelected),
        category(5, 搜狗_音乐, {125, 45, 48, 20}, "音乐"),
        category(5, 搜狗_图片, {173, 45, 48, 20}, "图片"),
        category(5, 搜狗_视频, {221, 45, 48, 20}, "视频"),
        category(5, 搜狗_地图, {269, 45, 48, 20}, "地图"),
        category(5, 搜狗_说吧, {317, 45, 48, 20}, "说吧"),
        more_list(5, 组合框_搜狗, {370, 45, 56, 20}, {"问答", "博客"}),
        query_box(5, 编辑框_搜狗, {56, 80, 280, 24}),
        search_button(5, 按钮_搜狗, {344, 80, 56, 24}, "搜 索"),

        // 6 狗狗: the second radio, 全部, is the one chosen at start.
        category(6, 狗狗_网页, {16, 45, 48, 20}, "网页", kGroupStart),
        category(6, 狗狗_全部, {64, 45, 48, 20}, "全部", kSelected),
        category(6, 狗狗_影视, {112, 45, 48, 20}, "影视"),
        category(6, 狗狗_在线播放, {160, 45, 72, 20}, "在线播放"),
        category(6, 狗狗_音乐, {232, 45, 48, 20}, "音乐"),
        category(6, 狗狗_图片, {280, 45, 48, 20}, "图片"),
        category(6, 狗狗_书籍, {328, 45, 48, 20}, "书籍"),
        more_list(6, 组合框_狗狗, {376, 45, 64, 20}, {"游戏", "软件", "全集", "MP4视频"}),
        query_box(6, 编辑框_狗狗, {56, 80, 280, 24}),
        search_button(6, 按钮_狗狗, {344, 80, 62, 24}, "狗狗搜索"),

        // The tray menu.
        menu,
        menu_item(置顶, "置顶"),
        menu_item(快捷键设置, "快捷键设置"),
        menu_item(开机自动运行, "开机自动运行"),
        menu_separator(),
        menu_item(关于本软件, "关于本软件"),
        menu_separator(),
        menu_item(退出程序, "退出程序"),
    };
    return w;
}

WindowLayout make_hotkey_settings_window() {
    WindowLayout w;
    w.window = HotkeySettingsWindow;
    w.title = "快捷键设置";
    w.rect = {50, 50, 150, 99};
    w.fixed_frame = true;
    w.has_program_icon = false;

    ControlLayout modifiers = control(组合框1, ControlKind::drop_down_list,
                                      HotkeySettingsWindow, {8, 8, 56, 20});
    modifiers.entries = {"无", "Ctrl", "Shift", "Alt"};
    modifiers.current_index = 3;   // Alt

    ControlLayout keys = control(组合框2, ControlKind::drop_down_list, HotkeySettingsWindow,
                                 {80, 8, 56, 20});
    keys.entries = {
        "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
        "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
        "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
        "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    };
    keys.current_index = 32;   // W

    w.controls = {
        modifiers,
        control(标签1, ControlKind::label, HotkeySettingsWindow, {64, 8, 16, 20}, "+"),
        keys,
        control(确定, ControlKind::button, HotkeySettingsWindow, {16, 40, 48, 24}, "确定",
                kHotkeyButtonFont),
        control(复原, ControlKind::button, HotkeySettingsWindow, {80, 40, 48, 24}, "复原",
                kHotkeyButtonFont),
    };
    return w;
}

WindowLayout make_about_window() {
    WindowLayout w;
    w.window = AboutWindow;
    w.title = "关于";
    // Outer size; the client area left inside the fixed frame is about the
    // 400 x 300 credits picture the toolkit paints there.
    w.rect = {50, 50, 406, 330};
    w.fixed_frame = true;
    w.has_program_icon = false;
    return w;
}

}  // namespace

const WindowLayout& main_window_layout() {
    static const WindowLayout layout = make_main_window();
    return layout;
}

const WindowLayout& hotkey_settings_window_layout() {
    static const WindowLayout layout = make_hotkey_settings_window();
    return layout;
}

const WindowLayout& about_window_layout() {
    static const WindowLayout layout = make_about_window();
    return layout;
}

const WindowLayout& layout_of(ControlId window) {
    switch (window) {
        case MainWindow: return main_window_layout();
        case HotkeySettingsWindow: return hotkey_settings_window_layout();
        case AboutWindow: return about_window_layout();
        default:
            throw std::invalid_argument("no window layout for " +
                                        std::string(control_name(window)));
    }
}

}  // namespace sorvane
