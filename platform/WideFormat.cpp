/*
 * Formats UTF-16 text from a printf-style format and an argument list. Formatter walks the format,
 * parses each conversion into a Conversion, fetches its argument and sends the pieces through
 * PutField, which pads them, to a FormatSink. The sink counts the whole output whether it stores
 * it, cuts it or drops it, so one code path serves measuring, string building and bounded buffers.
 * FormatV runs that path twice, first to measure and then to write. Once the sink refuses, the
 * walk stops and the entry points discard what was written.
 */
#include "platform/WideFormat.h"

#include "platform/Debug.h"
#include "platform/Unicode.h"
#include "platform/WideText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

using hvr::kMaxFormatLength;

// A width or precision above the ceiling is stored as this; the output it asks
// for is then refused before anything is written for it.
constexpr size_t kOverCeiling = kMaxFormatLength + 1;
// Two hex digits per byte, so %p is 16 digits wide with 64-bit pointers.
constexpr size_t kPointerDigits = sizeof(void*) * 2;
// An octal digit carries 3 bits, so 64 bits need 22 digits; decimal and hex need fewer.
constexpr size_t kMaxIntegerDigits = 22; // 64 bits in octal
constexpr WCHAR kReplacementChar = 0xFFFD;
constexpr char16_t kNullText[] = u"(null)";
constexpr char kNarrowNullText[] = "(null)";
constexpr char16_t kLowerDigits[] = u"0123456789abcdef";
constexpr char16_t kUpperDigits[] = u"0123456789ABCDEF";
constexpr unsigned kDecimal = 10;
constexpr unsigned kOctal = 8;
constexpr unsigned kHex = 16;
// A double's exact decimal expansion has at most 1074 digits after the point
// (767 significant ones); the longest C library output at this precision
// (DBL_MAX in %f) fits kFloatChars.
constexpr size_t kExactFloatDigits = 1100;
// DBL_MAX in %f has 309 digits before the point; with a sign, the point and 1100 decimals that
// makes 1411 characters.
constexpr size_t kFloatChars = 2048;

// Where formatted characters go: nowhere (counting only), a growing string, or
// a caller's buffer of fixed room. Every form counts the whole output and stops
// accepting characters once the total would pass the ceiling.
class FormatSink {
public:
    static FormatSink Counter() { return FormatSink(nullptr, nullptr, 0); }
    static FormatSink Into(std::u16string& text) { return FormatSink(&text, nullptr, 0); }
    static FormatSink Into(WCHAR* buffer, size_t room) { return FormatSink(nullptr, buffer, room); }

    void Put(WCHAR c, size_t count = 1);
    void Put(std::u16string_view text);
    void Refuse() { m_refused = true; }
    bool Refused() const { return m_refused; }
    bool Counting() const { return !m_text && !m_buffer; }
    size_t Length() const { return m_length; }

private:
    FormatSink(std::u16string* text, WCHAR* buffer, size_t room) : m_text(text), m_buffer(buffer), m_room(room) {}
    bool Grow(size_t count);
    // Gives 0 once the output has passed the end of the buffer; a bare subtraction would wrap to a
    // huge size there.
    size_t Room(size_t start) const { return start < m_room ? m_room - start : 0; }

    std::u16string* m_text;
    WCHAR* m_buffer;
    size_t m_room; // characters the buffer takes before its terminator
    size_t m_length = 0;
    bool m_refused = false;
};

// Reserves count characters in the total before anything is stored. A refusal is final: later
// calls fail too, even for text that would still fit.
bool FormatSink::Grow(size_t count)
{
    if (m_refused)
        return false;
    // m_length never exceeds the ceiling, so this subtraction cannot wrap, whereas m_length +
    // count could.
    if (count > kMaxFormatLength - m_length) {
        m_refused = true;
        return false;
    }
    m_length += count;
    return true;
}

void FormatSink::Put(WCHAR c, size_t count)
{
    // Taken before Grow moves m_length, because the characters belong at the old end.
    const size_t start = m_length;
    if (count == 0 || !Grow(count))
        return;
    if (m_text) {
        m_text->append(count, c);
        return;
    }
    if (m_buffer)
        std::fill_n(m_buffer + start, std::min(count, Room(start)), c);
}

