// Text conversion through glibc's iconv, for the native build.
#pragma once

#include "platform/services.h"

namespace sorvane {

// Knows "GB2312", "GBK", "CP936" and "UTF-8" (any letter case). Strict: input
// that is not valid in the source encoding, or a character the target cannot
// hold, gives nothing rather than a partial or substituted text.
class IconvEncoding : public TextEncoding {
public:
    std::optional<std::string> convert(std::string_view bytes, std::string_view from,
                                       std::string_view to) override;
};

}  // namespace sorvane
