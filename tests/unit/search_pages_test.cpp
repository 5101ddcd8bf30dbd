// The page routines around the catalogue: empty queries, the fall-back to the
// more list, Enter, focus, choosing a more entry, clearing, the page event, the
// Google web options and where the encoder's box ends up.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "search_fixture.h"

namespace sorvane::search_test {
namespace {

using enum ControlId;

// Google's language radios: not in the fixture's category lists, so select_only leaves them as
// they are.
const std::vector<ControlId> kLanguageRadios = {Google_所有网页, Google_中文网页, Google_简体中文网页, Google_中国的网页};

class SearchPagesTest : public PagesTest {};

TEST_F(SearchPagesTest, EmptyQueryOpensOnlyTheHomePageWhateverIsChosen) {
    for (const auto& page : all_pages()) {
        // Each radio with the list on an entry, then no radio with each entry.
        std::vector<std::pair<ControlId, int>> choices;
        for (ControlId radio : page.category_radios) choices.push_back({radio, 0});
        // Index runs from -1 to more_entries inclusive, so besides every entry one index past the
        // last is tried.
        for (int index = -1; index <= page.more_entries; ++index) choices.push_back({ControlId::none, index});
        for (auto [radio, index] : choices) {
            SCOPED_TRACE(std::string(page.name) + " " + FakeToolkit::name(radio) + " " + std::to_string(index));
            select_only(page, {});
            // At most one category radio of the page reads 1; on Google the language radio stays
            // as seeded on Google_所有网页.
            if (radio != ControlId::none) ui[radio].selected = 1;
            ui[page.more_list].current_index = index;
            browser.opened.clear();
            run(page.search);
            (pages.*page.check_enter_key)(13, 0);
            // Button and Enter each open the home page, hence two equal addresses; code 13 with
            // modifiers 0 is a key the Enter test shows searching.
            EXPECT_EQ(browser.opened, (Addresses{page.home_page, page.home_page}));
        }
    }
}

// After the seed the list index is -1 and select_only leaves no category radio, so a full query
// opens nothing by button or Enter; on Google the language radio still reads 1, but Google_网页 does
// not.
TEST_F(SearchPagesTest, NoRadioAndNoEntryOpenNothing) {
    for (const auto& page : all_pages()) {
        SCOPED_TRACE(page.name);
        select_only(page, {});
        ui[page.query_box].text = kQuery;
        run(page.search);
        (pages.*page.check_enter_key)(13, 0);
        EXPECT_TRUE(browser.opened.empty());
    }
}

TEST_F(SearchPagesTest, ChoosingAnEntryWithAnEmptyBoxUnselectsTheRadiosAndOpensNothing) {
    for (const auto& page : all_pages()) {
        for (int index = 0; index < page.more_entries; ++index) {
            SCOPED_TRACE(std::string(page.name) + " entry " + std::to_string(index));
            // Reseeded for each entry, so the start radio reads 1 again and its clearing can be
            // seen.
            seed_window_at_creation();
            browser.opened.clear();
            ui[page.more_list].current_index = index;
            run(page.select_more_item);
            for (ControlId radio : page.category_radios) EXPECT_EQ(ui[radio].selected, 0);
            // Only the translation entries hold no query and open all the same.
            EXPECT_EQ(browser.opened.size(), index == page.entry_without_query ? 1u : 0u);

            // A query typed afterwards and Enter: the entry's search, the same
            // address that choosing the entry with that query opens.
            browser.opened.clear();
            ui[page.query_box].text = kQuery;
            (pages.*page.check_enter_key)(13, 0);
            // Enter runs the search, which falls back to the entry because choosing it left every
            // radio at 0; choosing the entry again opens it directly, and the two addresses must
            // agree.
            run(page.select_more_item);
            ASSERT_EQ(browser.opened.size(), 2u);
            EXPECT_EQ(browser.opened[0], browser.opened[1]);
        }
    }
}

// Youdao's entry 4 ignores a full query and Google's entry 3 opens on an empty one, each at a
// fixed address.
TEST_F(SearchPagesTest, TranslationEntriesIgnoreTheQuery) {
    ui[编辑框_有道].text = kQuery;
    ui[组合框_有道].current_index = 4;
    pages.select_youdao_more_item();
    ui[编辑框_Google].text = "";
    ui[组合框_Google].current_index = 3;
    pages.select_google_more_item();
    EXPECT_EQ(browser.opened, (Addresses{"http://fanyi.youdao.com", "http://translate.google.cn"}));
}

TEST_F(SearchPagesTest, ARadioSelectedAfterAMoreEntryOutranksTheEntry) {
    ui[编辑框_雅虎].text = kQuery;
    ui[组合框_雅虎].current_index = 1;
    pages.select_yahoo_more_item();
    ui[雅虎_图片].selected = 1;  // the user clicks a radio; the list still shows 人物
    browser.opened.clear();
    pages.run_yahoo_search();
    // The images radio wins over the entry still chosen in the list, and its link inserts the Raw
    // form.
    EXPECT_EQ(browser.opened,
              Addresses{"http://search.cn.yahoo.com/s?p=" + kRawInserted +
                        "&v=image&pid=ysearch&source=ysearch_img_result_topsearch&x="});
}

// Google_网页 stays selected from the seed while every language radio reads 0: the web link needs a
// pair, so nothing opens, and the category radio reading 1 blocks the fall-back to entry 0.
TEST_F(SearchPagesTest, GoogleWebWithoutALanguageRadioOpensNothingAndDoesNotFallBack) {
    for (ControlId language : kLanguageRadios) ui[language].selected = 0;
    ui[组合框_Google].current_index = 0;
    ui[编辑框_Google].text = kQuery;
    pages.run_google_search();
    EXPECT_TRUE(browser.opened.empty());
}

// Hiding the group leaves the radios as they are: the hidden Google_简体中文网页 radio is still read,
// and "abc" appears as %61%62%63 since this page's search encodes at its start.
TEST_F(SearchPagesTest, GoogleLanguageRadiosCountWhileTheirGroupIsHidden) {
    pages.hide_google_web_options_for_maps();
    ui[Google_所有网页].selected = 0;
    ui[Google_简体中文网页].selected = 1;
    ui[编辑框_Google].text = "abc";
    pages.run_google_search();
    EXPECT_EQ(browser.opened,
              Addresses{"http://www.google.cn/search?hl=zh-CN&q=%61%62%63&meta=lr%3Dlang_zh-CN&aq=f&oq="});
}

TEST_F(SearchPagesTest, GoogleImageSearchHidesTheLanguageGroupOnly) {
    select_only(page_facts(PageIndex::google), {Google_图片});
    ui[编辑框_Google].text = kQuery;
    pages.run_google_search();
    // Only 分组框1 is hidden; 按钮_手气不错 keeps its seeded 1.
    ASSERT_EQ(browser.opened.size(), 1u);
    EXPECT_EQ(ui[分组框1].visible, 0);
    EXPECT_EQ(ui[按钮_手气不错].visible, 1);

    // Other categories leave the web options alone.
    ui[分组框1].visible = 1;
    select_only(page_facts(PageIndex::google), {Google_地图});
    pages.run_google_search();
    EXPECT_EQ(ui[分组框1].visible, 1);
}

// With no radio, the list on entry 3 and the box as seeded empty, the lucky routine still opens
// its address with an empty q.
TEST_F(SearchPagesTest, LuckySearchHasNoEmptyTestAndReadsNoSelection) {
    select_only(page_facts(PageIndex::google), {});
    ui[组合框_Google].current_index = 3;
    pages.run_google_lucky_search();
    EXPECT_EQ(browser.opened,
              Addresses{"http://www.google.cn/search?hl=zh-CN&q=&btnI=%C2%A0%E6%89%8B%E6%B0%94%E4%B8%8D%E9%94%99%C2%A0"
                        "&meta=&aq=f&oq="});
}

TEST_F(SearchPagesTest, EnterWithAnyModifiersSearchesAndOtherKeysDoNothing) {
    struct Key {
        int code;
        int modifiers;
        bool searches;
    };
    // Of the keys tried, only code 13 searches, with modifier values from 0 to 7; codes that
    // differ from 13 by sign or by 256 do not.
    const Key keys[] = {{13, 0, true}, {13, 1, true}, {13, 2, true}, {13, 4, true}, {13, 7, true},
                        {65, 0, false}, {10, 0, false}, {0, 0, false}, {-13, 0, false}, {13 + 256, 0, false}};
    for (const auto& page : all_pages()) {
        seed_window_at_creation();
        ui[page.query_box].text = kQuery;
        // The seed selects each page's start radio, so the button opens exactly one address, the
        // reference that Enter must reproduce.
        run(page.search);
        ASSERT_EQ(browser.opened.size(), 1u) << page.name;
        const std::string button_address = browser.opened[0];
        for (const auto& key : keys) {
            SCOPED_TRACE(std::string(page.name) + " key " + std::to_string(key.code) + "+" +
                         std::to_string(key.modifiers));
            browser.opened.clear();
            (pages.*page.check_enter_key)(key.code, key.modifiers);
            // Enter runs the search button's routine: on Google never the lucky one.
            EXPECT_EQ(browser.opened, key.searches ? Addresses{button_address} : Addresses{});
        }
    }
}

TEST_F(SearchPagesTest, FocusRoutinesFocusTheQueryBoxAndChangeNothingElse) {
    for (const auto& page : all_pages()) {
        SCOPED_TRACE(page.name);
        // Focus starts on another control so that a move to the query box shows.
        ui.focus = 按钮_百度一下;
        ui[page.query_box].text = kQuery;
        run(page.focus_query);
        EXPECT_EQ(ui.focus, page.query_box);
        EXPECT_EQ(ui[page.query_box].text, kQuery);
        EXPECT_TRUE(browser.opened.empty());
        EXPECT_EQ(ui[page.selected_at_start].selected, 1);
    }
}

TEST_F(SearchPagesTest, ClearingUnselectsEveryCategoryRadioOfThatPageOnly) {
    for (const auto& page : all_pages()) {
        SCOPED_TRACE(page.name);
        // Every page's category radios and all language radios read 1 before one page is cleared,
        // so a write to the wrong page or to a language radio shows.
        for (const auto& any : all_pages())
            for (ControlId radio : any.category_radios) ui[radio].selected = 1;
        for (ControlId language : kLanguageRadios) ui[language].selected = 1;
        ui[分组框1].visible = 1;
        ui[按钮_手气不错].visible = 1;
        ui.log.clear();

        run(page.clear_categories);

        for (const auto& any : all_pages())
            for (ControlId radio : any.category_radios)
                EXPECT_EQ(ui[radio].selected, &any == &page ? 0 : 1) << FakeToolkit::name(radio);
        for (ControlId language : kLanguageRadios) EXPECT_EQ(ui[language].selected, 1);
        // Only Google's clearing hides its web options, after the radios.
        std::vector<std::string> hides(ui.log.end() - std::min<std::size_t>(2, ui.log.size()), ui.log.end());
        if (&page == &page_facts(PageIndex::google)) {
            EXPECT_EQ(hides, (std::vector<std::string>{"visible 分组框1 0", "visible 按钮_手气不错 0"}));
            // One selected write per radio plus the two hides: no other control is written.
            EXPECT_EQ(ui.log.size(), page.category_radios.size() + 2);
        } else {
            EXPECT_EQ(ui.log.size(), page.category_radios.size());
            EXPECT_EQ(ui[分组框1].visible, 1);
        }
    }
}

// Choosing a Google entry hides the group and the lucky button and unselects Google_网页, but leaves
// the language radio as chosen; entry 1 inserts Raw.
TEST_F(SearchPagesTest, ChoosingAGoogleEntryHidesTheWebOptionsAndKeepsTheLanguage) {
    ui[Google_所有网页].selected = 0;
    ui[Google_中国的网页].selected = 1;
    ui[组合框_Google].current_index = 1;
    ui[编辑框_Google].text = kQuery;
    pages.select_google_more_item();
    EXPECT_EQ(browser.opened, Addresses{"http://www.google.cn/finance?q=" + kRawInserted});
    EXPECT_EQ(ui[分组框1].visible, 0);
    EXPECT_EQ(ui[按钮_手气不错].visible, 0);
    EXPECT_EQ(ui[Google_中国的网页].selected, 1);
    EXPECT_EQ(ui[Google_网页].selected, 0);
}

TEST_F(SearchPagesTest, WebOptionRoutinesShowOrHideTheGroupThenTheLuckyButton) {
    struct Case {
        void (SearchPages::*routine)();
        int visible;
    };
    const Case cases[] = {
        {&SearchPages::show_google_web_options, 1},
        {&SearchPages::hide_google_web_options_for_images, 0},
        {&SearchPages::hide_google_web_options_for_maps, 0},
        {&SearchPages::hide_google_web_options_for_news, 0},
        {&SearchPages::hide_google_web_options_for_video, 0},
        {&SearchPages::hide_google_web_options_for_music, 0},
    };
    for (const auto& c : cases) {
        // Both controls start at the value opposite the routine's, and the log records each write
        // whether or not the value changes, so order and values are checked together.
        ui[分组框1].visible = 1 - c.visible;
        ui[按钮_手气不错].visible = 1 - c.visible;
        ui.log.clear();
        run(c.routine);
        const std::string v = std::to_string(c.visible);
        EXPECT_EQ(ui.log, (std::vector<std::string>{"visible 分组框1 " + v, "visible 按钮_手气不错 " + v}));
        // The routines only show or hide: the seeded Google_所有网页 and Google_网页 still read 1.
        EXPECT_EQ(ui[Google_所有网页].selected, 1);
        EXPECT_EQ(ui[Google_网页].selected, 1);
    }
    EXPECT_TRUE(browser.opened.empty());
}

TEST_F(SearchPagesTest, PageEventEmptiesOnlyThatPagesQueryBox) {
    // Events from -1 to 7 cover the page indexes plus values on both sides; only an event in [0,
    // kPageCount) empties a box, the one at that position in all_pages.
    for (int event = -1; event <= 7; ++event) {
        SCOPED_TRACE(event);
        seed_window_at_creation();
        for (const auto& page : all_pages()) {
            ui[page.query_box].text = kQuery;
            // List indexes and focus are set away from the seed so any change made by the event
            // routine would show.
            ui[page.more_list].current_index = 1;
        }
        ui.focus = 编辑框_搜搜;
        ui.log.clear();
        pages.clear_page_query(event);
        // One write at most: a number outside the pages must touch no control at all.
        EXPECT_EQ(ui.log.size(), event >= 0 && event < kPageCount ? 1u : 0u);
        for (int index = 0; index < kPageCount; ++index) {
            const auto& page = all_pages()[index];
            EXPECT_EQ(ui[page.query_box].text, index == event ? "" : kQuery) << page.name;
            EXPECT_EQ(ui[page.more_list].current_index, 1);
            EXPECT_EQ(ui[page.selected_at_start].selected, 1);
        }
        EXPECT_EQ(ui.focus, 编辑框_搜搜);
    }
    EXPECT_TRUE(browser.opened.empty());
}

// The hidden box shows whether and when each routine ran the encoder.
struct BoxCase {
    std::string name;
    PageIndex page;
    std::vector<ControlId> radios;  // empty: no category radio selected
    int index;
    std::string query;
    // search runs the page's button routine, choose_entry its more-item routine, lucky the Google
    // lucky routine whichever page is named.
    enum { search, choose_entry, lucky } action;
    std::string box_after;
};

void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

class EncoderBox : public PagesTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(EncoderBox, HoldsWhatTheLastEncodingLeft) {
    const BoxCase& c = GetParam();
    const PageFacts& page = page_facts(c.page);
    // "stale" left afterwards means no encoding ran, "" that the encoder ran on an empty query, E
    // that it ran on kQuery.
    ui[编辑框_代码转换].text = "stale";
    select_only(page, c.radios);
    ui[page.more_list].current_index = c.index;
    ui[page.query_box].text = c.query;
    switch (c.action) {
    case BoxCase::search: run(page.search); break;
    case BoxCase::choose_entry: run(page.select_more_item); break;
    case BoxCase::lucky: pages.run_google_lucky_search(); break;
    }
    EXPECT_EQ(ui[编辑框_代码转换].text, c.box_after);
}

const std::string S = "stale";
const std::string E = kEncoded;
const std::string Q = kQuery;

// google_fallback_to_blogs ends as E though google_blogs_entry stays stale, because the search
// encodes at its start before falling back; youdao_translate_entry ends empty because its more
// routine encodes at start even for an entry needing no query; soso_baike_fallback ends as E just
// as choosing that entry does; google_lucky stays stale, its address carrying R.
INSTANTIATE_TEST_SUITE_P(
    AfterEachKindOfSearch, EncoderBox,
    ::testing::Values(
        // 百度 encodes only for its web link.
        BoxCase{"baidu_web", PageIndex::baidu, {百度_网页}, -1, Q, BoxCase::search, E},
        BoxCase{"baidu_news", PageIndex::baidu, {百度_新闻}, -1, Q, BoxCase::search, S},
        BoxCase{"baidu_empty", PageIndex::baidu, {百度_网页}, -1, "", BoxCase::search, S},
        BoxCase{"baidu_entry", PageIndex::baidu, {}, 0, Q, BoxCase::choose_entry, S},
        // Google's search encodes first of all; its more search only for 热榜.
        BoxCase{"google_empty", PageIndex::google, {Google_地图}, -1, "", BoxCase::search, ""},
        BoxCase{"google_maps", PageIndex::google, {Google_地图}, -1, Q, BoxCase::search, E},
        BoxCase{"google_fallback_to_blogs", PageIndex::google, {}, 0, Q, BoxCase::search, E},
        BoxCase{"google_blogs_entry", PageIndex::google, {}, 0, Q, BoxCase::choose_entry, S},
        BoxCase{"google_rebang_entry", PageIndex::google, {}, 2, Q, BoxCase::choose_entry, E},
        BoxCase{"google_translate_entry", PageIndex::google, {}, 3, "", BoxCase::choose_entry, S},
        BoxCase{"google_lucky", PageIndex::google, {Google_网页}, -1, Q, BoxCase::lucky, S},
        // 雅虎 encodes at the start of its search, never in its more search.
        BoxCase{"yahoo_empty", PageIndex::yahoo, {雅虎_网页}, -1, "", BoxCase::search, ""},
        BoxCase{"yahoo_raw_images", PageIndex::yahoo, {雅虎_图片}, -1, Q, BoxCase::search, E},
        BoxCase{"yahoo_fallback", PageIndex::yahoo, {}, 0, Q, BoxCase::search, E},
        BoxCase{"yahoo_entry", PageIndex::yahoo, {}, 0, Q, BoxCase::choose_entry, S},
        // 有道 encodes at the start of both routines.
        BoxCase{"youdao_web", PageIndex::youdao, {有道_网页}, -1, Q, BoxCase::search, E},
        BoxCase{"youdao_empty", PageIndex::youdao, {有道_网页}, -1, "", BoxCase::search, ""},
        BoxCase{"youdao_translate_entry", PageIndex::youdao, {}, 4, "", BoxCase::choose_entry, ""},
        BoxCase{"youdao_video_entry", PageIndex::youdao, {}, 0, Q, BoxCase::choose_entry, E},
        // 搜搜 encodes for 问问 and 百科 only.
        BoxCase{"soso_web", PageIndex::soso, {搜搜_网页}, -1, Q, BoxCase::search, S},
        BoxCase{"soso_wenwen", PageIndex::soso, {搜搜_问问}, -1, Q, BoxCase::search, E},
        BoxCase{"soso_news_entry", PageIndex::soso, {}, 0, Q, BoxCase::choose_entry, S},
        BoxCase{"soso_baike_entry", PageIndex::soso, {}, 3, Q, BoxCase::choose_entry, E},
        BoxCase{"soso_baike_fallback", PageIndex::soso, {}, 3, Q, BoxCase::search, E},
        // 搜狗 and 狗狗 never encode.
        BoxCase{"sogou_web", PageIndex::sogou, {搜狗_网页}, -1, Q, BoxCase::search, S},
        BoxCase{"sogou_entry", PageIndex::sogou, {}, 1, Q, BoxCase::choose_entry, S},
        BoxCase{"gougou_all", PageIndex::gougou, {狗狗_全部}, -1, Q, BoxCase::search, S},
        BoxCase{"gougou_entry", PageIndex::gougou, {}, 3, Q, BoxCase::choose_entry, S}),
    [](const ::testing::TestParamInfo<BoxCase>& info) { return info.param.name; });

}  // namespace
}  // namespace sorvane::search_test
