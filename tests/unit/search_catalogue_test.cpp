// Every address each page can open, spelled out in full: the seven home pages,
// every category radio, every radio pair, every more entry and the lucky link,
// all with a query that holds a blank, "&", "#", "%", "=" and a Chinese character.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "search_fixture.h"

namespace sorvane::search_test {
namespace {

using enum ControlId;

// Chooses which page routine a case drives and how the controls are set first; each value is one
// branch of the switch in OpensExactlyThisAddress.
enum class Action {
    home,        // an empty query and the search button
    radios,      // these radios selected and the search button; the more list on entry 0
    more_entry,  // the entry chosen in the more list, then the search button again
    lucky,       // 按钮_手气不错
};

// One expected opening per case. The name becomes the test's name through case_name, so within one
// instantiation it must be unique and hold only letters, digits and underscores, as gtest requires
// of parameter names.
struct LinkCase {
    std::string name;
    PageIndex page;
    Action action;
    // Radios set to 1 for Action::radios; a Google web case lists two, the category radio and one
    // language radio.
    std::vector<ControlId> radios;
    // More-list entry for Action::more_entry; the home and radio helpers put -1 here, and the
    // radios branch ignores it and puts the list on entry 0 instead.
    int index;
    // Compared as a one-element Addresses, so a second opening or none at all fails the case as
    // surely as a wrong address.
    std::string expected;
};

// gtest prints a failing parameter through this overload, so a failure shows the case's name and
// address instead of the struct's raw bytes.
void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name << " -> " << c.expected; }

// No radios and index -1: the home branch only runs the search routine on the window as created,
// whose query box is seeded empty.
LinkCase home(std::string name, PageIndex page, std::string expected) {
    return {std::move(name), page, Action::home, {}, -1, std::move(expected)};
}
LinkCase radio(std::string name, PageIndex page, std::vector<ControlId> radios, std::string expected) {
    return {std::move(name), page, Action::radios, std::move(radios), -1, std::move(expected)};
}
LinkCase entry(std::string name, PageIndex page, int index, std::string expected) {
    return {std::move(name), page, Action::more_entry, {}, index, std::move(expected)};
}

// Short names keep the addresses readable: Q is what is typed, E its every-byte percent form, R
// the Raw insertion, in which & # % are escaped while the blank, '=' and the Chinese character
// stay, so "a b&#%=中" becomes "a b%26%23%25=中".
const std::string Q = kQuery;
const std::string R = kRawInserted;
const std::string E = kEncoded;

// PagesTest's constructor seeds the window as created, and gtest builds a new fixture for every
// parameter, so no case sees another's radios, list index or opened addresses.
class PageLinks : public PagesTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(PageLinks, OpensExactlyThisAddress) {
    const LinkCase& c = GetParam();
    // page_facts indexes all_pages by the enum's integer value, so the fixture's page order must
    // follow PageIndex.
    const PageFacts& page = page_facts(c.page);
    switch (c.action) {
    case Action::home:
        run(page.search);
        break;
    case Action::radios:
        // Clears every category radio of the page, then the four language radios too: the seed
        // leaves Google_所有网页 selected, and a web_chinese case would otherwise have two language
        // radios reading 1 and, with one link opened per radio that reads 1, open two addresses.
        select_only(page, {});
        for (ControlId language : {Google_所有网页, Google_中文网页, Google_简体中文网页, Google_中国的网页})
            ui[language].selected = 0;
        // On the other pages this selects one category radio; on Google a web case selects
        // Google_网页 together with its language radio, the pair the catalogue matches.
        for (ControlId id : c.radios) ui[id].selected = 1;
        ui[page.more_list].current_index = 0;  // ignored while a radio is selected
        ui[page.query_box].text = Q;
        run(page.search);
        break;
    case Action::more_entry:
        ui[page.query_box].text = Q;
        // The query is typed first because choosing an entry opens its address at once, reading
        // the box then.
        ui[page.more_list].current_index = c.index;
        run(page.select_more_item);
        // ASSERT rather than EXPECT: when the entry's own address is wrong, the fall-back step
        // below would only repeat the failure.
        ASSERT_EQ(browser.opened, Addresses{c.expected});
        // No radio is selected now: the search button falls back to the entry.
        browser.opened.clear();
        // The expected address is the same as above, so this shows the fall-back reaches the same
        // entry with the same query.
        run(page.search);
        break;
    case Action::lucky:
        ui[page.query_box].text = Q;
        // PageFacts holds no member for the lucky routine, so it is called directly; the radios
        // stay as seeded.
        pages.run_google_lucky_search();
        break;
    }
    EXPECT_EQ(browser.opened, Addresses{c.expected});
}

std::string case_name(const ::testing::TestParamInfo<LinkCase>& info) { return info.param.name; }

// One case per page, each opening only its home address; the yahoo address alone ends in '/', and
// the comparison is exact, so the slash matters.
INSTANTIATE_TEST_SUITE_P(HomePages, PageLinks, ::testing::Values(
    home("baidu", PageIndex::baidu, "http://www.baidu.com"),
    home("google", PageIndex::google, "http://www.google.cn"),
    home("yahoo", PageIndex::yahoo, "http://cn.yahoo.com/"),
    home("youdao", PageIndex::youdao, "http://www.youdao.com"),
    home("soso", PageIndex::soso, "http://www.soso.com"),
    home("sogou", PageIndex::sogou, "http://www.sogou.com"),
    home("gougou", PageIndex::gougou, "http://www.gougou.com")), case_name);

// Each instantiation's prefix (Baidu, Google, ...) joins the case name, so short names such as web
// can recur across pages.
constexpr auto baidu = PageIndex::baidu;
// The web link carries E twice, in bs and wd, and every other link R; entries 0 to 5 are the six
// more entries the fixture counts for this page.
INSTANTIATE_TEST_SUITE_P(Baidu, PageLinks, ::testing::Values(
    radio("web", baidu, {百度_网页}, "http://www.baidu.com/s?ie=utf-8&bs=" + E + "&sr=&z=&cl=3&f=8&wd=" + E + "&ct=0"),
    radio("news", baidu, {百度_新闻}, "http://news.baidu.com/ns?cl=2&rn=20&tn=news&word=" + R),
    radio("tieba", baidu, {百度_贴吧}, "http://tieba.baidu.com/f?kw=" + R),
    radio("zhidao", baidu, {百度_知道}, "http://zhidao.baidu.com/q?word=" + R + "&ct=17&pn=0&tn=ikaslist&rn=10&lm=0&fr=search"),
    radio("baike", baidu, {百度_百科}, "http://baike.baidu.com/notexists?word=" + R),
    radio("mp3", baidu, {百度_MP3}, "http://mp3.baidu.com/m?f=ms&rn=&tn=baidump3&ct=134217728&word=" + R + "&lm=-1"),
    radio("image", baidu, {百度_图片}, "http://image.baidu.com/i?ct=201326592&cl=2&lm=-1&tn=baiduimage&tn=baiduimagenojs&rn=20&pv=&word=" + R + "&z=0"),
    radio("video", baidu, {百度_视频}, "http://video.baidu.com/v?ct=301989888&rn=20&pn=0&db=0&s=0&fbl=800&word=" + R),
    entry("film", baidu, 0, "http://movie.baidu.com/search.php?word=" + R),
    entry("game", baidu, 1, "http://youxi.baidu.com/sr.jsp?wd=" + R + "&g=1"),
    entry("space", baidu, 2, "http://hi.baidu.com/sys/search?type=0&sort=1&entry=1&region=0&word=" + R),
    entry("youa", baidu, 3, "http://youa.baidu.com/search/s?search_domain=1&keyword=" + R),
    entry("dictionary", baidu, 4, "http://dict.baidu.com/s?wd=" + R),
    entry("index", baidu, 5, "http://index.baidu.com/main/word.php?word=" + R)), case_name);

// Each language radio paired with Google_网页 changes only the meta parameter. Blogs and finance
// insert R, rebang E, translate nothing: it is the page's entry_without_query. No helper builds
// Action::lucky, so that case is written out; its btnI value is fixed text while q takes R.
constexpr auto google = PageIndex::google;
INSTANTIATE_TEST_SUITE_P(Google, PageLinks, ::testing::Values(
    radio("web_all", google, {Google_网页, Google_所有网页}, "http://www.google.cn/search?hl=zh-CN&q=" + E + "&meta=&aq=f&oq="),
    radio("web_chinese", google, {Google_网页, Google_中文网页}, "http://www.google.cn/search?hl=zh-CN&q=" + E + "&meta=lr%3Dlang_zh-CN%7Clang_zh-TW&aq=f&oq="),
    radio("web_simplified", google, {Google_网页, Google_简体中文网页}, "http://www.google.cn/search?hl=zh-CN&q=" + E + "&meta=lr%3Dlang_zh-CN&aq=f&oq="),
    radio("web_china", google, {Google_网页, Google_中国的网页}, "http://www.google.cn/search?hl=zh-CN&q=" + E + "&meta=cr%3DcountryCN&aq=f&oq="),
    radio("images", google, {Google_图片}, "http://images.google.cn/images?hl=zh-CN&q=" + E + "&gbv=2&aq=f&oq="),
    radio("maps", google, {Google_地图}, "http://ditu.google.cn/maps?hl=zh-CN&q=" + E + "&um=1&ie=UTF-8&sa=N&tab=wl"),
    radio("news", google, {Google_资讯}, "http://news.google.cn/news/search?pz=1&ned=ccn&hl=zh-CN&q=" + E),
    radio("video", google, {Google_视频}, "http://video.google.cn/videosearch?q=" + E),
    radio("music", google, {Google_音乐}, "http://www.google.cn/music/search?q=" + E + "&aq=f"),
    entry("blogs", google, 0, "http://blogsearch.google.cn/blogsearch?hl=zh-CN&ie=GB2312&q=" + R),
    entry("finance", google, 1, "http://www.google.cn/finance?q=" + R),
    entry("rebang", google, 2, "http://www.google.cn/rebang/search?q=" + E),
    entry("translate", google, 3, "http://translate.google.cn"),
    LinkCase{"lucky", google, Action::lucky, {}, -1,
             "http://www.google.cn/search?hl=zh-CN&q=" + R + "&btnI=%C2%A0%E6%89%8B%E6%B0%94%E4%B8%8D%E9%94%99%C2%A0&meta=&aq=f&oq="}),
    case_name);

// The first five radios insert E and the images radio R; both more entries insert R, the people
// entry adding its own fixed parameters after it.
constexpr auto yahoo = PageIndex::yahoo;
INSTANTIATE_TEST_SUITE_P(Yahoo, PageLinks, ::testing::Values(
    radio("web", yahoo, {雅虎_网页}, "http://search.cn.yahoo.com/s?p=" + E),
    radio("services", yahoo, {雅虎_生活服务}, "http://www.koubei.com/fuwu/search?keyword=" + E),
    radio("yellow_pages", yahoo, {雅虎_黄页}, "http://search.koubei.com/search/searchstore.html?option.key=" + E),
    radio("news", yahoo, {雅虎_资讯}, "http://search.cn.yahoo.com/s?p=" + E + "&v=news"),
    radio("music", yahoo, {雅虎_音乐}, "http://search.cn.yahoo.com/s?p=" + E + "&v=music"),
    radio("images", yahoo, {雅虎_图片}, "http://search.cn.yahoo.com/s?p=" + R + "&v=image&pid=ysearch&source=ysearch_img_result_topsearch&x="),
    entry("knowledge", yahoo, 0, "http://search.cn.yahoo.com/s?p=" + R + "&pid=hp&v=ks"),
    entry("people", yahoo, 1, "http://search.cn.yahoo.com/s?p=" + R + "&v=person&ei=utf-8&pid=ysearch")), case_name);

// Every link here that takes a query inserts E; entry 4 opens a fixed address and is the page's
// entry_without_query.
constexpr auto youdao = PageIndex::youdao;
INSTANTIATE_TEST_SUITE_P(Youdao, PageLinks, ::testing::Values(
    radio("web", youdao, {有道_网页}, "http://www.youdao.com/search?q=" + E),
    radio("images", youdao, {有道_图片}, "http://image.youdao.com/search?q=" + E),
    radio("news", youdao, {有道_热闻}, "http://news.youdao.com/search?q=" + E),
    radio("music", youdao, {有道_音乐}, "http://mp3.youdao.com/search?q=" + E),
    radio("shopping", youdao, {有道_购物}, "http://gouwu.youdao.com/search?q=" + E),
    radio("dictionary", youdao, {有道_海量词典}, "http://dict.youdao.com/search?tab=chn&keyfrom=dict.top&q=" + E),
    entry("video", youdao, 0, "http://video.youdao.com/search?q=" + E),
    entry("maps", youdao, 1, "http://ditu.youdao.com/search?q=" + E),
    entry("blogs", youdao, 2, "http://blog.youdao.com/search?q=" + E),
    entry("posts", youdao, 3, "http://tie.youdao.com/search?method=searchdft&word=" + E + "&srchtype=keyword"),
    entry("translate", youdao, 4, "http://fanyi.youdao.com")), case_name);

// This page inserts R except for 搜搜_问问 and the baike entry, whose E follows a fixed "S" in sp.
constexpr auto soso = PageIndex::soso;
INSTANTIATE_TEST_SUITE_P(Soso, PageLinks, ::testing::Values(
    radio("web", soso, {搜搜_网页}, "http://www.soso.com/q?pid=s.idx&w=" + R),
    radio("images", soso, {搜搜_图片}, "http://image.soso.com/image.cgi?ch=s.p.in.i&pid=p.in.i&ty=&sc=img&w=" + R),
    radio("music", soso, {搜搜_音乐}, "http://music.soso.com/music.cgi?sc=mus&ch=s.m.nores.i&w=" + R),
    radio("sobar", soso, {搜搜_搜吧}, "http://sobar.soso.com/sobar.q?op=enterbar&kw=enterbar&bn=" + R),
    radio("wenwen", soso, {搜搜_问问}, "http://wenwen.soso.com/z/SearchSolved.e?sp=S" + E),
    radio("blogs", soso, {搜搜_博客}, "http://blog.soso.com/qz.q?sc=qz&op=blog.blog&ty=blog&w=" + R),
    entry("news", soso, 0, "http://news.soso.com/n.q?sc=news&ty=c&w=" + R),
    entry("video", soso, 1, "http://video.soso.com/q?sc=vid&w=" + R),
    entry("dictionary", soso, 2, "http://dict.soso.com/d.q?sc=dict&w=" + R),
    entry("baike", soso, 3, "http://baike.soso.com/Search.e?sp=S" + E)), case_name);

// R everywhere; the map address's own '#' and percent text are fixed parts placed before the query
// and compared as written.
constexpr auto sogou = PageIndex::sogou;
INSTANTIATE_TEST_SUITE_P(Sogou, PageLinks, ::testing::Values(
    radio("web", sogou, {搜狗_网页}, "http://www.sogou.com/web?query=" + R),
    radio("news", sogou, {搜狗_新闻}, "http://news.sogou.com/news?query=" + R),
    radio("music", sogou, {搜狗_音乐}, "http://mp3.sogou.com/music.so?&class=1&p=40010200&query=" + R),
    radio("pictures", sogou, {搜狗_图片}, "http://pic.sogou.com/pics?query=" + R),
    radio("video", sogou, {搜狗_视频}, "http://v.sogou.com/v?query=" + R),
    radio("map", sogou, {搜狗_地图}, "http://map.sogou.com/#city=%u5168%u56FD&lq=" + R + "&page=1"),
    radio("shuoba", sogou, {搜狗_说吧}, "http://shuoba.sogou.com/searchIn.do?query=" + R),
    entry("answers", sogou, 0, "http://wenda.sogou.com/search?query=" + R),
    entry("blogs", sogou, 1, "http://blogsearch.sogou.com/blog?query=" + R)), case_name);

// R everywhere; the online radio names its parameter s instead of search, and the books radio adds
// fixed parameters after the query.
constexpr auto gougou = PageIndex::gougou;
INSTANTIATE_TEST_SUITE_P(Gougou, PageLinks, ::testing::Values(
    radio("web", gougou, {狗狗_网页}, "http://web.gougou.com/search?search=" + R),
    radio("all", gougou, {狗狗_全部}, "http://www.gougou.com/search?search=" + R),
    radio("film", gougou, {狗狗_影视}, "http://movie.gougou.com/search?search=" + R),
    radio("online", gougou, {狗狗_在线播放}, "http://video.gougou.com/search?s=" + R),
    radio("music", gougou, {狗狗_音乐}, "http://music.gougou.com/search?search=" + R),
    radio("pictures", gougou, {狗狗_图片}, "http://pic.gougou.com/search?search=" + R),
    radio("books", gougou, {狗狗_书籍}, "http://book.gougou.com/search?search=" + R + "&restype=3&id=10000001"),
    entry("games", gougou, 0, "http://game.gougou.com/search?search=" + R),
    entry("software", gougou, 1, "http://soft.gougou.com/search?search=" + R),
    entry("complete", gougou, 2, "http://blog.gougou.com/search?search=" + R),
    entry("mp4", gougou, 3, "http://mp4.gougou.com/search?search=" + R)), case_name);

}  // namespace
}  // namespace sorvane::search_test
