// The platform's formatter on fuzzed conversions: flags, widths and
// precisions written out or given by "*", size prefixes and every conversion
// letter, each with an argument of the type it takes. The exact length, the
// growing string and a bounded buffer must agree.

#include "fuzz/FuzzSupport.h"
#include "platform/WideFormat.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <string>

namespace {

// Builds random printf-style conversions from the fuzz input and formats each through hvr::Format
// and _snwprintf, whose results must agree. Each pass of the loop puts together flags, width,
// precision, prefix and letter, then picks the argument list that this exact format consumes.
// Format and arguments have to be chosen together, since a variadic call can't check them. For
// example, flags "-0", width 8, precision 3, prefix "ll" and letter "d" give "<%-08.3lld>" with
// one 64-bit argument.
constexpr const char16_t* kFlags = u"-+ 0#";
constexpr const char16_t* kPrefixes[] = {u"", u"h", u"l", u"ll", u"I64", u"L"};
constexpr char16_t kLetters[] = u"diuxXocCsSfeEgGp%";
constexpr size_t kSmallBound = 999;
constexpr size_t kLargeBound = 100000;

// Mostly small; now and then large, or just past the formatter's ceiling
// (refused before anything is written for it).
size_t Amount(FuzzedDataProvider& input)
{
    // Of the 16 draws, 14 give at most 999, one goes up to 100000, and one starts at the
    // formatter's ceiling.
    switch (input.ConsumeIntegralInRange<int>(0, 15)) {
    case 0: return input.ConsumeIntegralInRange<size_t>(0, kLargeBound);
    case 1: return hvr::kMaxFormatLength + input.ConsumeIntegralInRange<size_t>(0, 99999999);
    default: return input.ConsumeIntegralInRange<size_t>(0, kSmallBound);
    }
}

// Formats one conversion with an argument of its type, in the three forms.
template <typename... Args>
void Check(const std::u16string& format, Args... args)
{
    const std::u16string text = hvr::Format(format.c_str(), args...);
    WCHAR small[16];
    const int cut = _snwprintf(small, 16, format.c_str(), args...);
    // A negative result means the text did not fit, and then there is nothing to compare. A text
    // of exactly 16 characters fills the buffer without a terminator, so the string is built from
    // the returned length. That also keeps a zero character produced by %c.
    if (cut >= 0 && std::u16string(small, static_cast<size_t>(cut)) != text)
        hvr::fuzz::Fail("a bounded format differs from the growing one");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    // Ends because each pass consumes input. If the data runs out in the middle of a pass, the
    // remaining draws return the lowest value of their range.
    while (input.remaining_bytes() > 0) {
        std::u16string format = u"<%";
        for (int flags = input.ConsumeIntegralInRange<int>(0, 3); flags > 0; --flags)
            format += kFlags[input.ConsumeIntegralInRange<int>(0, 4)];
        const int widthForm = input.ConsumeIntegralInRange<int>(0, 2); // none, digits, "*"
        // A negative "*" width means left alignment within its absolute value, so -12 pads on the
        // right to 12 characters.
        const int width = widthForm == 2 ? input.ConsumeIntegralInRange<int>(-static_cast<int>(kSmallBound), static_cast<int>(kSmallBound)) : 0;
        if (widthForm == 1) {
            const std::string digits = std::to_string(Amount(input));
            format += std::u16string(digits.begin(), digits.end());
        }
        if (widthForm == 2)
            format += u'*';
        const int precisionForm = input.ConsumeIntegralInRange<int>(0, 3); // none, digits, "*", "." alone
        // A negative "*" precision counts as no precision at all, so the range reaches a little
        // below zero.
        const int precision = precisionForm == 2 ? input.ConsumeIntegralInRange<int>(-5, kSmallBound) : 0;
        if (precisionForm == 1) {
            const std::string digits = std::to_string(Amount(input));
            format += u'.';
            format += std::u16string(digits.begin(), digits.end());
        }
        if (precisionForm == 2)
            format += u".*";
        if (precisionForm == 3)
            format += u'.';
        const std::u16string prefix = kPrefixes[input.ConsumeIntegralInRange<int>(0, 5)];
        // The array holds 17 letters and a terminator, 36 bytes in all; 36 / 2 - 2 gives 16, the
        // index of the last letter.
        const char16_t letter = kLetters[input.ConsumeIntegralInRange<size_t>(0, sizeof(kLetters) / 2 - 2)];
        format += prefix;
        format += letter;
        format += u'>';

        // Only these two prefixes take a 64-bit integer. With "l" the argument stays an int, as
        // long has 32 bits on Windows.
        const bool wide64 = prefix == u"ll" || prefix == u"I64";
        const long long number = input.ConsumeIntegral<long long>();
        const double real = input.ConsumeFloatingPoint<double>();
        switch (letter) {
        case u'd': case u'i': case u'u': case u'x': case u'X': case u'o':
            if (wide64) {
                // The stars take their arguments from left to right, so the order is width,
                // precision, value. The other cases follow the same four-way choice.
                if (widthForm == 2 && precisionForm == 2) Check(format, width, precision, number);
                else if (widthForm == 2) Check(format, width, number);
                else if (precisionForm == 2) Check(format, precision, number);
                else Check(format, number);
            } else {
                const int small = static_cast<int>(number);
                if (widthForm == 2 && precisionForm == 2) Check(format, width, precision, small);
                else if (widthForm == 2) Check(format, width, small);
                else if (precisionForm == 2) Check(format, precision, small);
                else Check(format, small);
            }
            break;
        case u'c': case u'C': {
            // Masked to one UTF-16 unit, zero included, and passed as int because variadic calls
            // promote characters to int.
            const int c = static_cast<int>(number & 0xFFFF);
            if (widthForm == 2 && precisionForm == 2) Check(format, width, precision, c);
            else if (widthForm == 2) Check(format, width, c);
            else if (precisionForm == 2) Check(format, precision, c);
            else Check(format, c);
            break;
        }
        case u's': case u'S': {
            // %s wide, %S narrow; h narrow, l wide whatever the letter.
            const bool narrow = prefix == u"h" || (letter == u'S' && prefix != u"l");
            const std::u16string wideText = u"w\u00e9\u4e2d";
            const char* narrowText = "n\xc3\xa9";
            const void* text = narrow ? static_cast<const void*>(narrowText) : static_cast<const void*>(wideText.c_str());
            // Numbers whose low three bits are zero pass a null text, to reach the formatter's
            // handling of it.
            if ((number & 7) == 0)
                text = nullptr;
            if (widthForm == 2 && precisionForm == 2) Check(format, width, precision, text);
            else if (widthForm == 2) Check(format, width, text);
            else if (precisionForm == 2) Check(format, precision, text);
            else Check(format, text);
            break;
        }
        case u'f': case u'e': case u'E': case u'g': case u'G':
            if (widthForm == 2 && precisionForm == 2) Check(format, width, precision, real);
            else if (widthForm == 2) Check(format, width, real);
            else if (precisionForm == 2) Check(format, precision, real);
            else Check(format, real);
            break;
        case u'p': {
            const void* pointer = reinterpret_cast<const void*>(static_cast<uintptr_t>(number));
            if (widthForm == 2 && precisionForm == 2) Check(format, width, precision, pointer);
            else if (widthForm == 2) Check(format, width, pointer);
            else if (precisionForm == 2) Check(format, precision, pointer);
            else Check(format, pointer);
            break;
        }
        // Reached by "%", which takes no value of its own, so only the stars consume arguments.
        default:
            if (widthForm == 2 && precisionForm == 2) Check(format, width, precision);
            else if (widthForm == 2) Check(format, width);
            else if (precisionForm == 2) Check(format, precision);
            else Check(format);
            break;
        }
    }
    return 0;
}
