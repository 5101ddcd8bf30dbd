// What the page tests share: each page's controls and routines as the window
// knows them (written out here, apart from the catalogue under test), and a
// toolkit that starts in the state the window is created in.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fakes/fake_services.h"
#include "fakes/fake_toolkit.h"
#include "search/search_pages.h"

namespace sorvane::search_test {

using testing::FakeBrowser;
using testing::FakeToolkit;
using Addresses = std::vector<std::string>;

// A query with a blank, the characters that mean something in an address, and
// a Chinese character; its percent form; and its raw form.
inline const std::string kQuery = "a b&#%=中";
inline const std::string kEncoded = "%61%20%62%26%23%25%3D%E4%B8%AD";
// The same query as a Raw insertion puts it into an address.
inline const std::string kRawInserted = "a b%26%23%25=中";

struct PageFacts {
    const char* name;
    ControlId query_box;
    ControlId more_list;
    std::vector<ControlId> category_radios;
    ControlId selected_at_start;
    int more_entries;
    int entry_without_query;  // -1: every entry needs a query
    std::string home_page;
    void (SearchPages::*search)();
    void (SearchPages::*more_search)();
    void (SearchPages::*select_more_item)();
    void (SearchPages::*check_enter_key)(int, int);
    void (SearchPages::*focus_query)();
    void (SearchPages::*clear_categories)();
};

inline const std::vector<PageFacts>& all_pages() {
    using enum ControlId;
    using P = SearchPages;
    static const std::vector<PageFacts> pages = {
        {"baidu", 编辑框_百度, 组合框_百度,
         {百度_网页, 百度_新闻, 百度_贴吧, 百度_知道, 百度_百科, 百度_MP3, 百度_图片, 百度_视频}, 百度_网页, 6, -1,
         "http://www.baidu.com", &P::run_baidu_search, &P::run_baidu_more_search, &P::select_baidu_more_item,
         &P::check_baidu_enter_key, &P::focus_baidu_query, &P::clear_baidu_categories},
        {"google", 编辑框_Google, 组合框_Google,
         {Google_网页, Google_图片, Google_地图, Google_资讯, Google_视频, Google_音乐}, Google_网页, 4, 3,
         "http://www.google.cn", &P::run_google_search, &P::run_google_more_search,
         &P::select_google_more_item, &P::check_google_enter_key, &P::focus_google_query,
         &P::clear_google_categories},
        {"yahoo", 编辑框_雅虎, 组合框_雅虎, {雅虎_网页, 雅虎_生活服务, 雅虎_黄页, 雅虎_资讯, 雅虎_音乐, 雅虎_图片},
         雅虎_网页, 2, -1, "http://cn.yahoo.com/", &P::run_yahoo_search, &P::run_yahoo_more_search,
         &P::select_yahoo_more_item, &P::check_yahoo_enter_key, &P::focus_yahoo_query,
         &P::clear_yahoo_categories},
        {"youdao", 编辑框_有道, 组合框_有道, {有道_网页, 有道_图片, 有道_热闻, 有道_音乐, 有道_购物, 有道_海量词典},
         有道_网页, 5, 4, "http://www.youdao.com", &P::run_youdao_search, &P::run_youdao_more_search,
         &P::select_youdao_more_item, &P::check_youdao_enter_key, &P::focus_youdao_query,
         &P::clear_youdao_categories},
        {"soso", 编辑框_搜搜, 组合框_搜搜, {搜搜_网页, 搜搜_图片, 搜搜_音乐, 搜搜_搜吧, 搜搜_问问, 搜搜_博客},
         搜搜_网页, 4, -1, "http://www.soso.com", &P::run_soso_search, &P::run_soso_more_search,
         &P::select_soso_more_item, &P::check_soso_enter_key, &P::focus_soso_query, &P::clear_soso_categories},
        {"sogou", 编辑框_搜狗, 组合框_搜狗,
         {搜狗_网页, 搜狗_新闻, 搜狗_音乐, 搜狗_图片, 搜狗_视频, 搜狗_地图, 搜狗_说吧}, 搜狗_网页, 2, -1,
         "http://www.sogou.com", &P::run_sogou_search, &P::run_sogou_more_search, &P::select_sogou_more_item,
         &P::check_sogou_enter_key, &P::focus_sogou_query, &P::clear_sogou_categories},
        {"gougou", 编辑框_狗狗, 组合框_狗狗,
         {狗狗_网页, 狗狗_全部, 狗狗_影视, 狗狗_在线播放, 狗狗_音乐, 狗狗_图片, 狗狗_书籍}, 狗狗_全部, 4, -1,
         "http://www.gougou.com", &P::run_gougou_search, &P::run_gougou_more_search,
         &P::select_gougou_more_item, &P::check_gougou_enter_key, &P::focus_gougou_query,
         &P::clear_gougou_categories},
    };
    return pages;
}

inline const PageFacts& page_facts(PageIndex page) { return all_pages()[static_cast<int>(page)]; }

// Logs the writes the search pages make, in order.
class RecordingToolkit : public FakeToolkit {
public:
    void set_visible(ControlId id, int value) override {
        log.push_back("visible " + name(id) + " " + std::to_string(value));
        FakeToolkit::set_visible(id, value);
    }
    void set_text(ControlId id, std::string_view text) override {
        log.push_back("text " + name(id) + " \"" + std::string(text) + "\"");
        FakeToolkit::set_text(id, text);
    }
    void set_selected(ControlId id, int value) override {
        log.push_back("selected " + name(id) + " " + std::to_string(value));
        FakeToolkit::set_selected(id, value);
    }
};

class PagesTest : public ::testing::Test {
protected:
    RecordingToolkit ui;
    FakeBrowser browser;
    SearchPages pages{ui, browser};

    PagesTest() { seed_window_at_creation(); }

    // The state the window is created in.
    void seed_window_at_creation() {
        for (const auto& page : all_pages()) {
            for (ControlId radio : page.category_radios) ui[radio].selected = radio == page.selected_at_start;
            ui[page.more_list].current_index = -1;
            ui[page.query_box].text = "";
        }
        using enum ControlId;
        for (ControlId radio : {Google_所有网页, Google_中文网页, Google_简体中文网页, Google_中国的网页})
            ui[radio].selected = radio == Google_所有网页;
        ui[分组框1].visible = 1;
        ui[按钮_手气不错].visible = 1;
        ui[编辑框_代码转换].text = "";
        ui[编辑框_代码转换].visible = 0;
    }

    // Unselects every category radio of the page and sets these to 1.
    void select_only(const PageFacts& page, const std::vector<ControlId>& radios) {
        for (ControlId radio : page.category_radios) ui[radio].selected = 0;
        for (ControlId radio : radios) ui[radio].selected = 1;
    }

    void run(void (SearchPages::*routine)()) { (pages.*routine)(); }
};

}  // namespace sorvane::search_test
