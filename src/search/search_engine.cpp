#include "search/search_engine.h"

#include <algorithm>
#include <vector>

#include "search/query_encoder.h"

namespace sorvane {
namespace {

bool has_encoded_part(const UrlTemplate& address) {
    return std::any_of(address.parts.begin(), address.parts.end(), [](const UrlPart& part) {
        const auto* form = std::get_if<QueryForm>(&part);
        return form && *form == QueryForm::Encoded;
    });
}

// "#" would end the address at the fragment, "&" start a parameter of its own,
// "%" begin an escape and "+" read back as a blank.
bool escaped_in_address(char c) { return c == '#' || c == '&' || c == '%' || c == '+'; }

}  // namespace

std::string raw_insertion(std::string_view query) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(query.size());
    for (char c : query) {
        auto byte = static_cast<unsigned char>(c);
        if (byte == '"' || byte < 0x20 || byte == 0x7F || escaped_in_address(c)) {
            out += '%';
            out += kDigits[byte >> 4];
            out += kDigits[byte & 0x0F];
        } else {
            out += c;
        }
    }
    return out;
}

SearchEngine::SearchEngine(Toolkit& ui, Browser& browser) : ui_(ui), browser_(browser) {}

void SearchEngine::search(const PageCatalogue& page) {
    if (page.search_encodes == EncodeWhen::at_start) encode_page_query(page);

    // Exactly the empty text: a query of blanks is searched like any other.
    if (query_is_empty(page)) {
        open(page, page.home_page);
        return;
    }

    for (const auto& link : page.category_links)
        if (applies(page, link.selector)) open_link(page, link, page.search_encodes);

    // The more list counts only while no category radio is selected. Any value
    // but 0 stops the fall-back, not just 1.
    bool any_selected = false;
    for (ControlId radio : page.category_radios)
        if (ui_.selected(radio) != 0) any_selected = true;
    if (!any_selected) more_search(page);
}

void SearchEngine::more_search(const PageCatalogue& page) {
    if (page.more_search_encodes == EncodeWhen::at_start) encode_page_query(page);

    if (!query_is_empty(page)) {
        for (const auto& link : page.more_links)
            if (link.need == QueryNeed::needs_query && applies(page, link.selector))
                open_link(page, link, page.more_search_encodes);
    }
    // Entries whose address holds no query open with an empty box too.
    for (const auto& link : page.more_links)
        if (link.need == QueryNeed::no_query && applies(page, link.selector))
            open_link(page, link, page.more_search_encodes);
}

void SearchEngine::open(const PageCatalogue& page, const UrlTemplate& address) {
    // The insertions are read in order, then joined with one allocation: a
    // pasted query runs to megabytes, and growing the address piece by piece
    // copies it again at each step.
    std::vector<std::string> insertions;
    std::string joined = endpoint_address(address.endpoint);
    std::size_t size = joined.size();
    for (const auto& part : address.parts) {
        if (const auto* fixed = std::get_if<std::string>(&part)) {
            size += fixed->size();
            continue;
        }
        if (std::get<QueryForm>(part) == QueryForm::Raw)
            insertions.push_back(raw_insertion(ui_.text(page.query_box)));
        else
            insertions.push_back(ui_.text(ControlId::编辑框_代码转换));
        size += insertions.back().size();
    }
    joined.reserve(size);
    auto insertion = insertions.begin();
    for (const auto& part : address.parts) {
        const auto* fixed = std::get_if<std::string>(&part);
        joined += fixed ? *fixed : *insertion++;
    }
    browser_.open_address(joined);
}

bool SearchEngine::query_is_empty(const PageCatalogue& page) {
    return ui_.text(page.query_box).empty();
}

bool SearchEngine::applies(const PageCatalogue& page, const Selector& selector) {
    if (const auto* radio = std::get_if<ControlId>(&selector)) return ui_.selected(*radio) == 1;
    if (const auto* pair = std::get_if<RadioPair>(&selector))
        return ui_.selected(pair->category) == 1 && ui_.selected(pair->second) == 1;
    return ui_.current_index(page.more_list) == std::get<MoreIndex>(selector).index;
}

void SearchEngine::open_link(const PageCatalogue& page, const CategoryLink& link, EncodeWhen encodes) {
    if (encodes == EncodeWhen::before_link && has_encoded_part(link.address)) encode_page_query(page);
    open(page, link.address);
    if (link.hide_after != ControlId::none) ui_.set_visible(link.hide_after, 0);
}

void SearchEngine::encode_page_query(const PageCatalogue& page) {
    encode_query(ui_, ui_.text(page.query_box));
}

}  // namespace sorvane
