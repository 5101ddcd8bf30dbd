"""The hotkey settings window, the about window and the confirmed exit, driven
the way a user does it: the menu from a right click on the tabs, entries chosen
with the keyboard, buttons clicked, message boxes answered with keys."""
import subprocess
import unittest

from harness import PROGRAM_TITLE, TESTS_BIN, DesktopTest, windows_path

SETTINGS_TITLE = "快捷键设置"
ABOUT_TITLE = "关于"
SAVED_TITLE = "设置成功！"
SAVED_TEXT = "快捷键设置成功，请重新启动本程序！"
RESTORED_TEXT = "快捷键恢复为 Alt+W"
EXIT_TITLE = "退出确认"
EXIT_TEXT = "你确定退出本程序吗？"
MAKER_PAGE = "http://sorvane.github.io"

# Menu entries by the number of Down presses that reach them (separators are skipped).
ON_TOP, HOTKEY_SETTINGS, ABOUT, EXIT = 1, 2, 4, 5

# The system's modifier bits, as probe try-hotkey takes them.
MOD_ALT, MOD_CONTROL = 1, 2
ALT_W = (MOD_ALT, 0x57)
CTRL_F5 = (MOD_CONTROL, 0x74)

ON_TOP_STORED = "[操作]\r\n是否置顶=真\r\n".encode("gbk")


def hotkey_items(modifier, key_code):
    return f"[快捷键设置]\r\n功能键={modifier}\r\n键代码={key_code}\r\n".encode("gbk")


class SecondaryWindows(DesktopTest):
    def choose_from_menu(self, downs):
        self.desktop.click_class("SysTabControl32", button=3)
        self.desktop.key(*["Down"] * downs, "Return")

    def open_settings(self):
        self.choose_from_menu(HOTKEY_SETTINGS)
        self.desktop.probe("wait", SETTINGS_TITLE, 10000)

    def texts(self, title):
        return self.desktop.probe("texts", title).splitlines()

    def lists(self):
        d = self.desktop
        return [d.probe("text-class", SETTINGS_TITLE, "ComboBox", i).strip() for i in (0, 1)]

    def answer_message(self, title, text, key="Return"):
        """Waits for the message box, checks its text and answers it."""
        d = self.desktop
        d.probe("wait", title, 10000)
        self.assertIn(text, self.texts(title))
        d.key(key)
        d.probe("gone", title, 10000)

    def try_hotkey(self, hotkey):
        """ok when nobody holds the hotkey, taken when a program has it."""
        return self.desktop.probe("try-hotkey", *hotkey, check=False).strip()

    def notification_area(self):
        """Handle and process of the taskbar that holds the notification area."""
        out = self.desktop.probe("taskbar", check=False).split()
        return out or None

    def click_close_button(self, title):
        """The close button at the right end of the title bar."""
        x, y, w, _ = map(int, self.desktop.probe("window-rect", title).split())
        self.desktop.click_at(x + w - 14, y + 10)

    def keep_desktop_alive(self):
        """Wine ends its virtual desktop with the last program in it; a waiting
        probe keeps it (and its notification area) there after ours exits."""
        keeper = subprocess.Popen(["wine", str(TESTS_BIN / "probe.exe"), "wait", "never shown", "120000"],
                                  env=self.desktop.env(), stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL)
        self.desktop.processes.append(keeper)


