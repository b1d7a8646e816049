/*
 * Converts text between UTF-8 and UTF-16 one code point at a time. Both directions loop over the
 * input, copy ASCII directly and hand the rest to a decoder, which moves the read position and
 * reports malformed input; the code point is then encoded for the other side. The Strict template
 * argument decides what a decoder failure means: stop and return false, or write U+FFFD and go on.
 * The decoders consume at least one unit even when they fail, and the loops rely on that to end.
 */
#include "platform/Unicode.h"

namespace hvr {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kFirstSurrogate = 0xD800;
constexpr char32_t kLastSurrogate = 0xDFFF;
constexpr char32_t kLastCodePoint = 0x10FFFF;

// Decodes one code point at in[pos]; returns false for a malformed sequence
// (overlong, surrogate, out of range, truncated). pos advances past what was read.
bool DecodeUtf8(std::string_view in, size_t& pos, char32_t& cp)
{
    const auto b0 = static_cast<unsigned char>(in[pos]);
    int extra;
    // Smallest value that needs this sequence length. The final check uses it to refuse overlong
    // forms: C0 80 decodes to 0, which is below 0x80.
    char32_t min;
    if (b0 < 0x80) {
        cp = b0;
        ++pos;
        return true;
    } else if ((b0 & 0xE0) == 0xC0) {
        extra = 1; cp = b0 & 0x1F; min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2; cp = b0 & 0x0F; min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3; cp = b0 & 0x07; min = 0x10000;
    } else {
        ++pos;
        return false;
    }
    ++pos;
    for (int i = 0; i < extra; ++i) {
        if (pos >= in.size())
            return false;
        const auto b = static_cast<unsigned char>(in[pos]);
        // The offending byte is not consumed, so the next call starts on it: E2 41 gives one
        // failure and then a plain 'A'.
        if ((b & 0xC0) != 0x80)
            return false;
        cp = (cp << 6) | (b & 0x3F);
        ++pos;
    }
    return cp >= min && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
}

// Decodes one code point at in[pos]; returns false for a lone surrogate.
bool DecodeUtf16(std::u16string_view in, size_t& pos, char32_t& cp)
{
    const char16_t u = in[pos++];
    if (u < 0xD800 || u > 0xDFFF) {
        cp = u;
        return true;
    }
    // Only the first unit has been consumed here, so a unit that does not complete the pair is
    // decoded on its own next time.
    if (u >= 0xDC00 || pos >= in.size() || in[pos] < 0xDC00 || in[pos] > 0xDFFF)
        return false;
    // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    cp = 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (in[pos++] - 0xDC00);
    return true;
}

template <bool Strict>
bool Utf8To16(std::string_view in, std::u16string& out)
{
    // Every sequence of n bytes (a malformed byte too) gives at most n units,
    // so the text is written into room sized once and then cut to length.
    out.resize(in.size());
    char16_t* const begin = out.data();
    char16_t* write = begin;
    for (size_t pos = 0; pos < in.size();) {
        const auto byte = static_cast<unsigned char>(in[pos]);
        if (byte < 0x80) {
            *write++ = static_cast<char16_t>(byte);
            ++pos;
            continue;
        }
        char32_t cp = 0;
        if (!DecodeUtf8(in, pos, cp)) {
            if (Strict) {
                // A strict failure leaves the text converted so far in out, without the unused
                // room.
                out.resize(static_cast<size_t>(write - begin));
                return false;
            }
            cp = kReplacement;
        }
        if (cp < 0x10000) {
            *write++ = static_cast<char16_t>(cp);
        } else {
            // The 20 bits left after the subtraction are split in two: 0x1F600 becomes 0xF600,
            // giving D800 + 0x3D and DC00 + 0x200.
            cp -= 0x10000;
            *write++ = static_cast<char16_t>(0xD800 + (cp >> 10));
            *write++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        }
    }
    out.resize(static_cast<size_t>(write - begin));
    return true;
}

template <bool Strict>
bool Utf16To8(std::u16string_view in, std::string& out)
{
    out.clear();
    // Exact for pure ASCII and a lower bound otherwise, since one unit can take up to three bytes;
    // the string grows as needed.
    out.reserve(in.size());
    for (size_t pos = 0; pos < in.size();) {
        // Plain ASCII, most of what is converted (debug lines, call logs),
        // goes straight through.
        if (in[pos] < 0x80) {
            out.push_back(static_cast<char>(in[pos]));
            ++pos;
            continue;
        }
        char32_t cp = 0;
        if (!DecodeUtf16(in, pos, cp)) {
            if (Strict)
                return false;
            cp = kReplacement;
        }
        AppendUtf8(out, cp);
    }
    return true;
}

} // namespace

void AppendUtf8(std::string& out, char32_t cp)
{
    // Replaced before the length is chosen, so the substitute takes the three-byte branch.
    if (cp > kLastCodePoint || (cp >= kFirstSurrogate && cp <= kLastSurrogate))
        cp = kReplacement;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

bool Utf8ToUtf16(std::string_view in, std::u16string& out) { return Utf8To16<true>(in, out); }
bool Utf16ToUtf8(std::u16string_view in, std::string& out) { return Utf16To8<true>(in, out); }

std::u16string FromUtf8Lossy(std::string_view in)
{
    std::u16string out;
    Utf8To16<false>(in, out);
    return out;
}

std::string ToUtf8Lossy(std::u16string_view in)
{
    std::string out;
    Utf16To8<false>(in, out);
    return out;
}

} // namespace hvr
