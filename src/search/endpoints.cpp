/*
 * Maps each Endpoint value to its host name and builds the scheme-and-host prefix that every
 * address starts with. Hosts are written as readable pairs in kHosts. At compile time they are
 * scattered into kByEndpoint, indexed by enum value, so a lookup is a single array index. Two
 * static_asserts together make a duplicated or missing endpoint fail the build. endpoint_address
 * and maker_page_address are both built on endpoint_host.
 */
#include "search/endpoints.h"

#include <array>
#include <utility>

namespace sorvane {
namespace {

using enum Endpoint;

// Every host the program talks to. Change a provider's host here and nowhere else.
constexpr std::pair<Endpoint, std::string_view> kHosts[] = {
    {baidu_main, "www.baidu.com"},
    {baidu_news, "news.baidu.com"},
    {baidu_forum, "tieba.baidu.com"},
    {baidu_answers, "zhidao.baidu.com"},
    {baidu_encyclopaedia, "baike.baidu.com"},
    {baidu_mp3, "mp3.baidu.com"},
    {baidu_image, "image.baidu.com"},
    {baidu_video, "video.baidu.com"},
    {baidu_film, "movie.baidu.com"},
    {baidu_game, "youxi.baidu.com"},
    {baidu_space, "hi.baidu.com"},
    {baidu_youa, "youa.baidu.com"},
    {baidu_dictionary, "dict.baidu.com"},
    {baidu_index, "index.baidu.com"},

    {google_main, "www.google.cn"},
    {google_image, "images.google.cn"},
    {google_map, "ditu.google.cn"},
    {google_news, "news.google.cn"},
    {google_video, "video.google.cn"},
    {google_blog, "blogsearch.google.cn"},
    {google_translation, "translate.google.cn"},

    {yahoo_home, "cn.yahoo.com"},
    {yahoo_search, "search.cn.yahoo.com"},
    {koubei_main, "www.koubei.com"},
    {koubei_store, "search.koubei.com"},

    {youdao_main, "www.youdao.com"},
    {youdao_image, "image.youdao.com"},
    {youdao_news, "news.youdao.com"},
    {youdao_music, "mp3.youdao.com"},
    {youdao_shopping, "gouwu.youdao.com"},
    {youdao_dictionary, "dict.youdao.com"},
    {youdao_video, "video.youdao.com"},
    {youdao_map, "ditu.youdao.com"},
    {youdao_blog, "blog.youdao.com"},
    {youdao_forum_posts, "tie.youdao.com"},
    {youdao_translation, "fanyi.youdao.com"},

    {soso_main, "www.soso.com"},
    {soso_image, "image.soso.com"},
    {soso_music, "music.soso.com"},
    {soso_forum, "sobar.soso.com"},
    {soso_answers, "wenwen.soso.com"},
    {soso_blog, "blog.soso.com"},
    {soso_news, "news.soso.com"},
    {soso_video, "video.soso.com"},
    {soso_dictionary, "dict.soso.com"},
    {soso_encyclopaedia, "baike.soso.com"},

    {sogou_main, "www.sogou.com"},
    {sogou_news, "news.sogou.com"},
    {sogou_music, "mp3.sogou.com"},
    {sogou_picture, "pic.sogou.com"},
    {sogou_video, "v.sogou.com"},
    {sogou_map, "map.sogou.com"},
    {sogou_forum, "shuoba.sogou.com"},
    {sogou_answers, "wenda.sogou.com"},
    {sogou_blog, "blogsearch.sogou.com"},

    {gougou_main, "www.gougou.com"},
    {gougou_web, "web.gougou.com"},
    {gougou_film, "movie.gougou.com"},
    {gougou_video, "video.gougou.com"},
    {gougou_music, "music.gougou.com"},
    {gougou_picture, "pic.gougou.com"},
    {gougou_book, "book.gougou.com"},
    {gougou_game, "game.gougou.com"},
    {gougou_software, "soft.gougou.com"},
    {gougou_blog, "blog.gougou.com"},
    {gougou_mp4, "mp4.gougou.com"},

    {maker_page, "sorvane.github.io"},
};

// The table is written for reading, keyed by name; lookups index this array.
constexpr auto kByEndpoint = [] {
    // The array is sized by endpoint_count_ and value-initialised to empty views, so any slot the
    // loop leaves unfilled stays empty and the check below can find it.
    std::array<std::string_view, static_cast<std::size_t>(endpoint_count_)> hosts{};
    // A duplicated key overwrites the earlier host and leaves some other slot empty. The size
    // assert still passes in that case, because the pair count is unchanged.
    for (const auto& [endpoint, host] : kHosts) hosts[static_cast<std::size_t>(endpoint)] = host;
    return hosts;
}();

// A host left out of the table would silently build "http://" and a path.
static_assert(std::size(kHosts) == static_cast<std::size_t>(endpoint_count_),
              "every endpoint needs exactly one host");
// This check catches the case the size check cannot: the count is right but one endpoint appears
// twice, leaving another endpoint's slot empty.
static_assert([] {
    for (auto host : kByEndpoint)
        if (host.empty()) return false;
    return true;
}(), "an endpoint is listed twice and another is missing");

}  // namespace

// An out-of-range value gets an empty view instead of a read past the array. endpoint_count_
// itself casts to exactly the array size, so it fails the bound test.
std::string_view endpoint_host(Endpoint endpoint) {
    auto index = static_cast<std::size_t>(endpoint);
    return index < kByEndpoint.size() ? kByEndpoint[index] : std::string_view{};
}

std::string endpoint_address(Endpoint endpoint) {
    std::string address = "http://";
    address += endpoint_host(endpoint);
    return address;
}

// Same prefix as any search address. The about window receives the scheme and the maker_page host,
// with no path.
std::string maker_page_address() { return endpoint_address(Endpoint::maker_page); }

}  // namespace sorvane
