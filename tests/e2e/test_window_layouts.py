"""The three windows as the running program lays them out, read from the real
windows: the outer rectangles of the windows, the tab control in the main
window, every page's controls from the tab control's top-left corner (each
page shown first, as a user shows it), the two hidden controls, and the
hotkey window's controls. The expected values are the designed ones, written
out here, not read from the program's layout tables."""
import time
import unittest

from harness import PROGRAM_TITLE, DesktopTest

SETTINGS_TITLE = "快捷键设置"
ABOUT_TITLE = "关于"
# Menu entries by the number of Down presses that reach them.
HOTKEY_SETTINGS, ABOUT = 2, 4

MAIN_WINDOW = (50, 50, 480, 180)          # outer size, on the screen
TAB_CONTROL = (8, 7, 456, 136)            # in the window's client area
HOTKEY_WINDOW = (50, 50, 150, 99)
ABOUT_SIZE = (406, 330)

# Google's language radios count from their group box's corner.
GROUP_BOX = (24, 96)

# Per page: kind, caption, left, top, width, height from the tab control's
# top-left corner. A list's caption is its chosen entry (none at start), a
# query box's its text (empty at start).
PAGES = {
    0: [
        ("radio", "网页", 5, 45, 48, 20), ("radio", "新闻", 53, 45, 48, 20),
        ("radio", "贴吧", 101, 45, 48, 20), ("radio", "知道", 149, 45, 48, 20),
        ("radio", "百科", 197, 45, 48, 20), ("radio", "MP3", 245, 45, 48, 20),
        ("radio", "图片", 293, 45, 48, 20), ("radio", "视频", 341, 45, 48, 20),
        ("list", "", 392, 45, 56, 20),
        ("edit", "", 56, 80, 280, 24),
        ("button", "百度一下", 344, 80, 62, 24),
    ],
    1: [
        ("radio", "网页", 8, 37, 48, 20), ("radio", "图片", 72, 37, 48, 20),
        ("radio", "地图", 136, 37, 48, 20), ("radio", "资讯", 200, 37, 48, 20),
        ("radio", "视频", 264, 37, 48, 20), ("radio", "音乐", 328, 37, 48, 20),
        ("list", "", 389, 37, 56, 20),
        ("edit", "", 24, 64, 328, 24),
        ("button", "Google搜索", 360, 64, 72, 24),
        ("group box", "", 24, 96, 328, 24),
        ("radio in group box", "所有网页", 4, 4, 72, 16),
        ("radio in group box", "中文网页", 76, 4, 72, 16),
        ("radio in group box", "简体中文网页", 148, 4, 96, 16),
        ("radio in group box", "中国的网页", 244, 4, 80, 16),
        ("button", "手气不错", 360, 96, 72, 24),
    ],
    2: [
        ("radio", "网页", 40, 45, 48, 20), ("radio", "生活服务", 88, 45, 80, 20),
        ("radio", "黄页", 160, 45, 48, 20), ("radio", "资讯", 208, 45, 48, 20),
        ("radio", "音乐", 256, 45, 48, 20), ("radio", "图片", 304, 45, 48, 20),
        ("list", "", 352, 45, 64, 20),
        ("edit", "", 56, 80, 280, 24),
        ("button", "搜 索", 344, 80, 56, 24),
    ],
    3: [
        ("radio", "网页", 24, 45, 48, 20), ("radio", "图片", 72, 45, 48, 20),
        ("radio", "热闻", 120, 45, 56, 20), ("radio", "音乐", 176, 45, 56, 20),
        ("radio", "购物", 232, 45, 56, 20), ("radio", "海量词典", 288, 45, 80, 20),
        ("list", "", 368, 45, 56, 20),
        ("edit", "", 56, 80, 280, 24),
        ("button", "搜 索", 344, 80, 56, 24),
    ],
    4: [
        ("radio", "网页", 32, 45, 48, 20), ("radio", "图片", 88, 45, 48, 20),
        ("radio", "音乐", 144, 45, 48, 20), ("radio", "搜吧", 200, 45, 48, 20),
        ("radio", "问问", 256, 45, 48, 20), ("radio", "博客", 312, 45, 48, 20),
        ("list", "", 368, 45, 56, 20),
        ("edit", "", 56, 80, 280, 24),
        ("button", "搜 索", 344, 80, 56, 24),
    ],
    5: [
        ("radio", "网页", 29, 45, 48, 20), ("radio", "新闻", 77, 45, 48, 20),
        ("radio", "音乐", 125, 45, 48, 20), ("radio", "图片", 173, 45, 48, 20),
        ("radio", "视频", 221, 45, 48, 20), ("radio", "地图", 269, 45, 48, 20),
        ("radio", "说吧", 317, 45, 48, 20),
        ("list", "", 370, 45, 56, 20),
        ("edit", "", 56, 80, 280, 24),
        ("button", "搜 索", 344, 80, 56, 24),
    ],
    6: [
        ("radio", "网页", 16, 45, 48, 20), ("radio", "全部", 64, 45, 48, 20),
        ("radio", "影视", 112, 45, 48, 20), ("radio", "在线播放", 160, 45, 72, 20),
        ("radio", "音乐", 232, 45, 48, 20), ("radio", "图片", 280, 45, 48, 20),
        ("radio", "书籍", 328, 45, 48, 20),
        ("list", "", 376, 45, 64, 20),
        ("edit", "", 56, 80, 280, 24),
        ("button", "狗狗搜索", 344, 80, 62, 24),
    ],
}

