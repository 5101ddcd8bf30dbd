// The window layouts against the rules the toolkit and the logic rely on.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/control_ids.h"
#include "platform/layout.h"
#include "settings/settings_file.h"

namespace sorvane {
namespace {

using enum ControlId;

const ControlId kWindows[] = {MainWindow, HotkeySettingsWindow, AboutWindow};

bool is_window(ControlId id) {
    return id == MainWindow || id == HotkeySettingsWindow || id == AboutWindow;
}

std::string name(ControlId id) { return std::string(control_name(id)); }

const ControlLayout& find(const WindowLayout& layout, ControlId id) {
    for (const auto& c : layout.controls)
        if (c.id == id) return c;
    throw std::out_of_range("not in layout: " + name(id));
}

// The text before the first underscore of a control's name, and after it.
std::string name_prefix(ControlId id) {
    auto n = name(id);
    return n.substr(0, n.find('_'));
}
std::string name_suffix(ControlId id) {
    auto n = name(id);
    auto cut = n.find('_');
    return cut == std::string::npos ? std::string{} : n.substr(cut + 1);
}

TEST(WindowLayouts, LayoutOfReturnsEachWindowsOwnLayoutAndRefusesOthers) {
    for (auto window : kWindows) EXPECT_EQ(layout_of(window).window, window) << name(window);
    EXPECT_EQ(&layout_of(MainWindow), &main_window_layout());
    EXPECT_EQ(&layout_of(HotkeySettingsWindow), &hotkey_settings_window_layout());
    EXPECT_EQ(&layout_of(AboutWindow), &about_window_layout());
    EXPECT_THROW(layout_of(编辑框_百度), std::invalid_argument);
    EXPECT_THROW(layout_of(ControlId::none), std::invalid_argument);
}

// The toolkit maps ids to controls one to one: a control laid out twice, or
// not at all, would leave the logic writing to nothing.
TEST(WindowLayouts, EveryControlIdIsLaidOutExactlyOnce) {
    std::map<ControlId, int> seen;
    for (auto window : kWindows)
        for (const auto& c : layout_of(window).controls)
            if (c.id != ControlId::none) ++seen[c.id];
    for (int i = 1; i < static_cast<int>(ControlId::count_); ++i) {
        auto id = static_cast<ControlId>(i);
        EXPECT_EQ(seen[id], is_window(id) ? 0 : 1) << name(id);
    }
}

// Containers must exist before what they hold, and what they hold must fit.
TEST(WindowLayouts, ParentsComeFirstAndChildrenFitInsideThem) {
    for (auto window : kWindows) {
        const auto& layout = layout_of(window);
        std::map<ControlId, Rect> placed{{window, {0, 0, layout.rect.width, layout.rect.height}}};
        for (const auto& c : layout.controls) {
            SCOPED_TRACE(name(window) + " / " + name(c.id));
            auto parent = placed.find(c.parent);
            ASSERT_NE(parent, placed.end()) << "parent " << name(c.parent) << " not laid out before";
            bool is_menu_part = c.kind == ControlKind::menu || c.kind == ControlKind::menu_item ||
                                c.kind == ControlKind::menu_separator;
            if (!is_menu_part) {
                EXPECT_GT(c.rect.width, 0);
                EXPECT_GT(c.rect.height, 0);
                EXPECT_GE(c.rect.left, 0);
                EXPECT_GE(c.rect.top, 0);
                EXPECT_LE(c.rect.left + c.rect.width, parent->second.width);
                EXPECT_LE(c.rect.top + c.rect.height, parent->second.height);
            }
            if (c.id != ControlId::none) placed[c.id] = c.rect;
        }
    }
}

TEST(WindowLayouts, PageControlsNameTheirPageAndFollowTheNamingScheme) {
    const auto& layout = main_window_layout();
    ASSERT_EQ(layout.pages.size(), 7u);
    for (const auto& c : layout.controls) {
        SCOPED_TRACE(name(c.id));
        if (c.parent == 高级选择夹1 || c.parent == 分组框1) {
            ASSERT_GE(c.page, 0);
            ASSERT_LT(c.page, 7);
        } else {
            EXPECT_EQ(c.page, -1);
        }
        if (c.parent == 分组框1) {
            EXPECT_EQ(c.page, find(layout, 分组框1).page);
        }
        std::string title(layout.pages[c.page < 0 ? 0 : c.page].title);
        // "page caption, underscore, category caption" for radios; kind word,
        // underscore, page caption for query boxes and lists.
        if (c.kind == ControlKind::radio_button) {
            EXPECT_EQ(name_prefix(c.id), title);
            EXPECT_EQ(name_suffix(c.id), c.caption);
        }
        if ((c.kind == ControlKind::edit_box || c.kind == ControlKind::drop_down_list) &&
            c.visible) {
            EXPECT_EQ(name_suffix(c.id), title);
        }
    }
}

TEST(WindowLayouts, PagesShowTheirImagesWithImageFiveOnNone) {
    const auto& pages = main_window_layout().pages;
    const std::vector<std::pair<std::string, int>> expected{
        {"百度", 0}, {"Google", 1}, {"雅虎", 4}, {"有道", 3}, {"搜搜", 2}, {"搜狗", 6}, {"狗狗", 7},
    };
    ASSERT_EQ(pages.size(), expected.size());
    std::set<int> images;
    for (size_t i = 0; i < pages.size(); ++i) {
        EXPECT_EQ(pages[i].title, expected[i].first) << i;
        EXPECT_EQ(pages[i].image, expected[i].second) << i;
        images.insert(pages[i].image);
    }
    EXPECT_EQ(images.size(), pages.size()) << "an image is shown on two pages";
    EXPECT_FALSE(images.count(5));
}

// A radio group runs from its group_start radio to the next control that is
// not a radio; each container's radios must form exactly one such run, so a
// click in one group never clears another.
TEST(WindowLayouts, RadioGroupsAreConsecutiveAndStartWhereTheyBegin) {
    const auto& controls = main_window_layout().controls;
    struct Group {
        std::vector<ControlId> radios;
        int selected = 0;
    };
    std::map<std::pair<ControlId, int>, Group> groups;   // (parent, page) -> its radios
    std::set<std::pair<ControlId, int>> closed;
    std::pair<ControlId, int> open{ControlId::none, -2};
    for (const auto& c : controls) {
        std::pair<ControlId, int> container{c.parent, c.page};
        if (c.kind != ControlKind::radio_button) {
            if (open.first != ControlId::none) closed.insert(open);
            open = {ControlId::none, -2};
            continue;
        }
        SCOPED_TRACE(name(c.id));
        EXPECT_FALSE(closed.count(container)) << "radios of one container split by another control";
        bool first = container != open;
        if (first && open.first != ControlId::none) closed.insert(open);
        EXPECT_EQ(c.group_start, first);
        open = container;
        groups[container].radios.push_back(c.id);
        groups[container].selected += c.selected ? 1 : 0;
    }
    EXPECT_EQ(groups.size(), 8u) << "seven pages and Google's languages";
    std::set<ControlId> chosen;
    for (const auto& [container, group] : groups) {
        EXPECT_EQ(group.selected, 1) << "group starting at " << name(group.radios.front());
        for (auto id : group.radios)
            if (find(main_window_layout(), id).selected) chosen.insert(id);
    }
    EXPECT_EQ(chosen, (std::set<ControlId>{百度_网页, Google_网页, Google_所有网页, 雅虎_网页,
                                           有道_网页, 搜搜_网页, 搜狗_网页, 狗狗_全部}));
    EXPECT_NE(groups.count({分组框1, 1}), 0u);
    EXPECT_TRUE(find(main_window_layout(), 搜狗_新闻).group_start);
}

TEST(WindowLayouts, OnlyTheHelperControlsAndTheMenuBarAreHidden) {
    std::set<ControlId> hidden;
    for (const auto& c : main_window_layout().controls)
        if (!c.visible) hidden.insert(c.id);
    EXPECT_EQ(hidden, (std::set<ControlId>{编辑框_代码转换, 标签_热键, 菜单}));
    EXPECT_EQ(find(main_window_layout(), 编辑框_代码转换).page, 0);
    EXPECT_EQ(find(main_window_layout(), 标签_热键).page, 0);
}

// The entry's index is what picks the link, so the entries are checked in
// full and in order ("翻译  ※" has two blanks before its mark).
TEST(WindowLayouts, EveryMoreListHoldsItsEntriesInOrderAndStartsWithNoneChosen) {
    const std::map<ControlId, std::vector<std::string_view>> expected = {
        {组合框_百度, {"影视", "游戏", "空间", "有啊", "词典", "指数"}},
        {组合框_Google, {"博客", "财经", "热榜", "翻译  ※"}},
        {组合框_雅虎, {"知识堂", "人物"}},
        {组合框_有道, {"视频", "地图", "博客", "快帖", "翻译  ※"}},
        {组合框_搜搜, {"新闻", "视频", "词典", "百科"}},
        {组合框_搜狗, {"问答", "博客"}},
        {组合框_狗狗, {"游戏", "软件", "全集", "MP4视频"}},
    };
    std::set<ControlId> seen;
    for (const auto& c : main_window_layout().controls) {
        if (c.kind != ControlKind::drop_down_list) continue;
        seen.insert(c.id);
        ASSERT_TRUE(expected.count(c.id)) << name(c.id);
        EXPECT_EQ(c.entries, expected.at(c.id)) << name(c.id);
        EXPECT_EQ(c.current_index, -1) << name(c.id);
    }
    EXPECT_EQ(seen.size(), expected.size());
}

// Hand pointer on radios and buttons only; 宋体 14 on category radios, on the
// Baidu query box 14 and on the other query boxes 15; the default font
// everywhere else on the pages.
TEST(WindowLayouts, PagePointersAndFontsFollowTheirKind) {
    for (const auto& c : main_window_layout().controls) {
        if (c.page < 0) continue;
        SCOPED_TRACE(name(c.id));
        bool clickable = c.kind == ControlKind::radio_button || c.kind == ControlKind::button;
        EXPECT_EQ(c.hand_cursor, clickable && c.visible);
        Font expected = kDefaultFont;
        if (c.kind == ControlKind::radio_button && c.parent == 高级选择夹1) expected = {"宋体", 14, 400};
        if (c.kind == ControlKind::edit_box && c.visible)
            expected = {"宋体", c.page == 0 ? 14 : 15, 400};
        EXPECT_EQ(c.font.face, expected.face);
        EXPECT_EQ(c.font.height, expected.height);
        EXPECT_EQ(c.font.weight, expected.weight);
    }
}

TEST(WindowLayouts, MenuItemsAreNamedByTheirTitlesInMenuOrder) {
    std::vector<std::string> items;
    for (const auto& c : main_window_layout().controls) {
        if (c.parent != 菜单) continue;
        if (c.kind == ControlKind::menu_separator) {
            EXPECT_EQ(c.id, ControlId::none);
            items.push_back("-");
            continue;
        }
        EXPECT_EQ(c.kind, ControlKind::menu_item);
        EXPECT_EQ(c.caption, name(c.id));
        items.push_back(name(c.id));
    }
    EXPECT_EQ(items, (std::vector<std::string>{"置顶", "快捷键设置", "开机自动运行", "-",
                                               "关于本软件", "-", "退出程序"}));
}

TEST(WindowLayouts, HotkeyListsOpenOnAltWAndMatchTheStoredTables) {
    const auto& layout = hotkey_settings_window_layout();
    const auto& modifiers = find(layout, 组合框1);
    const auto& keys = find(layout, 组合框2);
    EXPECT_EQ(modifiers.current_index, kDefaultModifierIndex);
    EXPECT_EQ(keys.current_index, kDefaultKeyIndex);
    // What the user sees at an index must be what gets stored for it.
    ASSERT_EQ(modifiers.entries.size(), kHotkeyModifierTable.size());
    for (size_t i = 0; i < modifiers.entries.size(); ++i)
        EXPECT_EQ(modifiers.entries[i], kHotkeyModifierTable[i].entry) << i;
    ASSERT_EQ(keys.entries.size(), 48u);
    for (size_t i = 0; i < keys.entries.size(); ++i) {
        EXPECT_EQ(keys.entries[i], kHotkeyKeyTable[i].entry) << i;
        // Single characters are their own virtual-key code.
        if (keys.entries[i].size() == 1) {
            EXPECT_EQ(kHotkeyKeyTable[i].key_code, keys.entries[i][0]);
        }
    }
    EXPECT_EQ(kHotkeyModifierTable[modifiers.current_index].value, "4");
    EXPECT_EQ(kHotkeyKeyTable[keys.current_index].key_code, 87);
}

}  // namespace
}  // namespace sorvane
