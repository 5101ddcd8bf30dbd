// The percent form of a query that some providers want: every byte of the
// query's UTF-8 form as "%" and two upper-case hex digits, ASCII included.
#pragma once

#include <string>
#include <string_view>

#include "platform/toolkit.h"

namespace sorvane {

// "ab" -> "%61%62", "中" -> "%E4%B8%AD".
std::string percent_encode(std::string_view bytes);

// Leaves the percent form of `query` in the hidden box 编辑框_代码转换, where
// the search routines read it back for each encoded insertion.
void encode_query(Toolkit& ui, std::string_view query);

}  // namespace sorvane
