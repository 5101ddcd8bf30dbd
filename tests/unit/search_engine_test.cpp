// The search shape over a small catalogue of the test's own, so that each rule
// shows apart from the real pages' data.
#include <deque>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fakes/fake_services.h"
#include "fakes/fake_toolkit.h"
#include "search/search_engine.h"

namespace sorvane {
namespace {

using enum ControlId;
using enum QueryForm;
using testing::FakeBrowser;
using testing::FakeToolkit;
using Addresses = std::vector<std::string>;

// Texts that a box returns on its next reads, one per read, before it falls
// back to its stored text: shows whether a value is read anew.
class ScriptedToolkit : public FakeToolkit {
public:
    // Scripted replies per control; operator[] in text() adds an empty queue for any control never
    // scripted, which then reads its stored text.
    std::map<ControlId, std::deque<std::string>> next_texts;

    // Only scripted reads bump text_reads; once a queue is drained, reads return the text stored
    // through type() or ui[...].
    std::string text(ControlId id) override {
        auto& queue = next_texts[id];
        if (queue.empty()) return FakeToolkit::text(id);
        ++text_reads;
        std::string value = queue.front();
        queue.pop_front();
        return value;
    }
};

// Three category radios, the third half of a pair with a radio outside the
// category group (like Google's language radios), and four more entries.
PageCatalogue test_page(EncodeWhen search_encodes = EncodeWhen::never,
                        EncodeWhen more_search_encodes = EncodeWhen::never) {
    // Radio 0 inserts Raw once and radio 1 Encoded twice, and the pair link needs 百度_贴吧 and 百度_知道
    // together; entry 2 needs no query and entry 3 inserts Raw twice, so tests can count how often
    // each box is read.
    return {
        .query_box = 编辑框_百度,
        .more_list = 组合框_百度,
        .category_radios = {百度_网页, 百度_新闻, 百度_贴吧},
        .hidden_when_cleared = {},
        .home_page = {Endpoint::baidu_main, {}},
        .category_links = {
            {百度_网页, {Endpoint::baidu_main, {"/raw?q=", Raw}}},
            {百度_新闻, {Endpoint::baidu_news, {"/enc?q=", Encoded, "&again=", Encoded}}},
            {RadioPair{百度_贴吧, 百度_知道}, {Endpoint::baidu_forum, {"/pair?q=", Raw}}},
        },
        .more_links = {
            {MoreIndex{0}, {Endpoint::baidu_film, {"/m0?q=", Raw}}},
            {MoreIndex{1}, {Endpoint::baidu_game, {"/m1?q=", Encoded}}},
            {MoreIndex{2}, {Endpoint::baidu_index, {"/noquery"}}, QueryNeed::no_query},
            {MoreIndex{3}, {Endpoint::baidu_space, {"/two?a=", Raw, "&b=", Raw}}},
        },
        .search_encodes = search_encodes,
        .more_search_encodes = more_search_encodes,
    };
}

const std::string kRadio0 = "http://www.baidu.com/raw?q=";
const std::string kMore0 = "http://movie.baidu.com/m0?q=";
const std::string kNoQuery = "http://index.baidu.com/noquery";

// ui and browser are declared before engine, so both are built before the engine is given them.
class SearchShape : public ::testing::Test {
protected:
    ScriptedToolkit ui;
    FakeBrowser browser;
    SearchEngine engine{ui, browser};

