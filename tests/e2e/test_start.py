"""The program starts, shows its seven pages and ends cleanly."""
import unittest

from harness import PROGRAM_TITLE, DesktopTest

PAGE_TITLES = ["百度", "Google", "雅虎", "有道", "搜搜", "搜狗", "狗狗"]


class StartTest(DesktopTest):
    def test_window_shows_the_seven_pages_and_closing_exits_with_0(self):
        d = self.desktop
        process = d.start_program()
        self.assertEqual(d.state()["visible"], 1)
        self.assertEqual(d.probe("tabs", PROGRAM_TITLE).split(), PAGE_TITLES)
        shot = d.screenshot("main-window")
        self.assertGreater(shot.stat().st_size, 0)
        d.probe("close", PROGRAM_TITLE)
        self.assertEqual(process.wait(timeout=30), 0)
        self.assertEqual(d.state()["exists"], 0)


if __name__ == "__main__":
    unittest.main()
