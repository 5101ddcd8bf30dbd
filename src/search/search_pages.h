// The routines the main window's event table binds for the seven search pages:
// each is a thin entry into the search engine and the page's catalogue.
#pragma once

#include "platform/services.h"
#include "platform/toolkit.h"
#include "search/catalogue.h"
#include "search/search_engine.h"

namespace sorvane {

// Holds a toolkit reference and one SearchEngine and keeps no per-page state, so its routines may
// be called in any order.
class SearchPages {
public:
    // Both references must outlive the object; the engine keeps its own references to the same
    // toolkit and browser.
    SearchPages(Toolkit& ui, Browser& browser);

    // 百度
    void run_baidu_search();
    void run_baidu_more_search();
    // The modifiers parameter lets the routine match the event table's signature; only key_code
    // decides whether a search runs.
    void check_baidu_enter_key(int key_code, int modifiers);
    void focus_baidu_query();
    void select_baidu_more_item();
    void clear_baidu_categories();

    // Google
    void run_google_search();
    void run_google_more_search();
    void check_google_enter_key(int key_code, int modifiers);
    void focus_google_query();
    void select_google_more_item();
    void clear_google_categories();
    // Google only: opens the catalogue's lucky link directly through the engine.
    void run_google_lucky_search();
    // Shows the web-options group box and the lucky button; the five hide routines below hide
    // both.
    void show_google_web_options();
    void hide_google_web_options_for_images();
    void hide_google_web_options_for_maps();
    void hide_google_web_options_for_news();
    void hide_google_web_options_for_video();
    void hide_google_web_options_for_music();

    // 雅虎
    void run_yahoo_search();
    void run_yahoo_more_search();
    void check_yahoo_enter_key(int key_code, int modifiers);
    void focus_yahoo_query();
    void select_yahoo_more_item();
    void clear_yahoo_categories();

    // 有道
    void run_youdao_search();
    void run_youdao_more_search();
    void check_youdao_enter_key(int key_code, int modifiers);
    void focus_youdao_query();
    void select_youdao_more_item();
    void clear_youdao_categories();

    // 搜搜
    void run_soso_search();
    void run_soso_more_search();
    void check_soso_enter_key(int key_code, int modifiers);
    void focus_soso_query();
    void select_soso_more_item();
    void clear_soso_categories();

    // 搜狗
    void run_sogou_search();
    void run_sogou_more_search();
    void check_sogou_enter_key(int key_code, int modifiers);
    void focus_sogou_query();
    void select_sogou_more_item();
    void clear_sogou_categories();

    // 狗狗
    void run_gougou_search();
    void run_gougou_more_search();
    void check_gougou_enter_key(int key_code, int modifiers);
    void focus_gougou_query();
    void select_gougou_more_item();
    void clear_gougou_categories();

    // The tab control's page event: empties the query box of that page.
    void clear_page_query(int page);

private:
    // The shared routines that every per-page entry forwards to with its own PageIndex.
    void search(PageIndex page);
    void more_search(PageIndex page);
    void search_on_enter(PageIndex page, int key_code);
    void focus_query(PageIndex page);
    void select_more_item(PageIndex page);
    void clear_categories(PageIndex page);
    void set_google_web_options_visible(int visible);

    Toolkit& ui_;
    // Declared after ui_, so it is constructed second, from the same toolkit.
    SearchEngine engine_;
};

}  // namespace sorvane
