/*
 * Turns each page's event routines into calls on one shared SearchEngine, choosing the page's
 * catalogue entry from search_catalogue() by PageIndex. The public per-page routines all forward
 * to a small private set (search, more search, Enter check, focus, more-list choice, radio
 * clearing), so the pages differ only in their catalogue data. Google alone adds a lucky search
 * and a web-options pair of controls, which one routine shows and five hide. The tab control's
 * page event reaches clear_page_query as a plain int, which is range-checked before it becomes an
 * index.
 */
#include "search/search_pages.h"

namespace sorvane {
namespace {

// 13 is the Windows virtual-key code of Enter (VK_RETURN), compared against the key event's code.
constexpr int kEnterKey = 13;

// Indexes the catalogue by enum value; callers pass only PageIndex values, and clear_page_query
// checks its int before casting, so no range test is made here.
const PageCatalogue& page_of(PageIndex page) { return search_catalogue()[page]; }

}  // namespace

// The browser is held only by the engine; ui_ is kept here for the focus, selection, visibility
// and text calls these routines make directly.
SearchPages::SearchPages(Toolkit& ui, Browser& browser) : ui_(ui), engine_(ui, browser) {}

void SearchPages::search(PageIndex page) { engine_.search(page_of(page)); }

void SearchPages::more_search(PageIndex page) { engine_.more_search(page_of(page)); }

// Modifiers are not looked at: Shift+Enter and Ctrl+Enter search too.
void SearchPages::search_on_enter(PageIndex page, int key_code) {
    // Any other key is ignored, so ordinary typing in the query box runs nothing.
    if (key_code == kEnterKey) search(page);
}

// Focus goes to this page's query box, whichever control had it before.
void SearchPages::focus_query(PageIndex page) { ui_.set_focus(page_of(page).query_box); }

// Choosing an entry unselects the radios first, so later searches fall back to
// the entry; the radios are cleared even when the more search opens nothing.
void SearchPages::select_more_item(PageIndex page) {
    clear_categories(page);
    more_search(page);
}

void SearchPages::clear_categories(PageIndex page) {
    const auto& catalogue = page_of(page);
    // Each of the page's radios is set to 0, which leaves no category selected.
    for (ControlId radio : catalogue.category_radios) ui_.set_selected(radio, 0);
    // The catalogue's hidden_when_cleared controls are hidden together with the radios; an empty
    // list hides nothing.
    for (ControlId control : catalogue.hidden_when_cleared) ui_.set_visible(control, 0);
}

// visible goes straight to the toolkit: 1 shows and 0 hides the group box and the lucky button
// together.
void SearchPages::set_google_web_options_visible(int visible) {
    ui_.set_visible(ControlId::分组框1, visible);
    ui_.set_visible(ControlId::按钮_手气不错, visible);
}

void SearchPages::clear_page_query(int page) {
    // A negative value or one at or above kPageCount (for example -1 or 7 with seven pages) is
    // ignored instead of indexing past the catalogue.
    if (page < 0 || page >= kPageCount) return;
    // Only the query text is emptied; radios and the more list keep their state.
    ui_.set_text(page_of(static_cast<PageIndex>(page)).query_box, "");
}

// 百度
void SearchPages::run_baidu_search() { search(PageIndex::baidu); }
void SearchPages::run_baidu_more_search() { more_search(PageIndex::baidu); }
void SearchPages::check_baidu_enter_key(int key_code, int) { search_on_enter(PageIndex::baidu, key_code); }
void SearchPages::focus_baidu_query() { focus_query(PageIndex::baidu); }
void SearchPages::select_baidu_more_item() { select_more_item(PageIndex::baidu); }
void SearchPages::clear_baidu_categories() { clear_categories(PageIndex::baidu); }

// Google
void SearchPages::run_google_search() { search(PageIndex::google); }
void SearchPages::run_google_more_search() { more_search(PageIndex::google); }
// Enter runs the web search only, never the lucky one.
void SearchPages::check_google_enter_key(int key_code, int) { search_on_enter(PageIndex::google, key_code); }
void SearchPages::focus_google_query() { focus_query(PageIndex::google); }
void SearchPages::select_google_more_item() { select_more_item(PageIndex::google); }
void SearchPages::clear_google_categories() { clear_categories(PageIndex::google); }
// No empty test and no selection read: the lucky link opens as it is.
void SearchPages::run_google_lucky_search() {
    // The Google catalogue is passed so that open builds the lucky address from that page.
    engine_.open(page_of(PageIndex::google), search_catalogue().google_lucky_link);
}
void SearchPages::show_google_web_options() { set_google_web_options_visible(1); }
// Images, maps, news, video and music each hide the web options; only show_google_web_options
// brings them back.
void SearchPages::hide_google_web_options_for_images() { set_google_web_options_visible(0); }
void SearchPages::hide_google_web_options_for_maps() { set_google_web_options_visible(0); }
void SearchPages::hide_google_web_options_for_news() { set_google_web_options_visible(0); }
void SearchPages::hide_google_web_options_for_video() { set_google_web_options_visible(0); }
void SearchPages::hide_google_web_options_for_music() { set_google_web_options_visible(0); }

// 雅虎
void SearchPages::run_yahoo_search() { search(PageIndex::yahoo); }
void SearchPages::run_yahoo_more_search() { more_search(PageIndex::yahoo); }
void SearchPages::check_yahoo_enter_key(int key_code, int) { search_on_enter(PageIndex::yahoo, key_code); }
void SearchPages::focus_yahoo_query() { focus_query(PageIndex::yahoo); }
void SearchPages::select_yahoo_more_item() { select_more_item(PageIndex::yahoo); }
void SearchPages::clear_yahoo_categories() { clear_categories(PageIndex::yahoo); }

// 有道
void SearchPages::run_youdao_search() { search(PageIndex::youdao); }
void SearchPages::run_youdao_more_search() { more_search(PageIndex::youdao); }
void SearchPages::check_youdao_enter_key(int key_code, int) { search_on_enter(PageIndex::youdao, key_code); }
void SearchPages::focus_youdao_query() { focus_query(PageIndex::youdao); }
void SearchPages::select_youdao_more_item() { select_more_item(PageIndex::youdao); }
void SearchPages::clear_youdao_categories() { clear_categories(PageIndex::youdao); }

// 搜搜
void SearchPages::run_soso_search() { search(PageIndex::soso); }
void SearchPages::run_soso_more_search() { more_search(PageIndex::soso); }
void SearchPages::check_soso_enter_key(int key_code, int) { search_on_enter(PageIndex::soso, key_code); }
void SearchPages::focus_soso_query() { focus_query(PageIndex::soso); }
void SearchPages::select_soso_more_item() { select_more_item(PageIndex::soso); }
void SearchPages::clear_soso_categories() { clear_categories(PageIndex::soso); }

// 搜狗
void SearchPages::run_sogou_search() { search(PageIndex::sogou); }
void SearchPages::run_sogou_more_search() { more_search(PageIndex::sogou); }
void SearchPages::check_sogou_enter_key(int key_code, int) { search_on_enter(PageIndex::sogou, key_code); }
void SearchPages::focus_sogou_query() { focus_query(PageIndex::sogou); }
void SearchPages::select_sogou_more_item() { select_more_item(PageIndex::sogou); }
void SearchPages::clear_sogou_categories() { clear_categories(PageIndex::sogou); }

// 狗狗
void SearchPages::run_gougou_search() { search(PageIndex::gougou); }
void SearchPages::run_gougou_more_search() { more_search(PageIndex::gougou); }
void SearchPages::check_gougou_enter_key(int key_code, int) { search_on_enter(PageIndex::gougou, key_code); }
void SearchPages::focus_gougou_query() { focus_query(PageIndex::gougou); }
void SearchPages::select_gougou_more_item() { select_more_item(PageIndex::gougou); }
void SearchPages::clear_gougou_categories() { clear_categories(PageIndex::gougou); }

}  // namespace sorvane
