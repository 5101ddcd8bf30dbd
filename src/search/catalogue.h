// What each search page opens: its home page and its category links, as data
// that the one search engine walks. The tables themselves are in catalogue.cpp.
#pragma once

#include <array>
#include <string>
#include <variant>
#include <vector>

#include "platform/control_ids.h"
#include "search/endpoints.h"

namespace sorvane {

// How the query goes into an address.
enum class QueryForm {
    Raw,      // the query box's text as typed
    Encoded,  // the percent form left in 编辑框_代码转换 by encode_query
};

// A fixed text, or the query in one of its forms.
using UrlPart = std::variant<std::string, QueryForm>;

// "http://", the endpoint's host, then the parts joined with no separator.
struct UrlTemplate {
    Endpoint endpoint;
    std::vector<UrlPart> parts;
};

// Two radios of different groups that must both be selected (Google's web
// category and one of its language radios). The first is read first.
struct RadioPair {
    ControlId category;
    ControlId second;
};

// An entry of the page's more list, by its current_index.
struct MoreIndex {
    int index;
};

// When a link opens: its radio reads 1, both radios of its pair read 1, or the
// more list's current_index equals its entry.
using Selector = std::variant<ControlId, RadioPair, MoreIndex>;

enum class QueryNeed {
    needs_query,  // opens only with a non-empty query
    no_query,     // its address holds no query and opens with an empty box too
};

struct CategoryLink {
    Selector selector;
    UrlTemplate address;
    QueryNeed need = QueryNeed::needs_query;
    // A control hidden right after the address is handed over (none: nothing).
    ControlId hide_after = ControlId::none;
};

// Where a routine runs encode_query on the page's query.
enum class EncodeWhen {
    never,
    at_start,     // first thing in the routine, before the empty test
    before_link,  // right before building a link with an Encoded part, when it applies
};

struct PageCatalogue {
    ControlId query_box;
    ControlId more_list;
    // Every category radio of the page: the fall-back to the more search and
    // the clearing routine cover exactly these (not Google's language radios).
    std::vector<ControlId> category_radios;
    // Hidden, in this order, after the page's radios are cleared.
    std::vector<ControlId> hidden_when_cleared;
    UrlTemplate home_page;
    std::vector<CategoryLink> category_links;  // in the order the search tests them
    std::vector<CategoryLink> more_links;      // in index order
    EncodeWhen search_encodes = EncodeWhen::never;
    EncodeWhen more_search_encodes = EncodeWhen::never;
};

// Tab page numbers, as the tab control's page_event carries them.
enum class PageIndex : int { baidu, google, yahoo, youdao, soso, sogou, gougou };
inline constexpr int kPageCount = 7;

struct SearchCatalogue {
    std::array<PageCatalogue, kPageCount> pages;
    // Opened by 按钮_手气不错 with the raw query, whatever is selected.
    UrlTemplate google_lucky_link;

    const PageCatalogue& operator[](PageIndex page) const {
        return pages[static_cast<std::size_t>(page)];
    }
};

const SearchCatalogue& search_catalogue();

}  // namespace sorvane