void FormatSink::Put(std::u16string_view text)
{
    const size_t start = m_length;
    if (text.empty() || !Grow(text.size()))
        return;
    if (m_text) {
        m_text->append(text);
        return;
    }
    // Copies the part that fits while m_length has already grown by the full size; that is how a
    // caller learns that the output was cut.
    if (m_buffer)
        std::char_traits<char16_t>::move(m_buffer + start, text.data(), std::min(text.size(), Room(start)));
}

enum class ArgSize { Default, Short, Long, LongLong };

struct Conversion {
    bool left = false;
    bool plus = false;
    bool space = false;
    bool zero = false;
    bool alternate = false;
    size_t width = 0;
    bool hasPrecision = false;
    size_t precision = 0;
    ArgSize size = ArgSize::Default;
    bool narrow = false; // h: narrow text or character
    bool wide = false;   // l: wide text or character
    WCHAR letter = 0; // the conversion character
};

bool IsDigit(WCHAR c) { return c >= u'0' && c <= u'9'; }

// Clamping at every step keeps the product small, so a digit run of any length is consumed without
// overflow. With no digits at all the result is 0, which makes "%.f" mean precision 0.
size_t ReadDecimal(const WCHAR*& p)
{
    size_t value = 0;
    for (; IsDigit(*p); ++p)
        value = std::min(value * kDecimal + static_cast<size_t>(*p - u'0'), kOverCeiling);
    return value;
}

// Digits of value in base, without leading zeros ("0" for zero), at the end of buffer.
std::u16string_view IntegerDigits(std::uint64_t value, unsigned base, bool upper, WCHAR (&buffer)[kMaxIntegerDigits])
{
    const char16_t* digits = upper ? kUpperDigits : kLowerDigits;
    size_t start = kMaxIntegerDigits;
    // The body runs before the test so that zero still yields one digit.
    do {
        buffer[--start] = digits[value % base];
        value /= base;
    } while (value != 0);
    return std::u16string_view(buffer + start, kMaxIntegerDigits - start);
}