# On page 0, never shown: the query encoder's output box and the hotkey's receiver.
HIDDEN_ON_PAGE_0 = [
    ("edit", "", 32, 112, 16, 16),
    ("label", "", 8, 112, 16, 16),
]

# In the hotkey window's client area; the lists show their chosen entries.
HOTKEY_CONTROLS = [
    ("list", "Alt", 8, 8, 56, 20),
    ("label", "+", 64, 8, 16, 20),
    ("list", "W", 80, 8, 56, 20),
    ("button", "确定", 16, 40, 48, 24),
    ("button", "复原", 80, 40, 48, 24),
]

WS_VISIBLE = 0x10000000
BUTTON_KINDS = {0: "button", 1: "button", 4: "radio", 9: "radio", 7: "group box"}


def control_kind(cls, style):
    if cls == "Button":
        return BUTTON_KINDS.get(style & 0xF, f"button style {style & 0xF}")
    return {"Edit": "edit", "ComboBox": "list", "Static": "label",
            "SysTabControl32": "tab control"}.get(cls)


def designed(rows):
    """The rows as they should read from the windows: a language radio moved
    by its group box's corner, a list's height left out (see shown_row)."""
    out = []
    for kind, caption, left, top, width, height in rows:
        if kind == "radio in group box":
            kind, left, top = "radio", left + GROUP_BOX[0], top + GROUP_BOX[1]
        out.append(shown_row(kind, caption, left, top, width, height))
    return sorted(out)


def shown_row(kind, caption, left, top, width, height):
    # A closed drop-down list is as high as the system makes its field for
    # the font (21 pixels under Wine); the layout's height cannot show.
    if kind == "list":
        height = None
    return (kind, caption, left, top, width, height)


class WindowLayoutsTest(DesktopTest):
    def controls(self, title):
        """Every control of the window: handle, parent, kind, caption, rectangle
        in the window's client area, shown, and shown by its own style."""
        out = []
        for line in self.desktop.probe("controls", title).splitlines():
            handle, parent, cls, style, visible, rect, text = line.split("\t")
            kind = control_kind(cls, int(style, 16))
            if kind:
                out.append(dict(handle=handle, parent=parent, kind=kind, caption=text,
                                rect=tuple(map(int, rect.split())), visible=visible == "1",
                                own_style_visible=bool(int(style, 16) & WS_VISIBLE)))
        return out

    def shown(self, controls, origin=(0, 0)):
        """The shown controls as rows, counted from `origin`, in a fixed order."""
        return sorted(shown_row(c["kind"], c["caption"], c["rect"][0] - origin[0],
                                c["rect"][1] - origin[1], *c["rect"][2:])
                      for c in controls if c["visible"] and c["kind"] != "tab control")

    def window_rect(self, title):
        return tuple(map(int, self.desktop.probe("window-rect", title).split()))

    def open_from_menu(self, downs, title):
        d = self.desktop
        d.click_class("SysTabControl32", button=3)
        d.key(*["Down"] * downs, "Return")
        d.probe("wait", title, 10000)

    def close(self, title):
        self.desktop.probe("close", title)
        self.desktop.probe("gone", title, 10000)
        self.desktop.wait_state("enabled", 1)

    def test_main_window_tab_control_and_every_page(self):
        d = self.desktop
        d.start_program()
        self.assertEqual(self.window_rect(PROGRAM_TITLE), MAIN_WINDOW)
        controls = self.controls(PROGRAM_TITLE)
        tabs = [c for c in controls if c["kind"] == "tab control"]
        self.assertEqual([c["rect"] for c in tabs], [TAB_CONTROL])

        # Page 0 is shown at start; the hidden two lie beside its query box,
        # real windows that are not shown.
        self.assertEqual(self.shown(controls, TAB_CONTROL[:2]), designed(PAGES[0]))
        query_box = next(c for c in controls if c["kind"] == "edit" and c["visible"])
        hidden = [c for c in controls if c["parent"] == query_box["parent"]
                  and not c["own_style_visible"]]
        self.assertEqual(self.shown([dict(c, visible=True) for c in hidden], TAB_CONTROL[:2]),
                         designed(HIDDEN_ON_PAGE_0))

        # Each page as a user opens it, then page 0 again with its hidden two.
        for page in [*PAGES, 0]:
            with self.subTest(page=page):
                d.click_tab(page)
                expected = designed(PAGES[page])
                deadline = time.time() + 5
                while True:
                    controls = self.controls(PROGRAM_TITLE)
                    shown = self.shown(controls, TAB_CONTROL[:2])
                    if shown == expected or time.time() > deadline:
                        break
                    time.sleep(0.2)
                self.assertEqual(shown, expected)
        self.assertEqual([c["visible"] for c in controls if c["handle"] in
                          {h["handle"] for h in hidden}], [False, False])
        d.screenshot("main-window-page-0")

    def test_hotkey_window_and_about_window(self):
        d = self.desktop
        d.start_program()
        self.open_from_menu(HOTKEY_SETTINGS, SETTINGS_TITLE)
        self.assertEqual(self.window_rect(SETTINGS_TITLE), HOTKEY_WINDOW)
        self.assertEqual(self.shown(self.controls(SETTINGS_TITLE)), designed(HOTKEY_CONTROLS))
        self.close(SETTINGS_TITLE)

        self.open_from_menu(ABOUT, ABOUT_TITLE)
        self.assertEqual(self.window_rect(ABOUT_TITLE)[2:], ABOUT_SIZE)
        # Nothing but the credits picture painted on it.
        self.assertEqual(self.controls(ABOUT_TITLE), [])
        self.close(ABOUT_TITLE)


if __name__ == "__main__":
    unittest.main()