    // Also resets 百度_知道, which is in no category group but is half of the pair, then applies the
    // chosen values and list index.
    void choose(std::map<ControlId, int> radios, int more_index) {
        for (auto id : {百度_网页, 百度_新闻, 百度_贴吧, 百度_知道}) ui[id].selected = 0;
        for (auto [id, value] : radios) ui[id].selected = value;
        ui[组合框_百度].current_index = more_index;
    }
    void type(std::string query) { ui[编辑框_百度].text = std::move(query); }
};

// The hidden box starts as "stale" each round; the more search encodes at start, so had it run on
// the empty query it would leave the box empty and fail the second check.
TEST_F(SearchShape, EmptyQueryOpensOnlyTheHomePageWhateverIsChosen) {
    const std::vector<std::pair<std::map<ControlId, int>, int>> choices = {
        {{{百度_网页, 1}}, -1},
        {{{百度_新闻, 1}}, 2},
        {{{百度_贴吧, 1}, {百度_知道, 1}}, -1},
        {{}, 0},
        {{}, 2},  // an entry that needs no query: the more search must not run
    };
    auto page = test_page(EncodeWhen::never, EncodeWhen::at_start);
    for (const auto& [radios, index] : choices) {
        SCOPED_TRACE(index);
        browser.opened.clear();
        ui[编辑框_代码转换].text = "stale";
        choose(radios, index);
        type("");
        engine.search(page);
        EXPECT_EQ(browser.opened, Addresses{"http://www.baidu.com"});
        EXPECT_EQ(ui[编辑框_代码转换].text, "stale") << "the more search ran";
    }
}

// Two blanks are not trimmed: the query counts as non-empty and the link opens with both blanks
// inserted as Raw text.
TEST_F(SearchShape, AQueryOfBlanksIsNotEmpty) {
    choose({{百度_网页, 1}}, -1);
    type("  ");
    engine.search(test_page());
    EXPECT_EQ(browser.opened, Addresses{kRadio0 + "  "});
}

TEST_F(SearchShape, LinksOpenInCatalogueOrderForEveryRadioReadingOne) {
    // The toolkit keeps one radio per group selected; the engine does not rely on it.
    choose({{百度_贴吧, 1}, {百度_知道, 1}, {百度_网页, 1}}, 0);
    type("q");
    engine.search(test_page());
    // The radio link comes first because 百度_网页's link is first in category_links, though the
    // pair's radios were chosen first.
    EXPECT_EQ(browser.opened, (Addresses{kRadio0 + "q", "http://tieba.baidu.com/pair?q=q"}));
}

TEST_F(SearchShape, FallsBackToTheMoreListOnlyWhenEveryCategoryRadioReadsZero) {
    struct Case {
        const char* what;
        std::map<ControlId, int> radios;
        Addresses opened;
    };
    // The fall-back needs every category radio to read exactly 0. A value of 2 matches no link,
    // which wants 1, yet still blocks it; so does 百度_贴吧 without its partner, while 百度_知道 alone
    // counts for nothing since it is no category radio.
    const Case cases[] = {
        {"no radio", {}, {kMore0 + "q"}},
        {"a radio outranks the list", {{百度_网页, 1}}, {kRadio0 + "q"}},
        {"a radio reading 2 opens nothing and stops the fall-back", {{百度_网页, 2}}, {}},
        {"half a pair opens nothing and stops the fall-back", {{百度_贴吧, 1}}, {}},
        {"the pair's second radio is no category radio", {{百度_知道, 1}}, {kMore0 + "q"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        browser.opened.clear();
        choose(c.radios, 0);
        type("q");
        engine.search(test_page());
        EXPECT_EQ(browser.opened, c.opened);
    }
}

TEST_F(SearchShape, MoreSearchOpensTheEntryAtTheListsIndex) {
    struct Case {
        int index;
        Addresses with_query;
        Addresses with_empty_query;
    };
    // Indexes -1, 4 and 99 match no entry; entry 1 inserts Encoded, so with at_start "q" becomes
    // %71; entry 2 alone needs no query and so opens on an empty query too.
    const Case cases[] = {
        {-1, {}, {}},
        {0, {kMore0 + "q"}, {}},
        {1, {"http://youxi.baidu.com/m1?q=%71"}, {}},
        {2, {kNoQuery}, {kNoQuery}},
        {3, {"http://hi.baidu.com/two?a=q&b=q"}, {}},
        {4, {}, {}},
        {99, {}, {}},
    };
    auto page = test_page(EncodeWhen::never, EncodeWhen::at_start);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        choose({}, c.index);
        type("q");
        browser.opened.clear();
        engine.more_search(page);
        EXPECT_EQ(browser.opened, c.with_query);
        type("");
        browser.opened.clear();
        engine.more_search(page);
        EXPECT_EQ(browser.opened, c.with_empty_query);
    }
}

TEST_F(SearchShape, MoreSearchReadsTheListIndexAnewForEachEntry) {
    // A list whose index moves on while the entries are tested: each test sees the new value.
    class MovingList : public ScriptedToolkit {
    public:
        std::deque<int> indexes;
        int current_index(ControlId id) override {
            if (id != 组合框_百度 || indexes.empty()) return ScriptedToolkit::current_index(id);
            int value = indexes.front();
            indexes.pop_front();
            return value;
        }
    } moving;
    FakeBrowser seen;
    SearchEngine moving_engine{moving, seen};
    moving[编辑框_百度].text = "q";
    moving.indexes = {1, 0, 2, 2};  // entry 0 sees 1, entry 1 sees 0, ...; 2 reaches the no-query pass
    moving_engine.more_search(test_page());
    // Each entry's test reads the index once, in catalogue order: with 1, 0, 2, 2 only entry 2
    // sees its own index and opens, and entry 3 then sees 2 and stays closed.
    EXPECT_EQ(seen.opened, Addresses{kNoQuery});
}

TEST_F(SearchShape, EachRawInsertionReadsTheQueryBoxAnew) {
    choose({}, 3);
    ui.next_texts[编辑框_百度] = {"q0", "first", "second"};  // empty test, then one per insertion
    engine.more_search(test_page());
    // The two Raw parts take different scripted values, so the query box is read once per
    // insertion, not once per link.
    EXPECT_EQ(browser.opened, Addresses{"http://hi.baidu.com/two?a=first&b=second"});
}

TEST_F(SearchShape, EachEncodedInsertionReadsTheHiddenBoxAnew) {
    choose({{百度_新闻, 1}}, -1);
    type("q");
    // With EncodeWhen::never nothing rewrites the hidden box, so its two scripted values reach the
    // two Encoded parts in order.
    ui.next_texts[编辑框_代码转换] = {"%E1", "%E2"};
    engine.search(test_page());
    EXPECT_EQ(browser.opened, Addresses{"http://news.baidu.com/enc?q=%E1&again=%E2"});
}

TEST_F(SearchShape, EncodingRunsWhereThePageSaysAndOnlyThen) {
    struct Case {
        const char* what;
        EncodeWhen search_encodes;
        std::map<ControlId, int> radios;
        std::string query;
        std::string box_after;
    };
    // at_start encodes before the empty test, so an empty query still replaces "stale" with "";
    // before_link encodes only for a link with an Encoded part and only past the empty test, so a
    // Raw link or an empty query keeps "stale".
    const Case cases[] = {
        {"never", EncodeWhen::never, {{百度_新闻, 1}}, "q", "stale"},
        {"at start, before the empty test", EncodeWhen::at_start, {{百度_网页, 1}}, "", ""},
        {"at start, whatever the link", EncodeWhen::at_start, {{百度_网页, 1}}, "q", "%71"},
        {"before a link with an encoded part", EncodeWhen::before_link, {{百度_新闻, 1}}, "q", "%71"},
        {"not before a raw link", EncodeWhen::before_link, {{百度_网页, 1}}, "q", "stale"},
        {"not for an empty query", EncodeWhen::before_link, {{百度_新闻, 1}}, "", "stale"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui[编辑框_代码转换].text = "stale";
        choose(c.radios, -1);
        type(c.query);
        engine.search(test_page(c.search_encodes));
        EXPECT_EQ(ui[编辑框_代码转换].text, c.box_after);
    }
}

TEST_F(SearchShape, AnEncodedLinkCarriesTheQueryOfItsOwnMoment) {
    // Encoding right before the link reads the box again, so a query that
    // changed since the empty test is the one encoded.
    choose({{百度_新闻, 1}}, -1);
    // "old" answers the empty test and "new" the read made by the encoding before the link; both
    // Encoded parts then read the box's stored %6E%65%77.
    ui.next_texts[编辑框_百度] = {"old", "new"};
    engine.search(test_page(EncodeWhen::before_link));
    EXPECT_EQ(browser.opened, Addresses{"http://news.baidu.com/enc?q=%6E%65%77&again=%6E%65%77"});
}

TEST_F(SearchShape, ALinkHidesItsControlAfterOpening) {
    class HidingChecked : public ScriptedToolkit {
    public:
        // Set before the search so set_visible can count the openings at the moment of hiding.
        FakeBrowser* browser = nullptr;
        std::size_t opened_when_hidden = 0;
        void set_visible(ControlId id, int value) override {
            opened_when_hidden = browser->opened.size();
            ScriptedToolkit::set_visible(id, value);
        }
    } hiding;
    FakeBrowser seen;
    hiding.browser = &seen;
    SearchEngine hiding_engine{hiding, seen};
    auto page = test_page();
    // category_links[0] is the 百度_网页 link, the one selected below.
    page.category_links[0].hide_after = 分组框1;
    hiding[百度_网页].selected = 1;
    hiding[编辑框_百度].text = "q";
    hiding_engine.search(page);
    EXPECT_EQ(hiding[分组框1].visible, 0);
    // 1 means the address had already been opened when the control was hidden.
    EXPECT_EQ(hiding.opened_when_hidden, 1u) << "hidden before the address was handed over";
}

struct RawCase {
    std::string typed;
    std::string inserted;
};

void PrintTo(const RawCase& c, std::ostream* os) { *os << ::testing::PrintToString(c.typed); }

class RawInsertion : public ::testing::TestWithParam<RawCase> {};

TEST_P(RawInsertion, KeepsTheQueryAsTypedButForWhatChangesTheAddress) {
    EXPECT_EQ(raw_insertion(GetParam().typed), GetParam().inserted);
}

// raw_insertion escapes &, #, %, +, the double quote and control bytes including 0x7F and NUL,
// leaving other printable ASCII and the multibyte character as typed; a typed "%22" becomes
// "%2522", so an existing escape is escaped again.
INSTANTIATE_TEST_SUITE_P(
    Queries, RawInsertion,
    ::testing::Values(RawCase{"a b&#%=中", "a b%26%23%25=中"},
                      // Everything else printable stays as typed.
                      RawCase{" !$'()*,-./:;<=>?@[\\]^_`{|}~", " !$'()*,-./:;<=>?@[\\]^_`{|}~"},
                      RawCase{"C# 教程", "C%23 教程"},
                      RawCase{"a&b", "a%26b"},
                      RawCase{"100%", "100%25"},
                      RawCase{"1+1", "1%2B1"},
                      RawCase{"%22", "%2522"},
                      RawCase{"a\"b", "a%22b"},
                      // The command-line breakout: close the quote, add an argument.
                      RawCase{"x\" --evil \"", "x%22 --evil %22"},
                      RawCase{"a\nb\r\t", "a%0Ab%0D%09"},
                      RawCase{std::string("\x01\x1F\x7F", 3), "%01%1F%7F"},
                      RawCase{std::string("a\0b", 3), "a%00b"}));

TEST_F(SearchShape, RawInsertionsReachTheBrowserEscaped) {
    choose({{百度_网页, 1}}, -1);
    type("say \"hi\"\n");
    engine.search(test_page());
    // The quotes become %22 and the newline %0A, the escapes the RawInsertion cases give.
    EXPECT_EQ(browser.opened, Addresses{kRadio0 + "say %22hi%22%0A"});
}

}  // namespace
}  // namespace sorvane
