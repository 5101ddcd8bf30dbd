/*
 * Checks percent_encode, which turns every byte, letters, digits and unreserved marks included,
 * into '%' and two uppercase hex digits, and encode_query, which writes that form into the
 * toolkit's 编辑框_代码转换 box. The parameterised cases run from single bytes to mixed queries; the
 * plain tests show that the box is overwritten rather than appended to, emptied for an empty
 * query, and that the caller's string and other boxes keep their values.
 */
#include <string>

#include <gtest/gtest.h>

#include "fakes/fake_toolkit.h"
#include "search/query_encoder.h"

namespace sorvane {
namespace {

using testing::FakeToolkit;

struct EncodeCase {
    std::string query;
    std::string encoded;
};

// Prints only the query, escaped by PrintToString, so a failing case holding control bytes stays
// readable.
void PrintTo(const EncodeCase& c, std::ostream* os) { *os << ::testing::PrintToString(c.query); }

class PercentEncode : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(PercentEncode, EveryByteBecomesPercentAndTwoUpperCaseDigits) {
    EXPECT_EQ(percent_encode(GetParam().query), GetParam().encoded);
}

INSTANTIATE_TEST_SUITE_P(
    Queries, PercentEncode,
    ::testing::Values(EncodeCase{"", ""},
                      EncodeCase{"ab", "%61%62"},
                      EncodeCase{" ", "%20"},
                      EncodeCase{"中", "%E4%B8%AD"},
                      EncodeCase{"a b&#%=中", "%61%20%62%26%23%25%3D%E4%B8%AD"},
                      // The characters an address may carry as they are are encoded too.
                      EncodeCase{"-._~!*'()", "%2D%2E%5F%7E%21%2A%27%28%29"},
                      EncodeCase{"\"$+,/:;<>?@[\\]^`{|}", "%22%24%2B%2C%2F%3A%3B%3C%3E%3F%40%5B%5C%5D%5E%60%7B%7C%7D"},
                      EncodeCase{"09AZaz", "%30%39%41%5A%61%7A"},
                      // Bytes below 16 keep their leading zero; the top byte stays unsigned.
                      EncodeCase{std::string("\x00\x0F\x7F\xFF", 4), "%00%0F%7F%FF"}));

TEST(EncodeQuery, LeavesThePercentFormInTheHiddenBox) {
    FakeToolkit ui;
    encode_query(ui, "中");
    EXPECT_EQ(ui[ControlId::编辑框_代码转换].text, "%E4%B8%AD");
}

TEST(EncodeQuery, ASecondCallReplacesTheFirst) {
    FakeToolkit ui;
    encode_query(ui, "abc");
    encode_query(ui, "d");
    EXPECT_EQ(ui[ControlId::编辑框_代码转换].text, "%64");
}

TEST(EncodeQuery, AnEmptyQueryEmptiesTheBox) {
    FakeToolkit ui;
    ui[ControlId::编辑框_代码转换].text = "%61";
    encode_query(ui, "");
    EXPECT_EQ(ui[ControlId::编辑框_代码转换].text, "");
}

TEST(EncodeQuery, LeavesTheCallersQueryAndOtherBoxesAlone) {
    FakeToolkit ui;
    ui[ControlId::编辑框_百度].text = "a b";
    const std::string query = "a b";
    encode_query(ui, query);
    EXPECT_EQ(query, "a b");
    EXPECT_EQ(ui[ControlId::编辑框_百度].text, "a b");
}

TEST(EncodeQuery, APastedLongQueryIsEncodedWhole) {
    FakeToolkit ui;
    std::string query;
    for (int i = 0; i < 100'000; ++i) query += (i % 2 ? "中" : "a");
    encode_query(ui, query);
    const auto& box = ui[ControlId::编辑框_代码转换].text;
    // Every byte becomes three characters: 50,000 'a' of one byte and 50,000 '中' of three UTF-8
    // bytes make 200,000 bytes, so 600,000 characters.
    ASSERT_EQ(box.size(), query.size() * 3);
    // Index 0 is 'a' and index 1 is '中'; the last, index 99,999, is odd, so the box ends with the
    // nine characters of '中'.
    EXPECT_EQ(box.substr(0, 12), "%61%E4%B8%AD");
    EXPECT_EQ(box.substr(box.size() - 9), "%E4%B8%AD");
}

}  // namespace
}  // namespace sorvane
