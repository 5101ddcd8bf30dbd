#include "search/catalogue.h"

namespace sorvane {
namespace {

using enum ControlId;
using enum Endpoint;
using enum QueryForm;
using enum QueryNeed;

// Wraps a more-list position so the selector holds a MoreIndex. applies compares it exactly with
// the page's more list current_index, so more(0) matches only while that index reads 0.
constexpr MoreIndex more(int index) { return MoreIndex{index}; }
// Builds a RadioPair for a selector. applies opens such a link only when the category radio and
// the second radio both read exactly 1, with the category read first.
constexpr RadioPair both(ControlId category, ControlId second) { return {category, second}; }

// Baidu's web link is the only Baidu link with Encoded parts, and it inserts the encoded query
// twice. With before_link, encode_query runs just before that link opens. Every more entry here
// must stay Raw: more_search_encodes is never, so an Encoded part would read whatever 编辑框_代码转换
// last held.
PageCatalogue baidu_page() {
    return {
        .query_box = 编辑框_百度,
        .more_list = 组合框_百度,
        .category_radios = {百度_网页, 百度_新闻, 百度_贴吧, 百度_知道, 百度_百科, 百度_MP3, 百度_图片, 百度_视频},
        .hidden_when_cleared = {},
        .home_page = {baidu_main, {}},
        .category_links = {
            {百度_网页, {baidu_main, {"/s?ie=utf-8&bs=", Encoded, "&sr=&z=&cl=3&f=8&wd=", Encoded, "&ct=0"}}},
            {百度_新闻, {baidu_news, {"/ns?cl=2&rn=20&tn=news&word=", Raw}}},
            {百度_贴吧, {baidu_forum, {"/f?kw=", Raw}}},
            {百度_知道, {baidu_answers, {"/q?word=", Raw, "&ct=17&pn=0&tn=ikaslist&rn=10&lm=0&fr=search"}}},
            {百度_百科, {baidu_encyclopaedia, {"/notexists?word=", Raw}}},
            {百度_MP3, {baidu_mp3, {"/m?f=ms&rn=&tn=baidump3&ct=134217728&word=", Raw, "&lm=-1"}}},
            {百度_图片, {baidu_image, {"/i?ct=201326592&cl=2&lm=-1&tn=baiduimage&tn=baiduimagenojs&rn=20&pv=&word=", Raw, "&z=0"}}},
            {百度_视频, {baidu_video, {"/v?ct=301989888&rn=20&pn=0&db=0&s=0&fbl=800&word=", Raw}}},
        },
        .more_links = {
            {more(0), {baidu_film, {"/search.php?word=", Raw}}},                                // 影视
            {more(1), {baidu_game, {"/sr.jsp?wd=", Raw, "&g=1"}}},                              // 游戏
            {more(2), {baidu_space, {"/sys/search?type=0&sort=1&entry=1&region=0&word=", Raw}}},  // 空间
            {more(3), {baidu_youa, {"/search/s?search_domain=1&keyword=", Raw}}},              // 有啊
            {more(4), {baidu_dictionary, {"/s?wd=", Raw}}},                                    // 词典
            {more(5), {baidu_index, {"/main/word.php?word=", Raw}}},                           // 指数
        },
        .search_encodes = EncodeWhen::before_link,
        .more_search_encodes = EncodeWhen::never,
    };
}

// The web category is split by the language radios through both(), so one 网页 selection opens the
// address of whichever language radio reads 1. search_encodes is at_start, so the encoded form is
// refreshed before the empty test, even when only the home page opens. As an example, the query
// "ab" with 网页 and 中文网页 gives q=%61%62 followed by the meta filter for both Chinese scripts. The
// image link's hide_after hides 分组框1 once its address is handed over.
PageCatalogue google_page() {
    // The translation entry has no parts and is no_query. more_search checks it after the
    // query-needing entries, even with an empty box, and it opens the bare host. 热榜 is the only
    // more entry with an Encoded part, so before_link encodes for it alone.
    return {
        .query_box = 编辑框_Google,
        .more_list = 组合框_Google,
        .category_radios = {Google_网页, Google_图片, Google_地图, Google_资讯, Google_视频, Google_音乐},
        .hidden_when_cleared = {分组框1, 按钮_手气不错},
        .home_page = {google_main, {}},
        .category_links = {
            {both(Google_网页, Google_所有网页), {google_main, {"/search?hl=zh-CN&q=", Encoded, "&meta=&aq=f&oq="}}},
            {both(Google_网页, Google_中文网页), {google_main, {"/search?hl=zh-CN&q=", Encoded, "&meta=lr%3Dlang_zh-CN%7Clang_zh-TW&aq=f&oq="}}},
            {both(Google_网页, Google_简体中文网页), {google_main, {"/search?hl=zh-CN&q=", Encoded, "&meta=lr%3Dlang_zh-CN&aq=f&oq="}}},
            {both(Google_网页, Google_中国的网页), {google_main, {"/search?hl=zh-CN&q=", Encoded, "&meta=cr%3DcountryCN&aq=f&oq="}}},
            // The language radios belong to web search only: after an image
            // search their group box goes away (the lucky button stays).
            {Google_图片, {google_image, {"/images?hl=zh-CN&q=", Encoded, "&gbv=2&aq=f&oq="}}, needs_query, 分组框1},
            {Google_地图, {google_map, {"/maps?hl=zh-CN&q=", Encoded, "&um=1&ie=UTF-8&sa=N&tab=wl"}}},
            {Google_资讯, {google_news, {"/news/search?pz=1&ned=ccn&hl=zh-CN&q=", Encoded}}},
            {Google_视频, {google_video, {"/videosearch?q=", Encoded}}},
            {Google_音乐, {google_main, {"/music/search?q=", Encoded, "&aq=f"}}},
        },
        .more_links = {
            {more(0), {google_blog, {"/blogsearch?hl=zh-CN&ie=GB2312&q=", Raw}}},  // 博客
            {more(1), {google_main, {"/finance?q=", Raw}}},                        // 财经
            {more(2), {google_main, {"/rebang/search?q=", Encoded}}},              // 热榜
            {more(3), {google_translation, {}}, no_query},                          // 翻译  ※
        },
        .search_encodes = EncodeWhen::at_start,
        .more_search_encodes = EncodeWhen::before_link,
    };
}

// The home page carries a "/" part, so Yahoo's home address ends in a slash, unlike the other
// pages. The image category and both more entries insert the Raw query through raw_insertion, so
// "a&b" goes in as "a%26b", while the other categories use the percent form made at start.
PageCatalogue yahoo_page() {
    return {
        .query_box = 编辑框_雅虎,
        .more_list = 组合框_雅虎,
        .category_radios = {雅虎_网页, 雅虎_生活服务, 雅虎_黄页, 雅虎_资讯, 雅虎_音乐, 雅虎_图片},
        .hidden_when_cleared = {},
        .home_page = {yahoo_home, {"/"}},
        .category_links = {
            {雅虎_网页, {yahoo_search, {"/s?p=", Encoded}}},
            {雅虎_生活服务, {koubei_main, {"/fuwu/search?keyword=", Encoded}}},
            {雅虎_黄页, {koubei_store, {"/search/searchstore.html?option.key=", Encoded}}},
            {雅虎_资讯, {yahoo_search, {"/s?p=", Encoded, "&v=news"}}},
            {雅虎_音乐, {yahoo_search, {"/s?p=", Encoded, "&v=music"}}},
            {雅虎_图片, {yahoo_search, {"/s?p=", Raw, "&v=image&pid=ysearch&source=ysearch_img_result_topsearch&x="}}},
        },
        .more_links = {
            {more(0), {yahoo_search, {"/s?p=", Raw, "&pid=hp&v=ks"}}},                     // 知识堂
            {more(1), {yahoo_search, {"/s?p=", Raw, "&v=person&ei=utf-8&pid=ysearch"}}},  // 人物
        },
        .search_encodes = EncodeWhen::at_start,
        .more_search_encodes = EncodeWhen::never,
    };
}

// Every link uses the Encoded form and both routines encode at start. A search that falls through
// to the more list therefore runs encode_query twice on the same text, and the box ends up holding
// the same result.
PageCatalogue youdao_page() {
    return {
        .query_box = 编辑框_有道,
        .more_list = 组合框_有道,
        .category_radios = {有道_网页, 有道_图片, 有道_热闻, 有道_音乐, 有道_购物, 有道_海量词典},
        .hidden_when_cleared = {},
        .home_page = {youdao_main, {}},
        .category_links = {
            {有道_网页, {youdao_main, {"/search?q=", Encoded}}},
            {有道_图片, {youdao_image, {"/search?q=", Encoded}}},
            {有道_热闻, {youdao_news, {"/search?q=", Encoded}}},
            {有道_音乐, {youdao_music, {"/search?q=", Encoded}}},
            {有道_购物, {youdao_shopping, {"/search?q=", Encoded}}},
            {有道_海量词典, {youdao_dictionary, {"/search?tab=chn&keyfrom=dict.top&q=", Encoded}}},
        },
        .more_links = {
            {more(0), {youdao_video, {"/search?q=", Encoded}}},  // 视频
            {more(1), {youdao_map, {"/search?q=", Encoded}}},    // 地图
            {more(2), {youdao_blog, {"/search?q=", Encoded}}},   // 博客
            {more(3), {youdao_forum_posts, {"/search?method=searchdft&word=", Encoded, "&srchtype=keyword"}}},  // 快帖
            {more(4), {youdao_translation, {}}, no_query},       // 翻译  ※
        },
        .search_encodes = EncodeWhen::at_start,
        .more_search_encodes = EncodeWhen::at_start,
    };
}

// The 问问 and 百科 paths end in "sp=S" with the encoded query joined directly after it. For example,
// "中" yields "sp=S%E4%B8%AD". Both routines use before_link, so only those two links cause an
// encode.
PageCatalogue soso_page() {
    return {
        .query_box = 编辑框_搜搜,
        .more_list = 组合框_搜搜,
        .category_radios = {搜搜_网页, 搜搜_图片, 搜搜_音乐, 搜搜_搜吧, 搜搜_问问, 搜搜_博客},
        .hidden_when_cleared = {},
        .home_page = {soso_main, {}},
        .category_links = {
            {搜搜_网页, {soso_main, {"/q?pid=s.idx&w=", Raw}}},
            {搜搜_图片, {soso_image, {"/image.cgi?ch=s.p.in.i&pid=p.in.i&ty=&sc=img&w=", Raw}}},
            {搜搜_音乐, {soso_music, {"/music.cgi?sc=mus&ch=s.m.nores.i&w=", Raw}}},
            {搜搜_搜吧, {soso_forum, {"/sobar.q?op=enterbar&kw=enterbar&bn=", Raw}}},
            {搜搜_问问, {soso_answers, {"/z/SearchSolved.e?sp=S", Encoded}}},
            {搜搜_博客, {soso_blog, {"/qz.q?sc=qz&op=blog.blog&ty=blog&w=", Raw}}},
        },
        .more_links = {
            {more(0), {soso_news, {"/n.q?sc=news&ty=c&w=", Raw}}},         // 新闻
            {more(1), {soso_video, {"/q?sc=vid&w=", Raw}}},                // 视频
            {more(2), {soso_dictionary, {"/d.q?sc=dict&w=", Raw}}},        // 词典
            {more(3), {soso_encyclopaedia, {"/Search.e?sp=S", Encoded}}},  // 百科
        },
        .search_encodes = EncodeWhen::before_link,
        .more_search_encodes = EncodeWhen::before_link,
    };
}

// Sogou never encodes, and all its links use Raw. The map link places the query inside the
// fragment after "#". raw_insertion turns a "#" or "&" typed in the query into %23 or %26, so the
// query cannot cut the fragment short or add a key of its own.
PageCatalogue sogou_page() {
    return {
        .query_box = 编辑框_搜狗,
        .more_list = 组合框_搜狗,
        .category_radios = {搜狗_网页, 搜狗_新闻, 搜狗_音乐, 搜狗_图片, 搜狗_视频, 搜狗_地图, 搜狗_说吧},
        .hidden_when_cleared = {},
        .home_page = {sogou_main, {}},
        .category_links = {
            {搜狗_网页, {sogou_main, {"/web?query=", Raw}}},
            {搜狗_新闻, {sogou_news, {"/news?query=", Raw}}},
            {搜狗_音乐, {sogou_music, {"/music.so?&class=1&p=40010200&query=", Raw}}},
            {搜狗_图片, {sogou_picture, {"/pics?query=", Raw}}},
            {搜狗_视频, {sogou_video, {"/v?query=", Raw}}},
            // The city 全国 in the site's own %uXXXX form, all in the fragment.
            {搜狗_地图, {sogou_map, {"/#city=%u5168%u56FD&lq=", Raw, "&page=1"}}},
            {搜狗_说吧, {sogou_forum, {"/searchIn.do?query=", Raw}}},
        },
        .more_links = {
            {more(0), {sogou_answers, {"/search?query=", Raw}}},  // 问答
            {more(1), {sogou_blog, {"/blog?query=", Raw}}},       // 博客
        },
        .search_encodes = EncodeWhen::never,
        .more_search_encodes = EncodeWhen::never,
    };
}

// Every link is Raw with no encoding. 狗狗_网页 and 狗狗_全部 differ only in host. 在线播放 names its
// parameter "s=" where the rest use "search=", and 书籍 appends fixed resource filters after the
// query.
PageCatalogue gougou_page() {
    return {
        .query_box = 编辑框_狗狗,
        .more_list = 组合框_狗狗,
        .category_radios = {狗狗_网页, 狗狗_全部, 狗狗_影视, 狗狗_在线播放, 狗狗_音乐, 狗狗_图片, 狗狗_书籍},
        .hidden_when_cleared = {},
        .home_page = {gougou_main, {}},
        .category_links = {
            {狗狗_网页, {gougou_web, {"/search?search=", Raw}}},
            {狗狗_全部, {gougou_main, {"/search?search=", Raw}}},
            {狗狗_影视, {gougou_film, {"/search?search=", Raw}}},
            {狗狗_在线播放, {gougou_video, {"/search?s=", Raw}}},
            {狗狗_音乐, {gougou_music, {"/search?search=", Raw}}},
            {狗狗_图片, {gougou_picture, {"/search?search=", Raw}}},
            {狗狗_书籍, {gougou_book, {"/search?search=", Raw, "&restype=3&id=10000001"}}},
        },
        .more_links = {
            {more(0), {gougou_game, {"/search?search=", Raw}}},      // 游戏
            {more(1), {gougou_software, {"/search?search=", Raw}}},  // 软件
            {more(2), {gougou_blog, {"/search?search=", Raw}}},      // 全集
            {more(3), {gougou_mp4, {"/search?search=", Raw}}},       // MP4视频
        },
        .search_encodes = EncodeWhen::never,
        .more_search_encodes = EncodeWhen::never,
    };
}

}  // namespace

// A function-local static is built on the first call, and its initialisation is thread-safe under
// the language rules. The lucky link belongs to no page, so no selector or encoding setting
// governs it. It always inserts the Raw query.
const SearchCatalogue& search_catalogue() {
    static const SearchCatalogue catalogue{
        .pages = {baidu_page(), google_page(), yahoo_page(), youdao_page(), soso_page(), sogou_page(),
                  gougou_page()},
        // btnI is the button's caption "手气不错" between two no-break spaces, in UTF-8.
        .google_lucky_link = {google_main, {"/search?hl=zh-CN&q=", Raw,
                                            "&btnI=%C2%A0%E6%89%8B%E6%B0%94%E4%B8%8D%E9%94%99%C2%A0&meta=&aq=f&oq="}},
    };
    // The reference stays valid until the program exits. Callers reach a page through operator[]
    // with a PageIndex.
    return catalogue;
}

}  // namespace sorvane