// Length of text cut to at most max bytes without splitting a UTF-8 sequence at the cut.
size_t NarrowCut(const char* text, size_t max)
{
    // Reads at most max bytes, so text needs no terminator when it is at least that long. A
    // shorter length means the terminator was found and nothing is cut.
    const size_t length = strnlen(text, max);
    if (length < max)
        return length;
    // Steps back over continuation bytes until lead - 1 is the index of the byte that starts the
    // last sequence.
    size_t lead = length;
    while (lead > 0 && length - lead < 4 && (static_cast<unsigned char>(text[lead - 1]) & 0xC0) == 0x80)
        --lead;
    if (lead == 0)
        return length;
    const auto b = static_cast<unsigned char>(text[lead - 1]);
    const size_t expected = (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 1;
    // Drops the last sequence if it needs more bytes than the cut leaves. For 61 E2 82 AC with max
    // 3, lead is 2, E2 expects 3 bytes and only 2 are present, so the result is 1.
    return expected > length - lead + 1 ? lead - 1 : length;
}

std::u16string Widen(std::string_view ascii) { return std::u16string(ascii.begin(), ascii.end()); }

// The C library's format for one floating point conversion, without the width
// (padding is done here, so that no width reaches a narrow buffer).
std::string NarrowFloatFormat(const Conversion& conv)
{
    std::string format = "%";
    if (conv.alternate)
        format += '#';
    if (conv.plus)
        format += '+';
    if (conv.space)
        format += ' ';
    // The - and 0 flags are left out as well as the width, since PutField applies all three.
    if (conv.hasPrecision)
        format += '.' + std::to_string(conv.precision);
    format += static_cast<char>(conv.letter);
    return format;
}

class Formatter {
public:
    // Works on a copy of the argument list, so the caller's list stays where it was and can be
    // walked again. The sink is held by reference and must outlive the formatter.
    Formatter(FormatSink& sink, va_list args) : m_sink(sink) { va_copy(m_args, args); }
    ~Formatter() { va_end(m_args); }
    Formatter(const Formatter&) = delete;
    Formatter& operator=(const Formatter&) = delete;

    void Run(LPCWSTR format);

private:
    const WCHAR* ParseConversion(const WCHAR* p, Conversion& conv);
    const WCHAR* ParseFlags(const WCHAR* p, Conversion& conv);
    const WCHAR* ParseWidth(const WCHAR* p, Conversion& conv);
    const WCHAR* ParsePrecision(const WCHAR* p, Conversion& conv);
    static const WCHAR* ParseSize(const WCHAR* p, Conversion& conv);

    void Convert(const Conversion& conv, std::u16string_view asWritten);
    void PutSigned(const Conversion& conv);
    void PutUnsigned(const Conversion& conv, unsigned base, bool upper);
    void PutNumber(const Conversion& conv, std::u16string_view head, std::uint64_t value, unsigned base, bool upper);
    void PutPointer(const Conversion& conv);
    void PutFloat(const Conversion& conv);
    void PutWideText(const Conversion& conv);
    void PutNarrowText(const Conversion& conv);
    void PutWideChar(const Conversion& conv);
    void PutNarrowChar(const Conversion& conv);
    void StoreCount();
    // head, zeros, body, tailZeros zeros, tail; padded to the width.
    void PutField(const Conversion& conv, std::u16string_view head, size_t zeros, std::u16string_view body,
                  bool zeroPadAllowed, size_t tailZeros = 0, std::u16string_view tail = {});

    FormatSink& m_sink;
    va_list m_args;
};

void Formatter::Run(LPCWSTR format)
{
    const WCHAR* p = format;
    // After a refusal the remaining arguments are not fetched, as nothing more can be stored.
    while (*p && !m_sink.Refused()) {
        if (*p != u'%') {
            const WCHAR* run = p;
            while (*p && *p != u'%')
                ++p;
            m_sink.Put(std::u16string_view(run, static_cast<size_t>(p - run)));
            continue;
        }
        const WCHAR* start = p;
        Conversion conv;
        p = ParseConversion(p + 1, conv);
        // Convert is skipped, so "100%" comes out unchanged and no value is fetched for the
        // incomplete conversion.
        if (!*p) { // the format ends inside a conversion: the rest is text
            m_sink.Put(std::u16string_view(start));
            return;
        }
        ++p;
        Convert(conv, std::u16string_view(start, static_cast<size_t>(p - start)));
    }
}

// Reads flags, width, precision and size prefixes; returns the conversion
// character's position (the terminator when the format ends first).
const WCHAR* Formatter::ParseConversion(const WCHAR* p, Conversion& conv)
{
    p = ParseFlags(p, conv);
    p = ParseWidth(p, conv);
    p = ParsePrecision(p, conv);
    p = ParseSize(p, conv);
    conv.letter = *p;
    return p;
}

const WCHAR* Formatter::ParseFlags(const WCHAR* p, Conversion& conv)
{
    for (;; ++p) {
        switch (*p) {
        case u'-': conv.left = true; break;
        case u'+': conv.plus = true; break;
        case u' ': conv.space = true; break;
        case u'0': conv.zero = true; break;
        case u'#': conv.alternate = true; break;
        default: return p;
        }
    }
}

const WCHAR* Formatter::ParseWidth(const WCHAR* p, Conversion& conv)
{
    if (*p != u'*') {
        conv.width = ReadDecimal(p);
        return p;
    }
    // Held in 64 bits so that negating the smallest int does not overflow. A negative width means
    // left alignment with its absolute value.
    const std::int64_t width = va_arg(m_args, int);
    if (width < 0)
        conv.left = true;
    conv.width = static_cast<size_t>(std::min<std::int64_t>(width < 0 ? -width : width, kOverCeiling));
    return p + 1;
}

const WCHAR* Formatter::ParsePrecision(const WCHAR* p, Conversion& conv)
{
    if (*p != u'.')
        return p;
    ++p;
    if (*p != u'*') {
        conv.hasPrecision = true;
        conv.precision = ReadDecimal(p);
        return p;
    }
    const int precision = va_arg(m_args, int);
    conv.hasPrecision = precision >= 0; // a negative precision counts as none
    conv.precision = conv.hasPrecision ? std::min(static_cast<size_t>(precision), kOverCeiling) : 0;
    return p + 1;
}

const WCHAR* Formatter::ParseSize(const WCHAR* p, Conversion& conv)
{
    // Prefixes may repeat: the last one to set a size wins, while narrow and wide stay set once
    // seen.
    for (;; ++p) {
        switch (*p) {
        case u'h':
            conv.size = ArgSize::Short;
            conv.narrow = true;
            break;
        case u'l':
            if (p[1] == u'l') {
                conv.size = ArgSize::LongLong;
                ++p;
                break;
            }
            conv.size = ArgSize::Long;
            conv.wide = true;
            break;
        case u'I':
            if (p[1] != u'6' || p[2] != u'4')
                return p;
            conv.size = ArgSize::LongLong;
            p += 2;
            break;
        case u'F':
        case u'N':
        case u'L':
            break; // far, near and long double: the argument stays as it is
        default:
            return p;
        }
    }
}

void Formatter::Convert(const Conversion& conv, std::u16string_view asWritten)
{
    switch (conv.letter) {
    case u'd':
    case u'i': PutSigned(conv); return;
    case u'u': PutUnsigned(conv, kDecimal, false); return;
    case u'o': PutUnsigned(conv, kOctal, false); return;
    case u'x': PutUnsigned(conv, kHex, false); return;
    case u'X': PutUnsigned(conv, kHex, true); return;
    case u'p': PutPointer(conv); return;
    case u'e':
    case u'E':
    case u'f':
    case u'g':
    case u'G': PutFloat(conv); return;
    // With both h and l given, h wins for the lower-case letters and l for the upper-case ones.
    case u'c': conv.narrow ? PutNarrowChar(conv) : PutWideChar(conv); return;
    case u'C': conv.wide ? PutWideChar(conv) : PutNarrowChar(conv); return;
    case u's': conv.narrow ? PutNarrowText(conv) : PutWideText(conv); return;
    case u'S': conv.wide ? PutWideText(conv) : PutNarrowText(conv); return;
    case u'n': StoreCount(); return;
    case u'%': m_sink.Put(u'%'); return;
    // No argument is fetched for an unknown letter, so the following conversions still take theirs
    // in order.
    default: m_sink.Put(asWritten); return; // unknown conversions are kept as written
    }
}

void Formatter::PutField(const Conversion& conv, std::u16string_view head, size_t zeros, std::u16string_view body,
                         bool zeroPadAllowed, size_t tailZeros, std::u16string_view tail)
{
    const size_t used = head.size() + zeros + body.size() + tailZeros + tail.size();
    const size_t pad = conv.width > used ? conv.width - used : 0;
    // Left alignment overrides the 0 flag, since zeros after a number would change its value.
    const bool padWithZeros = !conv.left && conv.zero && zeroPadAllowed;
    if (!conv.left && !padWithZeros)
        m_sink.Put(u' ', pad);
    m_sink.Put(head);
    // Padding zeros go between head and body to keep the sign in front: "%+06d" with 42 has used =
    // 3 and pad = 3, giving "+00042".
    m_sink.Put(u'0', padWithZeros ? zeros + pad : zeros);
    m_sink.Put(body);
    m_sink.Put(u'0', tailZeros);
    m_sink.Put(tail);
    if (conv.left)
        m_sink.Put(u' ', pad);
}

void Formatter::PutSigned(const Conversion& conv)
{
    std::int64_t value;
    switch (conv.size) {
    case ArgSize::LongLong: value = va_arg(m_args, long long); break;
    // Short arguments arrive promoted to int; the cast keeps the low 16 bits, so 65535 prints as
    // -1.
    case ArgSize::Short: value = static_cast<short>(va_arg(m_args, int)); break;
    default: value = va_arg(m_args, int); break;
    }
    // Negating in unsigned arithmetic also works for the smallest 64-bit value, whose magnitude
    // does not fit a signed one.
    const std::uint64_t magnitude =
        value < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    const std::u16string_view head = value < 0 ? u"-" : conv.plus ? u"+" : conv.space ? u" " : u"";
    PutNumber(conv, head, magnitude, kDecimal, false);
}

void Formatter::PutUnsigned(const Conversion& conv, unsigned base, bool upper)
{
    std::uint64_t value;
    switch (conv.size) {
    case ArgSize::LongLong: value = va_arg(m_args, unsigned long long); break;
    case ArgSize::Short: value = static_cast<unsigned short>(va_arg(m_args, int)); break;
    default: value = va_arg(m_args, unsigned int); break;
    }
    std::u16string_view head;
    // Zero gets no 0x prefix, as in the C library.
    if (conv.alternate && base == kHex && value != 0)
        head = upper ? u"0X" : u"0x";
    PutNumber(conv, head, value, base, upper);
}

void Formatter::PutNumber(const Conversion& conv, std::u16string_view head, std::uint64_t value, unsigned base,
                          bool upper)
{
    WCHAR buffer[kMaxIntegerDigits];
    std::u16string_view digits;
    // A zero value with an explicit precision of 0 produces no digits, so "%.0d" with 0 prints
    // only its sign and padding, if any.
    if (value != 0 || !conv.hasPrecision || conv.precision != 0)
        digits = IntegerDigits(value, base, upper, buffer);
    // Precision is a minimum digit count: "%.5d" with 42 adds three zeros.
    size_t zeros = conv.hasPrecision && conv.precision > digits.size() ? conv.precision - digits.size() : 0;
    // The alternate octal form must start with a 0, but a zero already added by the precision is
    // enough. "%#o" with 8 gives "010", and "%#.0o" with 0 gives "0".
    if (conv.alternate && base == kOctal && zeros == 0 && (digits.empty() || digits.front() != u'0'))
        zeros = 1;
    // An explicit precision turns off the 0 flag, so the rest of the width is filled with spaces.
    PutField(conv, head, zeros, digits, !conv.hasPrecision);
}

void Formatter::PutPointer(const Conversion& conv)
{
    const auto value = reinterpret_cast<std::uintptr_t>(va_arg(m_args, void*));
    WCHAR buffer[kMaxIntegerDigits];
    const std::u16string_view digits = IntegerDigits(value, kHex, true, buffer);
    // A pointer value never has more than kPointerDigits hex digits, so the subtraction cannot
    // wrap. The zeros are part of the number, and any further width is filled with spaces.
    PutField(conv, {}, kPointerDigits - digits.size(), digits, false);
}

void Formatter::PutFloat(const Conversion& conv)
{
    const double value = va_arg(m_args, double);
    // The sum in PutField would be refused for most such values anyway; checking here does so
    // before the C library is called, whatever the letter.
    if (conv.precision > kMaxFormatLength) {
        m_sink.Refuse();
        return;
    }
    // Digits past a double's exact decimal expansion are zeros: the C library
    // formats at most that precision, and the zeros beyond are added here,
    // so a huge precision costs its output and no more.
    Conversion exact = conv;
    size_t extraZeros = 0;
    if (conv.hasPrecision && conv.precision > kExactFloatDigits) {
        exact.precision = kExactFloatDigits;
        // %g strips trailing zeros unless # is given, so adding them back would change its result.
        const bool keepsZeros = (conv.letter != u'g' && conv.letter != u'G') || conv.alternate;
        if (std::isfinite(value) && keepsZeros)
            extraZeros = conv.precision - kExactFloatDigits;
    }
    char text[kFloatChars];
    const int length = std::snprintf(text, sizeof(text), NarrowFloatFormat(exact).c_str(), value);
    if (length <= 0 || static_cast<size_t>(length) >= sizeof(text)) {
        m_sink.Refuse();
        return;
    }
    const std::string_view all(text, static_cast<size_t>(length));
    // The sign is split off so that padding zeros can follow it: "%08.2f" with -3.5 gives
    // "-0003.50".
    const size_t signLength = (all[0] == '-' || all[0] == '+' || all[0] == ' ') ? 1 : 0;
    const std::string_view number = all.substr(signLength);
    // The added zeros go before an exponent.
    const size_t exponent = std::isfinite(value) ? std::min(number.find_first_of("eE"), number.size()) : number.size();
    // The widened pieces are temporaries that live until this call returns, so the views passed on
    // stay valid. Infinities and NaNs are padded with spaces even under the 0 flag.
    PutField(conv, Widen(all.substr(0, signLength)), 0, Widen(number.substr(0, exponent)), std::isfinite(value),
             extraZeros, Widen(number.substr(exponent)));
}

void Formatter::PutWideText(const Conversion& conv)
{
    LPCWSTR text = va_arg(m_args, LPCWSTR);
    if (!text)
        text = kNullText;
    // With a precision the text is read only up to that many units and needs no terminator within
    // them. The null substitute is cut as well: "%.3s" gives "(nu".
    const size_t length = conv.hasPrecision ? wcsnlen(text, conv.precision) : wcslen(text);
    PutField(conv, {}, 0, std::u16string_view(text, length), false);
}

void Formatter::PutNarrowText(const Conversion& conv)
{
    LPCSTR text = va_arg(m_args, LPCSTR);
    if (!text)
        text = kNarrowNullText;
    // The precision counts UTF-8 bytes of the argument, while the width applies to the UTF-16
    // units after conversion.
    const size_t length = conv.hasPrecision ? NarrowCut(text, conv.precision) : std::strlen(text);
    PutField(conv, {}, 0, hvr::FromUtf8Lossy(std::string_view(text, length)), false);
}

void Formatter::PutWideChar(const Conversion& conv)
{
    const auto c = static_cast<WCHAR>(va_arg(m_args, int));
    PutField(conv, {}, 0, std::u16string_view(&c, 1), false);
}

void Formatter::PutNarrowChar(const Conversion& conv)
{
    const auto byte = static_cast<unsigned char>(va_arg(m_args, int));
    const WCHAR c = byte < 0x80 ? static_cast<WCHAR>(byte) : kReplacementChar; // a lone byte above ASCII is no UTF-8
    PutField(conv, {}, 0, std::u16string_view(&c, 1), false);
}

// The argument is taken even while counting, to keep later conversions aligned, but it is written
// through only in a storing pass. The count includes characters that did not fit the buffer, and
// the ceiling keeps it within int.
void Formatter::StoreCount()
{
    int* target = va_arg(m_args, int*);
    if (m_sink.Counting())
        return;
    if (!target) {
        OutputDebugStringW(u"Format: %n without a target ignored\n");
        return;
    }
    *target = static_cast<int>(m_sink.Length());
}

void ReportNullFormat() { OutputDebugStringW(u"Format: null format text\n"); }
void ReportRefused() { OutputDebugStringW(u"Format: result longer than the length ceiling refused\n"); }

} // namespace

