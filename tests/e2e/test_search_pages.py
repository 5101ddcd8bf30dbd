"""Each page searched the way a user does it, in the real window: type a query
and press Enter, pick a more entry with the keyboard, click the search button.
The addresses are what the shell handed to the http handler."""
import unittest

from harness import DesktopTest

# "#", "&", "+" and "%" would change the address if inserted as typed.
QUERY = "C# a&b+1%"
RAW = "C%23 a%26b%2B1%25"
ENC = "%43%23%20%61%26%62%2B%31%25"

# page index, button caption, address of the radio selected at start,
# address of the first more entry
PAGES = [
    (0, "百度一下",
     f"http://www.baidu.com/s?ie=utf-8&bs={ENC}&sr=&z=&cl=3&f=8&wd={ENC}&ct=0",
     f"http://movie.baidu.com/search.php?word={RAW}"),
    (1, "Google搜索",
     f"http://www.google.cn/search?hl=zh-CN&q={ENC}&meta=&aq=f&oq=",
     f"http://blogsearch.google.cn/blogsearch?hl=zh-CN&ie=GB2312&q={RAW}"),
    (2, "搜 索",
     f"http://search.cn.yahoo.com/s?p={ENC}",
     f"http://search.cn.yahoo.com/s?p={RAW}&pid=hp&v=ks"),
    (3, "搜 索",
     f"http://www.youdao.com/search?q={ENC}",
     f"http://video.youdao.com/search?q={ENC}"),
    (4, "搜 索",
     f"http://www.soso.com/q?pid=s.idx&w={RAW}",
     f"http://news.soso.com/n.q?sc=news&ty=c&w={RAW}"),
    (5, "搜 索",
     f"http://www.sogou.com/web?query={RAW}",
     f"http://wenda.sogou.com/search?query={RAW}"),
    (6, "狗狗搜索",
     f"http://www.gougou.com/search?search={RAW}",
     f"http://game.gougou.com/search?search={RAW}"),
]


class SearchPagesTest(DesktopTest):
    def test_enter_more_entry_and_button_on_every_page(self):
        d = self.desktop
        d.start_program()
        expected = []
        for page, button, radio_address, more_address in PAGES:
            with self.subTest(page=page):
                d.click_tab(page)
                d.click_class("Edit")          # the page's query box
                d.type(QUERY)
                d.key("Return")
                expected.append(radio_address)
                self.assertEqual(d.addresses(len(expected)), expected)

                # The more list, from the keyboard: open it, first entry, Enter.
                d.click_class("ComboBox")
                d.key("Down", "Return")
                expected.append(more_address)
                self.assertEqual(d.addresses(len(expected)), expected)

                # No radio is selected now: the button falls back to the entry.
                d.click_control(button)
                expected.append(more_address)
                self.assertEqual(d.addresses(len(expected)), expected)
                d.screenshot(f"page-{page}")
        # Nothing more than one address per action.
        self.assertTrue(d.no_more_addresses(expected), d.addresses())

    def test_chinese_query_encoded_twice_and_as_typed(self):
        d = self.desktop
        d.start_program()
        d.click_class("Edit")
        d.type("中文")
        d.key("Return")
        encoded = "%E4%B8%AD%E6%96%87"
        web = f"http://www.baidu.com/s?ie=utf-8&bs={encoded}&sr=&z=&cl=3&f=8&wd={encoded}&ct=0"
        self.assertEqual(d.addresses(1), [web])

        d.click_control("新闻")                # a radio whose link takes the query as typed
        d.click_control("百度一下")
        self.assertEqual(d.addresses(2),
                         [web, "http://news.baidu.com/ns?cl=2&rn=20&tn=news&word=中文"])

    def test_empty_query_opens_the_home_page_and_page_change_empties_the_box(self):
        d = self.desktop
        d.start_program()
        d.click_class("Edit")
        d.type("x")
        d.click_tab(1)
        d.click_tab(0)                         # showing page 0 again empties its box
        self.assertEqual(d.probe("text-class", "Sorvane", "Edit", 0).strip(), "")
        d.click_control("百度一下")
        self.assertEqual(d.addresses(1), ["http://www.baidu.com"])

    def test_keyboard_moves_through_radios_list_box_and_button(self):
        d = self.desktop
        d.start_program()
        d.click_class("Edit")
        d.type("q")
        d.click_control("新闻")
        d.key("Right")            # the next radio of the group: 贴吧
        d.key("Tab", "Tab")       # out of the group to the list, then the query box
        d.key("Return")
        forum = "http://tieba.baidu.com/f?kw=q"
        self.assertEqual(d.addresses(1), [forum])
        d.key("Tab", "space")     # the search button, pressed from the keyboard
        self.assertEqual(d.addresses(2), [forum, forum])


if __name__ == "__main__":
    unittest.main()
