// One search with a 100,000-character query, as a user pasting a page into the
// box would start it: the address must be handed over well inside 5 ms.
#include <string>

#include <benchmark/benchmark.h>

#include "fakes/fake_services.h"
#include "fakes/fake_toolkit.h"
#include "search/query_encoder.h"
#include "search/search_pages.h"

namespace {

using sorvane::ControlId;

constexpr int kQueryCharacters = 100'000;

std::string long_query(bool chinese) {
    std::string query;
    for (int i = 0; i < kQueryCharacters; ++i) query += chinese ? "中" : "a";
    return query;
}

// The web link, which encodes the query and inserts it twice, or the news
// link, which inserts it as typed.
void search(benchmark::State& state, ControlId radio, bool chinese) {
    sorvane::testing::FakeToolkit ui;
    sorvane::testing::FakeBrowser browser;
    sorvane::SearchPages pages(ui, browser);
    ui[radio].selected = 1;
    ui[ControlId::编辑框_百度].text = long_query(chinese);
    std::size_t address_bytes = 0;
    for (auto _ : state) {
        pages.run_baidu_search();
        address_bytes = browser.opened.back().size();
        browser.opened.clear();
    }
    state.counters["address_bytes"] = static_cast<double>(address_bytes);
}

void BM_BaiduWebSearch_Ascii(benchmark::State& state) { search(state, ControlId::百度_网页, false); }
void BM_BaiduWebSearch_Chinese(benchmark::State& state) { search(state, ControlId::百度_网页, true); }
void BM_BaiduNewsSearch_Chinese(benchmark::State& state) { search(state, ControlId::百度_新闻, true); }

void BM_EncodeQuery_Chinese(benchmark::State& state) {
    sorvane::testing::FakeToolkit ui;
    const std::string query = long_query(true);
    for (auto _ : state) {
        sorvane::encode_query(ui, query);
        benchmark::DoNotOptimize(ui[ControlId::编辑框_代码转换].text.data());
    }
}

BENCHMARK(BM_BaiduWebSearch_Ascii)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BaiduWebSearch_Chinese)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BaiduNewsSearch_Chinese)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeQuery_Chinese)->Unit(benchmark::kMillisecond);

}  // namespace