namespace hvr {

// A result of 0 stands for an empty output, a null format or a refused one; the last two are also
// reported to the debug output.
size_t FormatLengthV(LPCWSTR format, va_list args)
{
    if (!format) {
        ReportNullFormat();
        return 0;
    }
    FormatSink sink = FormatSink::Counter();
    Formatter(sink, args).Run(format);
    if (sink.Refused()) {
        ReportRefused();
        return 0;
    }
    return sink.Length();
}

std::u16string FormatV(LPCWSTR format, va_list args)
{
    std::u16string text;
    const size_t length = FormatLengthV(format, args);
    if (length == 0)
        return text;
    // The first pass gave the exact length, so the second one appends without reallocating.
    text.reserve(length);
    FormatSink sink = FormatSink::Into(text);
    Formatter(sink, args).Run(format);
    if (sink.Refused())
        text.clear();
    return text;
}

std::u16string Format(LPCWSTR format, ...)
{
    va_list args;
    va_start(args, format);
    std::u16string text = FormatV(format, args);
    va_end(args);
    return text;
}

} // namespace hvr

int _vsnwprintf(LPWSTR buffer, size_t count, LPCWSTR format, va_list args)
{
    if (!buffer) {
        OutputDebugStringW(u"Format: null target buffer\n");
        return -1;
    }
    if (count == 0)
        return -1;
    // Terminated before the format check, so a null format leaves an empty string behind.
    buffer[0] = 0;
    if (!format) {
        ReportNullFormat();
        return -1;
    }
    // One unit is kept back for the terminator.
    const size_t room = count - 1;
    FormatSink sink = FormatSink::Into(buffer, room);
    Formatter(sink, args).Run(format);
    if (sink.Refused()) {
        buffer[0] = 0;
        ReportRefused();
        return -1;
    }
    // With count 4 and the output "hello", room is 3: the buffer holds "hel" with its terminator
    // and the result is -1.
    buffer[std::min(sink.Length(), room)] = 0;
    return sink.Length() <= room ? static_cast<int>(sink.Length()) : -1;
}

int _snwprintf(LPWSTR buffer, size_t count, LPCWSTR format, ...)
{
    va_list args;
    va_start(args, format);
    const int result = _vsnwprintf(buffer, count, format, args);
    va_end(args);
    return result;
}

int vswprintf(LPWSTR buffer, size_t count, LPCWSTR format, va_list args)
{
    return _vsnwprintf(buffer, count, format, args);
}

int swprintf(LPWSTR buffer, size_t count, LPCWSTR format, ...)
{
    va_list args;
    va_start(args, format);
    const int result = _vsnwprintf(buffer, count, format, args);
    va_end(args);
    return result;
}