class HotkeySettingsTest(SecondaryWindows):
    def test_chosen_hotkey_is_stored_and_registered_at_the_next_start(self):
        d = self.desktop
        d.write_settings(ON_TOP_STORED)
        program = d.start_program()
        self.assertEqual(d.wait_state("topmost", 1)["topmost"], 1)

        self.open_settings()
        self.assertEqual(d.state(SETTINGS_TITLE)["visible"], 1)
        main = d.state()
        self.assertEqual((main["enabled"], main["topmost"]), (0, 0), "modal, and not on top")
        self.assertEqual(self.lists(), ["Alt", "W"])
        d.screenshot("hotkey-settings")

        # The modifier list has the focus: Alt -> Shift -> Ctrl; then the key
        # list: F12 at the end, seven up is F5.
        d.key("Up", "Up", "Tab", "End", *["Up"] * 7)
        self.assertEqual(self.lists(), ["Ctrl", "F5"])
        d.click_control("确定", title=SETTINGS_TITLE)
        d.probe("wait", SAVED_TITLE, 10000)
        d.screenshot("hotkey-saved-message")
        self.answer_message(SAVED_TITLE, SAVED_TEXT)
        d.probe("gone", SETTINGS_TITLE, 10000)

        self.assertEqual(d.settings_bytes(), ON_TOP_STORED + hotkey_items(1, 116))
        main = d.wait_state("topmost", 1)
        self.assertEqual((main["enabled"], main["topmost"]), (1, 1))
        # The running program keeps the hotkey it registered at its start.
        self.assertEqual(self.try_hotkey(ALT_W), "taken")
        self.assertEqual(self.try_hotkey(CTRL_F5), "ok")

        d.probe("close", PROGRAM_TITLE)
        self.assertEqual(program.wait(timeout=30), 0)
        d.start_program()
        self.assertEqual(self.try_hotkey(CTRL_F5), "taken")
        self.assertEqual(self.try_hotkey(ALT_W), "ok")
        d.key("ctrl+F5")
        self.assertEqual(d.wait_state("visible", 0)["visible"], 0)
        d.key("ctrl+F5")
        self.assertEqual(d.wait_state("visible", 1)["visible"], 1)

    def test_every_opening_shows_alt_w_and_stores_what_the_lists_show(self):
        d = self.desktop
        d.start_program()
        cases = [
            # keys in the modifier list, keys in the key list, shown, stored
            ([], [], ["Alt", "W"], (4, 87)),
            (["Up"], ["Home"], ["Shift", "0"], (2, 48)),
            (["Home"], ["End"], ["无", "F12"], ("", 123)),
            (["Up", "Up"], ["Down", "Down", "Down"], ["Ctrl", "Z"], (1, 90)),
        ]
        for modifier_keys, key_keys, shown, stored in cases:
            with self.subTest(shown=shown):
                self.open_settings()
                self.assertEqual(self.lists(), ["Alt", "W"])
                d.key(*modifier_keys, "Tab", *key_keys)
                self.assertEqual(self.lists(), shown)
                d.click_control("确定", title=SETTINGS_TITLE)
                self.answer_message(SAVED_TITLE, SAVED_TEXT)
                d.probe("gone", SETTINGS_TITLE, 10000)
                self.assertEqual(d.settings_bytes(), hotkey_items(*stored))
        # No file ever held 是否置顶: the window stayed off top throughout.
        self.assertEqual(d.state()["topmost"], 0)

    def test_restore_stores_alt_w_whatever_the_lists_show(self):
        d = self.desktop
        d.write_settings(hotkey_items(1, 116))
        d.start_program()
        self.open_settings()
        d.key("Home", "Tab", "End")
        self.assertEqual(self.lists(), ["无", "F12"])
        d.click_control("复原", title=SETTINGS_TITLE)
        self.answer_message(SAVED_TITLE, RESTORED_TEXT)
        d.probe("gone", SETTINGS_TITLE, 10000)
        self.assertEqual(d.settings_bytes(), hotkey_items(4, 87))
        self.assertEqual(d.state()["enabled"], 1)

    def test_closing_from_the_frame_stores_nothing_and_puts_the_window_back_on_top(self):
        d = self.desktop
        d.start_program()
        # Without a settings file the window stays off top and no file appears.
        self.open_settings()
        d.probe("close", SETTINGS_TITLE)
        d.probe("gone", SETTINGS_TITLE, 10000)
        self.assertIsNone(d.settings_bytes())
        self.assertEqual(d.state()["topmost"], 0)

        self.choose_from_menu(ON_TOP)
        self.assertEqual(d.wait_state("topmost", 1)["topmost"], 1)
        self.assertEqual(d.wait_settings(ON_TOP_STORED), ON_TOP_STORED)
        self.open_settings()
        self.assertEqual(d.state()["topmost"], 0)
        self.click_close_button(SETTINGS_TITLE)
        d.probe("gone", SETTINGS_TITLE, 10000)
        self.assertEqual(d.settings_bytes(), ON_TOP_STORED)
        main = d.wait_state("topmost", 1)
        self.assertEqual((main["enabled"], main["topmost"]), (1, 1))

    def test_a_hotkey_saved_into_a_unicode_file_is_reported_saved_and_stays_unicode(self):
        # Notepad's "Unicode": the items go in as UTF-16 behind the mark, and
        # the window says so.
        d = self.desktop
        stored = "\ufeff[操作]\r\n是否置顶=真\r\n"
        d.write_settings(stored.encode("utf-16-le"))
        d.start_program()
        self.assertEqual(d.wait_state("topmost", 1)["topmost"], 1)
        self.open_settings()
        d.click_control("确定", title=SETTINGS_TITLE)
        self.answer_message(SAVED_TITLE, SAVED_TEXT)
        d.probe("gone", SETTINGS_TITLE, 10000)
        expected = stored + "[快捷键设置]\r\n功能键=4\r\n键代码=87\r\n"
        self.assertEqual(d.settings_bytes(), expected.encode("utf-16-le"))
        self.assertEqual(d.wait_state("topmost", 1)["topmost"], 1)

    def test_a_read_only_settings_file_is_reported_as_not_saved(self):
        d = self.desktop
        d.write_settings(ON_TOP_STORED)
        path = d.app_dir / "Setup.ini"
        d.wine("attrib", "+r", windows_path(path))   # as a user would mark it
        self.assertIn("R", d.wine("attrib", windows_path(path)).split("Z:")[0].split())
        d.start_program()
        self.open_settings()
        d.key("Up", "Tab", "Home")
        d.click_control("确定", title=SETTINGS_TITLE)

        d.probe("wait", "设置失败", 10000)
        d.screenshot("hotkey-not-saved-message")
        self.assertEqual(d.state(SAVED_TITLE)["exists"], 0)
        texts = self.texts("设置失败")
        self.assertNotIn(SAVED_TEXT, texts)
        self.assertTrue(any("失败" in text for text in texts), texts)
        d.key("Return")
        d.probe("gone", SETTINGS_TITLE, 10000)
        self.assertEqual(d.settings_bytes(), ON_TOP_STORED)
        # The stored 真 still applies when the window closes.
        self.assertEqual(d.wait_state("topmost", 1)["topmost"], 1)


