/*
 * Both directions share one iconv loop. It grows the output on E2BIG and steps over a byte that
 * iconv rejects. When the conversion cannot be opened, the text comes back unchanged.
 */
#include "platform/TextEncoding.h"

#include <cerrno>
#include <iconv.h>

namespace {

std::string Convert(std::string_view text, const char* to, const char* from)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::string(text);
    // Start at twice the input plus four: 10 bytes get 24, and an E2BIG doubles that to 48 while
    // keeping the offset of what was written.
    std::string out(text.size() * 2 + 4, '\0');
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    char* next = out.data();
    size_t outLeft = out.size();
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &next, &outLeft) != static_cast<size_t>(-1))
            continue;
        if (errno == E2BIG) {
            const size_t used = static_cast<size_t>(next - out.data());
            out.resize(out.size() * 2);
            next = out.data() + used;
            outLeft = out.size() - used;
        } else {
            // An invalid or unconvertible byte: skip it and go on with the rest.
            ++in;
            --inLeft;
        }
    }
    // Trims the unused tail of the buffer.
    out.resize(static_cast<size_t>(next - out.data()));
    iconv_close(cd);
    return out;
}

}  // namespace

std::string Utf8ToGbk(std::string_view utf8)
{
    return Convert(utf8, "GBK", "UTF-8");
}

std::string GbkToUtf8(std::string_view gbk)
{
    return Convert(gbk, "UTF-8", "GBK");
}
