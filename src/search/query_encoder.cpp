#include "search/query_encoder.h"

namespace sorvane {

std::string percent_encode(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string encoded(bytes.size() * 3, '%');
    std::size_t at = 0;
    for (unsigned char byte : bytes) {
        encoded[at + 1] = kDigits[byte >> 4];
        encoded[at + 2] = kDigits[byte & 0x0F];
        at += 3;
    }
    return encoded;
}

void encode_query(Toolkit& ui, std::string_view query) {
    // One write of the whole text: appending byte by byte costs a copy of the
    // box per byte, and a long pasted query would freeze the window.
    ui.set_text(ControlId::编辑框_代码转换, percent_encode(query));
}

}  // namespace sorvane
