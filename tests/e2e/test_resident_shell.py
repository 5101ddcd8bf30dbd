"""The resident shell with real input: the global hotkey, the notification
icon and its menu, always on top, start at logon, the skin call at start-up,
and Setup.ini as Windows users have it on disk, good and bad."""
import contextlib
import shutil
import time
import unittest

from harness import PROGRAM_TITLE, TESTS_BIN, DesktopTest, windows_path

# RegisterHotKey's modifier bits, as the probe takes them.
MOD_ALT, MOD_CONTROL, MOD_SHIFT = 1, 2, 4
ALT_W = (MOD_ALT, 0x57)

RUN_KEY = r"SOFTWARE\Microsoft\Windows\CurrentVersion\Run"
TRAY_ICON_ID = 1


def gbk(text):
    """Setup.ini as Windows writes it: code page 936 with CRLF line ends."""
    return text.replace("\n", "\r\n").encode("gbk")


def on_top_file(value):
    return gbk(f"[操作]\n是否置顶={value}\n")


# As Notepad saves a file: "UTF-8" with its byte order mark, "Unicode" and
# "Unicode big endian"; each encoder gives the mark and the text.
NOTEPAD_ENCODINGS = {
    "utf-8 with mark": lambda text: text.encode("utf-8-sig"),
    "utf-16le": lambda text: b"\xff\xfe" + text.encode("utf-16-le"),
    "utf-16be": lambda text: b"\xfe\xff" + text.encode("utf-16-be"),
}


def baidu_web(query_hex):
    return f"http://www.baidu.com/s?ie=utf-8&bs={query_hex}&sr=&z=&cl=3&f=8&wd={query_hex}&ct=0"


