#include "platform/posix/iconv_encoding.h"

#include <iconv.h>

#include <array>
#include <cerrno>

namespace sorvane {
namespace {

bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// Only names the program uses; anything else is refused rather than passed
// to iconv, so that both builds accept the same set.
const char* iconv_name(std::string_view name) {
    constexpr std::array<const char*, 4> known = {"GB2312", "GBK", "CP936", "UTF-8"};
    for (const char* k : known) {
        if (same_name(name, k)) return k;
    }
    return nullptr;
}

class Converter {
public:
    Converter(const char* to, const char* from) : cd_(::iconv_open(to, from)) {}
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    ~Converter() {
        if (ok()) ::iconv_close(cd_);
    }
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return cd_; }

private:
    iconv_t cd_;
};

}  // namespace

std::optional<std::string> IconvEncoding::convert(std::string_view bytes, std::string_view from,
                                                  std::string_view to) {
    const char* from_name = iconv_name(from);
    const char* to_name = iconv_name(to);
    if (!from_name || !to_name) return std::nullopt;
    Converter converter(to_name, from_name);
    if (!converter.ok()) return std::nullopt;

    std::string out;
    // Every pair here grows a text at most to twice its bytes, or from two
    // bytes to three; the loop below copes with anything larger.
    out.resize(bytes.size() * 2 + 16);
    char* in_ptr = const_cast<char*>(bytes.data());
    std::size_t in_left = bytes.size();
    std::size_t used = 0;
    bool flushing = false;
    for (;;) {
        char* out_ptr = out.data() + used;
        std::size_t out_left = out.size() - used;
        std::size_t result = flushing
            ? ::iconv(converter.get(), nullptr, nullptr, &out_ptr, &out_left)
            : ::iconv(converter.get(), &in_ptr, &in_left, &out_ptr, &out_left);
        used = static_cast<std::size_t>(out_ptr - out.data());
        if (result == static_cast<std::size_t>(-1)) {
            // Invalid or cut-off input, or a character the target lacks.
            if (errno != E2BIG) return std::nullopt;
            out.resize(out.size() * 2);
            continue;
        }
        // Without //TRANSLIT glibc substitutes nothing, but a count of
        // irreversible conversions would mean it did.
        if (result != 0) return std::nullopt;
        if (flushing) break;
        flushing = true;
    }
    out.resize(used);
    return out;
}

}  // namespace sorvane
