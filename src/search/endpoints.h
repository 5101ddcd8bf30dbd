// The hosts the program sends its searches to, named by what they serve. The
// paths and query texts live in the catalogue; only the hosts are configuration,
// and they all sit in the one table in endpoints.cpp.
#pragma once

#include <string>
#include <string_view>

namespace sorvane {

enum class Endpoint {
    // 百度
    baidu_main,
    baidu_news,
    baidu_forum,
    baidu_answers,
    baidu_encyclopaedia,
    baidu_mp3,
    baidu_image,
    baidu_video,
    baidu_film,
    baidu_game,
    baidu_space,
    baidu_youa,
    baidu_dictionary,
    baidu_index,
    // Google
    google_main,
    google_image,
    google_map,
    google_news,
    google_video,
    google_blog,
    google_translation,
    // 雅虎 and 口碑
    yahoo_home,
    yahoo_search,
    koubei_main,
    koubei_store,
    // 有道
    youdao_main,
    youdao_image,
    youdao_news,
    youdao_music,
    youdao_shopping,
    youdao_dictionary,
    youdao_video,
    youdao_map,
    youdao_blog,
    youdao_forum_posts,
    youdao_translation,
    // 搜搜
    soso_main,
    soso_image,
    soso_music,
    soso_forum,
    soso_answers,
    soso_blog,
    soso_news,
    soso_video,
    soso_dictionary,
    soso_encyclopaedia,
    // 搜狗
    sogou_main,
    sogou_news,
    sogou_music,
    sogou_picture,
    sogou_video,
    sogou_map,
    sogou_forum,
    sogou_answers,
    sogou_blog,
    // 狗狗
    gougou_main,
    gougou_web,
    gougou_film,
    gougou_video,
    gougou_music,
    gougou_picture,
    gougou_book,
    gougou_game,
    gougou_software,
    gougou_blog,
    gougou_mp4,
    // The about window's link.
    maker_page,
    endpoint_count_
};

// The bare host name, e.g. "www.baidu.com".
std::string_view endpoint_host(Endpoint endpoint);

// "http://" and the host: where every address of the program begins.
std::string endpoint_address(Endpoint endpoint);

// The maker's web page, opened from the about window.
std::string maker_page_address();

}  // namespace sorvane