class ResidentShellTest(DesktopTest):
    # -- helpers ----------------------------------------------------------------
    def hotkey_taken(self, modifiers, key):
        return self.desktop.probe("try-hotkey", modifiers, key, check=False).strip() == "taken"

    def menu_open(self):
        return self.desktop.probe("menu").strip() == "open"

    def wait_menu(self, open_, timeout=5):
        deadline = time.time() + timeout
        while self.menu_open() != open_ and time.time() < deadline:
            time.sleep(0.1)
        return self.menu_open()

    def tray_icon(self, window):
        return self.desktop.probe("tray-icon", window, TRAY_ICON_ID, check=False).strip()

    def click_tray_icon(self, window, button=1):
        x, y, w, h = map(int, self.desktop.probe("tray-rect", window, TRAY_ICON_ID).split())
        self.desktop.click_at(x + w // 2, y + h // 2, button)

    def choose_from_tab_menu(self, *keys):
        """Right click on the tab control, then the item by the keyboard."""
        d = self.desktop
        d.click_tab(0, button=3)
        self.assertTrue(self.wait_menu(True), "the menu did not open")
        d.key(*keys)
        self.assertFalse(self.wait_menu(False), "the menu did not close")

    def autorun_value(self):
        out = self.desktop.probe("reg-value", RUN_KEY, "KelmoSearch", check=False).strip()
        return None if out == "absent" else out

    @contextlib.contextmanager
    def program_for_case(self, name):
        """The program started for one case of a table. A failure prints its
        evidence while the program is still up, and the program never outlives
        its case."""
        d = self.desktop
        process = d.start_program()
        try:
            yield process
        except Exception as error:
            self.keep_evidence(error, f"{self.id()} [{name}] failed")
            raise
        finally:
            if process.poll() is None:
                d.probe("close", PROGRAM_TITLE, check=False)
                process.wait(timeout=30)

    def close_program(self, process):
        # Unchecked: if the window is gone already, the exit code says why.
        self.desktop.probe("close", PROGRAM_TITLE, check=False)
        self.assertEqual(process.wait(timeout=30), 0)

    # -- start-up and the global hotkey -----------------------------------------
    def test_without_setup_ini_alt_w_hides_and_shows_a_window_ready_to_type(self):
        d = self.desktop
        shutil.copy(TESTS_BIN / "SkinH_EL.dll", d.app_dir)
        process = d.start_program()
        self.assertTrue(self.hotkey_taken(*ALT_W), "Alt+W is not registered")
        self.assertEqual(d.state()["topmost"], 0)

        d.key("alt+w")
        self.assertEqual(d.wait_state("visible", 0)["visible"], 0)
        d.key("alt+w")
        shown = d.wait_state("foreground", 1)
        self.assertEqual((shown["visible"], shown["foreground"], shown["iconic"]), (1, 1, 0))
        # The first keys after the hotkey reach the query box, not a menu.
        d.type("abc")
        d.key("Return")
        self.assertEqual(d.addresses(1), [baidu_web("%61%62%63")])

        # Minimised, the window still counts as shown: the hotkey hides it, and
        # the next press brings it back in the normal state.
        d.probe("minimize", PROGRAM_TITLE)
        self.assertEqual(d.wait_state("iconic", 1)["iconic"], 1)
        d.key("alt+w")
        self.assertEqual(d.wait_state("visible", 0)["visible"], 0)
        d.key("alt+w")
        shown = d.wait_state("visible", 1)
        self.assertEqual((shown["visible"], shown["iconic"]), (1, 0))

        # The skin library got the skin file beside the program, in code page
        # 936, and the empty text, once for the whole run.
        skin_path = windows_path(d.app_dir / "Kelmo.she")
        self.assertEqual(d.skin_log.read_text().splitlines(),
                         [f"first={skin_path.encode('gbk').hex().upper()} second="])
        # Nothing at start-up writes the settings file.
        self.assertIsNone(d.settings_bytes())

        self.close_program(process)
        self.assertFalse(self.hotkey_taken(*ALT_W), "Alt+W still held after the close")

    # -- always on top ----------------------------------------------------------
    def test_stored_on_top_starts_on_top_with_the_item_checked(self):
        d = self.desktop
        stored = gbk("[快捷键设置]\n功能键=4\n键代码=87\n[操作]\n是否置顶=真\n")
        d.write_settings(stored)
        d.start_program()
        self.assertEqual(d.wait_state("topmost", 1)["topmost"], 1)
        d.screenshot("on-top")

        # The item carries its check mark: one choice switches everything off.
        d.click_tab(0, button=3)
        self.assertTrue(self.wait_menu(True))
        d.screenshot("menu-with-check-mark")
        d.key("Down", "Return")
        self.assertEqual(d.wait_state("topmost", 0)["topmost"], 0)
        off = stored.replace("真".encode("gbk"), "假".encode("gbk"))
        self.assertEqual(d.wait_settings(off), off)

    def test_menu_item_writes_setup_ini_and_puts_the_window_on_top_and_back(self):
        d = self.desktop
        d.start_program()
        window = d.probe("handle", PROGRAM_TITLE).strip()
        self.assertIsNone(d.settings_bytes())

        # From the tab control's menu.
        self.choose_from_tab_menu("Down", "Return")
        self.assertEqual(d.wait_state("topmost", 1)["topmost"], 1)
        self.assertEqual(d.wait_settings(on_top_file("真")), on_top_file("真"))

        # From the notification icon's menu.
        self.click_tray_icon(window, button=3)
        self.assertTrue(self.wait_menu(True), "the tray menu did not open")
        d.screenshot("tray-menu")
        d.key("Down", "Return")
        self.assertEqual(d.wait_state("topmost", 0)["topmost"], 0)
        self.assertEqual(d.wait_settings(on_top_file("假")), on_top_file("假"))

    def test_setup_ini_saved_by_notepad_is_read_and_written_in_its_encoding(self):
        d = self.desktop
        text = "[快捷键设置]\r\n功能键=1\r\n键代码=116\r\n\r\n[操作]\r\n是否置顶=真\r\n"
        ctrl_f5 = (MOD_CONTROL, 0x74)
        for name, encode in NOTEPAD_ENCODINGS.items():
            with self.subTest(name):
                d.write_settings(encode(text))
                with self.program_for_case(name) as process:
                    self.assertEqual(d.wait_state("topmost", 1)["topmost"], 1)
                    self.assertTrue(self.hotkey_taken(*ctrl_f5), "Ctrl+F5 is not registered")
                    self.assertFalse(self.hotkey_taken(*ALT_W), "Alt+W registered instead")
                    d.key("ctrl+F5")
                    self.assertEqual(d.wait_state("visible", 0)["visible"], 0)
                    d.key("ctrl+F5")
                    self.assertEqual(d.wait_state("visible", 1)["visible"], 1)

                    self.choose_from_tab_menu("Down", "Return")
                    self.assertEqual(d.wait_state("topmost", 0)["topmost"], 0)
                    off = encode(text.replace("是否置顶=真", "是否置顶=假"))
                    self.assertEqual(d.wait_settings(off), off)
                    self.close_program(process)

    # -- start at logon ---------------------------------------------------------
    def test_start_at_logon_writes_the_quoted_path_and_a_second_choice_deletes_it(self):
        d = self.desktop
        process = d.start_program()
        self.choose_from_tab_menu("Down", "Down", "Down", "Return")
        # The full path with its blank and Chinese, quoted.
        expected = '"' + windows_path(d.app_dir / "sorvane.exe") + '"'
        self.assertEqual(self.autorun_value(), expected)

        # The value outlives the program, and the next start shows it checked:
        # one choice then deletes it.
        self.close_program(process)
        self.assertEqual(self.autorun_value(), expected)
        d.start_program()
        self.choose_from_tab_menu("Down", "Down", "Down", "Return")
        self.assertIsNone(self.autorun_value())

    # -- notification icon ------------------------------------------------------
    def test_tray_icon_clicks_and_its_return_after_the_taskbar_is_recreated(self):
        d = self.desktop
        process = d.start_program()
        window = d.probe("handle", PROGRAM_TITLE).strip()
        self.assertEqual(self.tray_icon(window), "present")

        self.click_tray_icon(window)
        self.assertEqual(d.wait_state("visible", 0)["visible"], 0)
        self.click_tray_icon(window)
        self.assertEqual(d.wait_state("visible", 1)["visible"], 1)
        self.click_tray_icon(window, button=3)
        self.assertTrue(self.wait_menu(True), "the tray menu did not open")
        d.key("Escape")
        self.assertFalse(self.wait_menu(False))

        # Unlike the hotkey, the icon leaves a minimised window minimised.
        d.probe("minimize", PROGRAM_TITLE)
        self.assertEqual(d.wait_state("iconic", 1)["iconic"], 1)
        self.click_tray_icon(window)
        self.assertEqual(d.wait_state("visible", 0)["visible"], 0)
        self.click_tray_icon(window)
        shown = d.wait_state("visible", 1)
        self.assertEqual((shown["visible"], shown["iconic"]), (1, 1))

        # A restarted Explorer has lost every icon and says "TaskbarCreated".
        d.probe("tray-delete", window, TRAY_ICON_ID)
        self.assertEqual(self.tray_icon(window), "absent")
        d.probe("taskbar-created")
        deadline = time.time() + 5
        while self.tray_icon(window) != "present" and time.time() < deadline:
            time.sleep(0.2)
        self.assertEqual(self.tray_icon(window), "present")
        # The icon that came back still answers clicks.
        self.click_tray_icon(window)
        self.assertEqual(d.wait_state("visible", 0)["visible"], 0)
        d.screenshot("taskbar-after-re-add")

        self.close_program(process)
        self.assertEqual(self.tray_icon(window), "absent")

    # -- Setup.ini that is not what the program wrote ---------------------------
    def test_bad_setup_ini_gives_defined_settings(self):
        d = self.desktop
        items_at_end = gbk("[快捷键设置]\n功能键=2\n键代码=48\n[操作]\n是否置顶=真\n")
        padding = b";" + b"x" * 98 + b"\r\n"
        cases = [
            # name, file bytes, on top, the hotkey that gets registered
            ("utf-8", "[操作]\r\n是否置顶=真\r\n[快捷键设置]\r\n功能键=1\r\n键代码=112\r\n"
                .encode("utf-8"), 0, ALT_W),
            # Marked, but not valid in the encoding the mark names.
            ("utf-16 of odd length", "[操作]\r\n是否置顶=真\r\n".encode("utf-16") + b"\n", 0,
             ALT_W),
            ("utf-8 mark before gbk", b"\xef\xbb\xbf" + on_top_file("真"), 0, ALT_W),
            ("binary", bytes(range(256)) * 64, 0, ALT_W),
            ("letters", gbk("[快捷键设置]\n功能键=abc\n键代码=abc\n"), 0, ALT_W),
            # Letters read as 0: no modifier, as the entry "无" stores it.
            ("letters modifier", gbk("[快捷键设置]\n功能键=abc\n键代码=112\n"), 0, (0, 0x70)),
            ("minus one key", gbk("[快捷键设置]\n功能键=4\n键代码=-1\n"), 0, ALT_W),
            ("minus one modifier", gbk("[快捷键设置]\n功能键=-1\n键代码=87\n"), 0,
             (MOD_ALT | MOD_CONTROL | MOD_SHIFT, 0x57)),
            ("twenty digits", gbk("[快捷键设置]\n功能键=99999999999999999999\n"
                                  "键代码=99999999999999999999\n"), 0, ALT_W),
            ("no hotkey section", on_top_file("真"), 1, ALT_W),
            ("no operation section", gbk("[快捷键设置]\n功能键=1\n键代码=116\n"), 0,
             (MOD_CONTROL, 0x74)),
            ("line feeds only", "[操作]\n是否置顶=真\n[快捷键设置]\n功能键=4\n键代码=81\n"
                .encode("gbk"), 1, (MOD_ALT, 0x51)),
            ("other text than 真", on_top_file("是"), 0, ALT_W),
            # Not a settings file of ours: not read at all.
            ("over a megabyte", on_top_file("真") + padding * 11000, 0, ALT_W),
            ("large, items at the end", padding * 10000 + items_at_end, 1, (MOD_SHIFT, 0x30)),
        ]
        for name, data, on_top, hotkey in cases:
            with self.subTest(name):
                d.write_settings(data)
                with self.program_for_case(name) as process:
                    state = d.wait_state("topmost", on_top)
                    self.assertEqual((state["visible"], state["topmost"]), (1, on_top))
                    self.assertTrue(self.hotkey_taken(*hotkey), f"{hotkey} is not registered")
                    if hotkey != ALT_W:
                        self.assertFalse(self.hotkey_taken(*ALT_W), "Alt+W registered as well")
                    self.close_program(process)
                    self.assertFalse(self.hotkey_taken(*hotkey),
                                     f"{hotkey} still held after the close")
                    self.assertEqual(d.settings_bytes(), data, "the file was changed")

    def test_on_top_switch_never_replaces_a_file_too_large_to_read(self):
        d = self.desktop
        data = on_top_file("假") + b";" + b"x" * (1024 * 1024) + b"\r\n"
        d.write_settings(data)
        d.start_program()
        self.choose_from_tab_menu("Down", "Return")
        # The window follows the choice; the file keeps every byte.
        self.assertEqual(d.wait_state("topmost", 1)["topmost"], 1)
        self.assertEqual(d.settings_bytes(), data)

    def test_on_top_switch_never_writes_into_a_file_left_in_two_encodings(self):
        # A UTF-8 file into which code page 936 lines were once written: more
        # lines in either encoding would not make it readable again.
        d = self.desktop
        data = "[操作]\r\n是否置顶=假\r\n".encode("utf-8-sig") + on_top_file("真")
        d.write_settings(data)
        process = d.start_program()
        window = d.probe("handle", PROGRAM_TITLE).strip()
        self.click_tray_icon(window, button=3)
        self.assertTrue(self.wait_menu(True), "the tray menu did not open")
        d.key("Down", "Return")
        self.assertEqual(d.wait_state("topmost", 1)["topmost"], 1)
        # The window goes on top before the file is written: once the program
        # has closed, the choice is over.
        self.close_program(process)
        self.assertEqual(d.settings_bytes(), data)

if __name__ == "__main__":
    unittest.main()