class AboutAndExitTest(SecondaryWindows):
    def test_about_window_is_on_top_opens_the_maker_page_per_click_and_closes_from_its_frame(self):
        d = self.desktop
        d.start_program()
        self.choose_from_menu(ABOUT)
        d.probe("wait", ABOUT_TITLE, 10000)
        about = d.state(ABOUT_TITLE)
        self.assertEqual((about["visible"], about["topmost"]), (1, 1))
        self.assertEqual(d.state()["enabled"], 0)
        d.screenshot("about")

        x, y, w, h = map(int, d.probe("window-rect", ABOUT_TITLE).split())
        for _ in range(3):
            d.click_at(x + w // 2, y + h // 2)
        self.assertEqual(d.addresses(3), [MAKER_PAGE] * 3)
        self.assertEqual(d.state(ABOUT_TITLE)["exists"], 1)

        self.click_close_button(ABOUT_TITLE)
        d.probe("gone", ABOUT_TITLE, 10000)
        main = d.wait_state("enabled", 1)
        self.assertEqual((main["visible"], main["enabled"]), (1, 1))
        self.assertTrue(d.no_more_addresses([MAKER_PAGE] * 3), d.addresses())

        # Built anew at the next opening, on top again.
        self.choose_from_menu(ABOUT)
        d.probe("wait", ABOUT_TITLE, 10000)
        self.assertEqual(d.state(ABOUT_TITLE)["topmost"], 1)
        d.probe("close", ABOUT_TITLE)
        d.probe("gone", ABOUT_TITLE, 10000)
        self.assertEqual(d.wait_state("enabled", 1)["enabled"], 1)

    def test_exit_declined_keeps_running_then_confirmed_exits_with_0_and_no_tray_icon(self):
        d = self.desktop
        self.keep_desktop_alive()
        program = d.start_program()
        window = d.probe("handle", PROGRAM_TITLE).strip()
        self.assertEqual(d.probe("tray-icon", window, 1).strip(), "present")
        shell = self.notification_area()
        self.assertIsNotNone(shell)

        # No settings file: declining leaves the window off top and writes nothing.
        self.choose_from_menu(EXIT)
        self.answer_message(EXIT_TITLE, EXIT_TEXT, key="n")
        self.assertIsNone(program.poll())
        self.assertEqual(d.state()["topmost"], 0)
        self.assertIsNone(d.settings_bytes())

        # With 真 stored the window leaves the top while asking and comes back.
        self.choose_from_menu(ON_TOP)
        self.assertEqual(d.wait_state("topmost", 1)["topmost"], 1)
        self.choose_from_menu(EXIT)
        d.probe("wait", EXIT_TITLE, 10000)
        self.assertEqual(d.state()["topmost"], 0)
        d.screenshot("exit-question")
        self.answer_message(EXIT_TITLE, EXIT_TEXT, key="n")
        self.assertIsNone(program.poll())
        main = d.wait_state("topmost", 1)
        self.assertEqual((main["visible"], main["enabled"], main["topmost"]), (1, 1, 1))

        d.screenshot("tray-running")
        self.choose_from_menu(EXIT)
        self.answer_message(EXIT_TITLE, EXIT_TEXT, key="y")
        self.assertEqual(program.wait(timeout=30), 0)
        self.assertEqual(d.state()["exists"], 0)
        # Asked of the same notification area that showed the icon.
        self.assertEqual(self.notification_area(), shell)
        self.assertEqual(d.probe("tray-icon", window, 1, check=False).strip(), "absent")
        self.assertEqual(self.try_hotkey(ALT_W), "ok")
        # A confirmed exit writes nothing.
        self.assertEqual(d.settings_bytes(), ON_TOP_STORED)
        d.screenshot("tray-after-exit")


if __name__ == "__main__":
    unittest.main()
