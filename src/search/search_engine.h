// The one search shape every page follows, run over a page's catalogue. Every
// value (query, radios, list index, encoded text) is read from the controls at
// the moment it is needed; nothing survives a call.
#pragma once

#include <string>
#include <string_view>

#include "platform/services.h"
#include "platform/toolkit.h"
#include "search/catalogue.h"

namespace sorvane {

class SearchEngine {
public:
    SearchEngine(Toolkit& ui, Browser& browser);

    // The search button and Enter: the home page for an empty query, else the
    // selected category's address; the more search when no category is selected.
    void search(const PageCatalogue& page);

    // The chosen entry of the page's more list.
    void more_search(const PageCatalogue& page);

    // Builds one address of the page and hands it to the browser.
    void open(const PageCatalogue& page, const UrlTemplate& address);

private:
    bool query_is_empty(const PageCatalogue& page);
    bool applies(const PageCatalogue& page, const Selector& selector);
    void open_link(const PageCatalogue& page, const CategoryLink& link, EncodeWhen encodes);
    void encode_page_query(const PageCatalogue& page);

    Toolkit& ui_;
    Browser& browser_;
};

// The query as it goes into a Raw insertion: as typed (blanks, "=", Chinese),
// except a double quote and control characters, which are percent-escaped so
// that the address cannot break out of the quoted command line a browser is
// started with, and "#", "&", "%" and "+", which would otherwise change what
// the provider is asked for.
std::string raw_insertion(std::string_view query);

}  // namespace sorvane
