/*
 * Turns script text into SvcScriptLine records and reports the first error with its line and
 * column. SvcScript::Parse cuts the text at newlines and gives each line to a fresh LineParser,
 * which splits it into words and reads them from left to right through one shared cursor, m_next:
 * head, payload, options. The block's contract is checked last, because it depends on a reply code
 * and a message that only the options supply. A failing step records the error and its false is
 * passed straight up. A script yields all of its lines or none.
 */
#include "services/core/SvcScript.h"

#include "platform/Unicode.h"
#include "services/core/SvcBlockContract.h"
#include "services/core/SvcServiceTable.h"

#include <cstdint>
#include <limits>

namespace hvr {

namespace {

constexpr char kCommentMark = '#';
constexpr char kQuote = '"';
constexpr char kEscape = '\\';
constexpr char kFieldSeparator = ':';

// The text is a view into the parsed line, with quotes and escapes still in place, so a token must
// not outlive that line. Columns count bytes: a two-byte UTF-8 character moves later columns by
// two.
struct Token {
    size_t column; // from 1
    std::string_view text;
};

// A numeric field of a block: its name, width in bytes and whether it is signed.
struct NumericField {
    std::string_view name;
    size_t width;
    bool isSigned;
};

constexpr NumericField kNumericFields[] = {
    {"u8", 1, false}, {"u16", 2, false}, {"u32", 4, false}, {"u64", 8, false},
    {"i8", 1, true},  {"i16", 2, true},  {"i32", 4, true},  {"i64", 8, true},
};

struct Kind {
    std::string_view word;
    SvcScriptKind kind;
};

constexpr Kind kKinds[] = {
    {"answer", SvcScriptKind::Answer},
    {"queue", SvcScriptKind::Queue},
    {"data", SvcScriptKind::Data},
    {"event", SvcScriptKind::Event},
};

// These words end a hex or block payload. None consists of hex digits alone and none holds a
// colon, so none can be mistaken for payload. A new option in ParseOptions must be listed here
// too, or such a payload would take it for its own and fail on it.
constexpr std::string_view kOptionWords[] = {"thread", "message", "reply"};

bool IsOptionWord(std::string_view word)
{
    for (std::string_view option : kOptionWords) {
        if (word == option)
            return true;
    }
    return false;
}

bool IsBlank(char ch)
{
    return ch == ' ' || ch == '\t';
}

int HexDigit(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1;
}

// Everything a line's parse needs: its words, where it stands, and the error.
class LineParser {
public:
    LineParser(std::string_view text, SvcScriptError& error) : m_text(text), m_error(error) {}

    // Good for one call per object, since the tokens and the cursor are not reset. A blank or
    // comment-only line succeeds with out empty; after a failure out is empty as well.
    bool Parse(std::optional<SvcScriptLine>& out)
    {
        out.reset();
        if (!Split())
            return false;
        if (m_tokens.empty())
            return true;
        SvcScriptLine line;
        if (!ParseHead(line) || !ParsePayload(line) || !ParseOptions(line) || !KeepsContract(line))
            return false;
        out = std::move(line);
        return true;
    }

private:
    bool Fail(size_t column, std::string reason)
    {
        // The parser sees a single line, so this number is provisional; SvcScript::Parse replaces
        // it with the real one.
        m_error.line = 1;
        m_error.column = column;
        m_error.reason = std::move(reason);
        return false;
    }

    bool FailAt(const Token& token, std::string reason) { return Fail(token.column, std::move(reason)); }

    bool FailAtEnd(std::string reason) { return Fail(m_text.size() + 1, std::move(reason)); }

    // Words are separated by blanks; a quoted part may hold blanks; "#" at
    // the start of a word begins a comment.
    bool Split()
    {
        size_t i = 0;
        while (i < m_text.size()) {
            if (IsBlank(m_text[i])) {
                ++i;
                continue;
            }
            // Reached only at the start of a word, so the mark inside a word, as in a#b, is
            // ordinary text.
            if (m_text[i] == kCommentMark)
                return true;
            const size_t start = i;
            while (i < m_text.size() && !IsBlank(m_text[i])) {
                // A quote may open in the middle of a word, so text:"a b" stays one token although
                // it holds a blank.
                if (m_text[i] != kQuote)
                    ++i;
                else if (!SkipQuoted(i))
                    return false;
            }
            m_tokens.push_back({start + 1, m_text.substr(start, i - start)});
        }
        return true;
    }

    // i stands on an opening quote; leaves it after the closing one.
    bool SkipQuoted(size_t& i)
    {
        const size_t open = i++;
        while (i < m_text.size()) {
            // Steps over the escaped character unseen, so that \" does not close the text. Whether
            // the escape is a known one is left to DecodeQuoted.
            if (m_text[i] == kEscape && i + 1 < m_text.size()) {
                i += 2;
                continue;
            }
            if (m_text[i] == kQuote) {
                ++i;
                return true;
            }
            ++i;
        }
        return Fail(open + 1, "unterminated text");
    }

    // The pointer stays valid for the rest of the parse, because m_tokens no longer grows once
    // Split is done. When the words run out, token is left as it was.
    bool Next(const Token*& token, const char* missing)
    {
        if (m_next >= m_tokens.size())
            return FailAtEnd(missing);
        token = &m_tokens[m_next++];
        return true;
    }

    bool ParseHead(SvcScriptLine& line)
    {
        const Token* word = nullptr;
        if (!Next(word, "missing kind"))
            return false;
        if (!ParseKind(*word, line.kind))
            return false;
        if (!Next(word, "missing service name"))
            return false;
        if (!ParseService(*word, line.service))
            return false;
        if (!Next(word, "missing code"))
            return false;
        return ParseUnsigned32(*word, word->text, line.code, "code");
    }

    bool ParseKind(const Token& token, SvcScriptKind& kind)
    {
        for (const Kind& k : kKinds) {
            if (token.text == k.word) {
                kind = k.kind;
                return true;
            }
        }
        return FailAt(token, "unknown kind '" + std::string(token.text) + "' (answer, queue, data or event)");
    }

    bool ParseService(const Token& token, std::u16string& service)
    {
        std::u16string name;
        if (!Utf8ToUtf16(token.text, name) || !SvcServiceTable::IndexOf(name))
            return FailAt(token, "unknown service '" + std::string(token.text) + "'");
        service = std::move(name);
        return true;
    }

    bool ParsePayload(SvcScriptLine& line)
    {
        const Token* word = nullptr;
        if (!Next(word, "missing payload (value, hex, text or block)"))
            return false;
        const Token& payload = *word;
        // Kept for KeepsContract, which runs after the options have moved the cursor on but
        // reports its error at the payload.
        m_payloadColumn = payload.column;
        if (payload.text == "value")
            return ParseValuePayload(line);
        if (payload.text == "hex")
            return ParseHexPayload(payload, line);
        if (payload.text == "text")
            return ParseTextPayload(line);
        if (payload.text == "block")
            return ParseBlockPayload(payload, line);
        return FailAt(payload, "unknown payload '" + std::string(payload.text) + "' (value, hex, text or block)");
    }

    bool ParseValuePayload(SvcScriptLine& line)
    {
        // The cursor has already passed the word "value", so the token before it is the one to
        // report.
        if (line.kind == SvcScriptKind::Data)
            return FailAt(m_tokens[m_next - 1], "data needs a block (hex, text or block)");
        const Token* word = nullptr;
        if (!Next(word, "missing value"))
            return false;
        LPARAM value = 0;
        if (!ParseValue(*word, value))
            return false;
        line.data = SvcData::Value(value);
        return true;
    }

    bool ParseHexPayload(const Token& payload, SvcScriptLine& line)
    {
        std::vector<BYTE> bytes;
        // The words add up to one block, but each needs an even number of digits: "0102 03" gives
        // three bytes, while "010 203" is refused.
        while (m_next < m_tokens.size() && !IsOptionWord(m_tokens[m_next].text)) {
            const Token& word = m_tokens[m_next++];
            if (!AppendHex(word, word.text, bytes))
                return false;
        }
        if (bytes.empty())
            return FailAt(payload, "empty block");
        line.data = SvcData::Block(std::move(bytes));
        return true;
    }

    bool ParseTextPayload(SvcScriptLine& line)
    {
        const Token* word = nullptr;
        if (!Next(word, "missing quoted text"))
            return false;
        std::u16string text;
        if (!DecodeQuoted(*word, word->text, word->column, text))
            return false;
        // The text goes out as UTF-16LE with its terminating zero.
        if ((text.size() + 1) * sizeof(char16_t) > SvcScript::kMaxBlockBytes)
            return FailAt(*word, "block longer than " + std::to_string(SvcScript::kMaxBlockBytes) + " bytes");
        line.data = SvcData::Text(text);
        return true;
    }

    bool ParseBlockPayload(const Token& payload, SvcScriptLine& line)
    {
        std::vector<BYTE> bytes;
        m_pointedTexts.clear();
        while (m_next < m_tokens.size() && !IsOptionWord(m_tokens[m_next].text)) {
            const Token& field = m_tokens[m_next++];
            if (!AppendField(field, bytes))
                return false;
        }
        if (bytes.empty())
            return FailAt(payload, "empty block");
        // The texts that pointer fields name follow the last field.
        std::vector<SvcPointer> pointers;
        for (const PointedText& pointed : m_pointedTexts) {
            // The target is the size before the text is appended, which is where the text will
            // start. With 8-byte pointers, u32:7 zero:4 textptr:"A" has its slot at 8 and 16 bytes
            // of fields; the target is 16, and the letter with its terminating zero brings the
            // block to 20 bytes.
            pointers.push_back(SvcPointer{pointed.slot, bytes.size()});
            const SvcData encoded = SvcData::Text(pointed.text);
            bytes.insert(bytes.end(), encoded.Bytes().begin(), encoded.Bytes().end());
        }
        // AppendField checked the size without the texts that pointers name, so the total is
        // checked again once they are in.
        if (bytes.size() > SvcScript::kMaxBlockBytes)
            return FailAt(payload, "block longer than " + std::to_string(SvcScript::kMaxBlockBytes) + " bytes");
        line.data = SvcData::Block(std::move(bytes), std::move(pointers));
        return true;
    }

    bool AppendTextPointer(const Token& field, std::string_view rest, size_t column, std::vector<BYTE>& bytes)
    {
        const size_t slot = bytes.size();
        if (rest == "null") {
            // A null pointer gets no PointedText entry, so FixPointers leaves it zero in every
            // copy. The word is unquoted: textptr:"null" points to a text instead.
            bytes.insert(bytes.end(), sizeof(void*), 0);
            return true;
        }
        std::u16string text;
        if (!DecodeQuoted(field, rest, column, text))
            return false;
        bytes.insert(bytes.end(), sizeof(void*), 0);
        m_pointedTexts.push_back(PointedText{slot, std::move(text)});
        return true;
    }

    bool AppendField(const Token& field, std::vector<BYTE>& bytes)
    {
        // Splits at the first colon, so later ones belong to the value, as in text:"a:b".
        const size_t separator = field.text.find(kFieldSeparator);
        if (separator == std::string_view::npos)
            return FailAt(field, "expected a field (name:value)");
        const std::string_view name = field.text.substr(0, separator);
        const std::string_view rest = field.text.substr(separator + 1);
        // Lets errors inside a text point at the exact character: for text:"x" at column 10 the
        // separator is 4, and the opening quote stands at column 15.
        const size_t restColumn = field.column + separator + 1;
        bool done = false;
        if (name == "zero")
            done = AppendZeros(field, rest, bytes);
        else if (name == "text")
            done = AppendText(field, rest, restColumn, bytes);
        else if (name == "hex")
            done = AppendHex(field, rest, bytes);
        else if (name == "textptr")
            done = AppendTextPointer(field, rest, restColumn, bytes);
        else if (const NumericField* numeric = FindNumeric(name))
            done = AppendNumber(field, rest, *numeric, bytes);
        else
            return FailAt(field, "unknown field '" + std::string(name) + "'");
        // Checked after each field, so parsing stops at the first one that takes the block over
        // the limit. An append that failed has already recorded its own error, which must not be
        // overwritten.
        if (done && bytes.size() > SvcScript::kMaxBlockBytes)
            return FailAt(field, "block longer than " + std::to_string(SvcScript::kMaxBlockBytes) + " bytes");
        return done;
    }

    static const NumericField* FindNumeric(std::string_view name)
    {
        for (const NumericField& f : kNumericFields) {
            if (f.name == name)
                return &f;
        }
        return nullptr;
    }

    bool AppendZeros(const Token& field, std::string_view count, std::vector<BYTE>& bytes)
    {
        bool negative = false;
        std::uint64_t n = 0;
        if (!ParseInteger(count, negative, n) || negative)
            return FailAt(field, "zero needs a count");
        // The limit is checked before the insert, so a huge count is refused before any memory is
        // asked for.
        if (n == 0 || n > SvcScript::kMaxBlockBytes)
            return FailAt(field, "zero count out of range");
        bytes.insert(bytes.end(), static_cast<size_t>(n), 0);
        return true;
    }

    bool AppendText(const Token& field, std::string_view quoted, size_t column, std::vector<BYTE>& bytes)
    {
        std::u16string text;
        if (!DecodeQuoted(field, quoted, column, text))
            return false;
        // The terminating zero goes into the block too: text:"A" adds 41 00 00 00.
        const SvcData encoded = SvcData::Text(text);
        bytes.insert(bytes.end(), encoded.Bytes().begin(), encoded.Bytes().end());
        return true;
    }

    bool AppendNumber(const Token& field, std::string_view digits, const NumericField& numeric,
                      std::vector<BYTE>& bytes)
    {
        bool negative = false;
        std::uint64_t magnitude = 0;
        if (!ParseInteger(digits, negative, magnitude))
            return FailAt(field, std::string(numeric.name) + " needs a number");
        const unsigned bits = static_cast<unsigned>(numeric.width * 8);
        std::uint64_t raw = 0;
        if (!FitsField(magnitude, negative, numeric.isSigned, bits, raw))
            return FailAt(field, "value out of range for " + std::string(numeric.name));
        // Lowest byte first, and only width bytes of the 64-bit pattern: u16:258 becomes 02 01,
        // and i16:-2 becomes FE FF.
        for (size_t i = 0; i < numeric.width; ++i)
            bytes.push_back(static_cast<BYTE>((raw >> (8 * i)) & 0xFF));
        return true;
    }

    // Range check of a field value; raw is its two's-complement bit pattern.
    static bool FitsField(std::uint64_t magnitude, bool negative, bool isSigned, unsigned bits, std::uint64_t& raw)
    {
        // Shifting a 64-bit number by 64 is undefined, so the full width takes its maximum
        // directly. For 8 bits the limits come to 255 unsigned and 127 signed.
        const std::uint64_t unsignedMax = bits == 64 ? std::numeric_limits<std::uint64_t>::max()
                                                     : (std::uint64_t{1} << bits) - 1;
        const std::uint64_t signedMax = unsignedMax >> 1;
        if (!isSigned) {
            raw = magnitude;
            return !negative && magnitude <= unsignedMax;
        }
        if (negative) {
            // The negative side reaches one further than the positive: for i8, magnitude 128
            // passes and 129 fails.
            if (magnitude > signedMax + 1)
                return false;
            // Negation in unsigned arithmetic, which wraps by definition: magnitude 128 gives a
            // pattern whose low byte is 80, the i8 form of -128.
            raw = ~magnitude + 1;
            return true;
        }
        raw = magnitude;
        return magnitude <= signedMax;
    }

    static bool IsHexWord(std::string_view word)
    {
        if (word.empty())
            return false;
        for (char ch : word) {
            if (HexDigit(ch) < 0)
                return false;
        }
        return true;
    }

    bool AppendHex(const Token& token, std::string_view digits, std::vector<BYTE>& bytes)
    {
        // Checked before converting, so HexDigit cannot return -1 in the loop below. An empty
        // string fails here too, which is how "hex:" with nothing after it is refused.
        if (!IsHexWord(digits))
            return FailAt(token, "expected hex bytes");
        if (digits.size() % 2 != 0)
            return FailAt(token, "odd number of hex digits");
        for (size_t i = 0; i < digits.size(); i += 2)
            bytes.push_back(static_cast<BYTE>(HexDigit(digits[i]) * 16 + HexDigit(digits[i + 1])));
        if (bytes.size() > SvcScript::kMaxBlockBytes)
            return FailAt(token, "block longer than " + std::to_string(SvcScript::kMaxBlockBytes) + " bytes");
        return true;
    }

    // quoted is '"..."' exactly; column is where it starts.
    bool DecodeQuoted(const Token& token, std::string_view quoted, size_t column, std::u16string& out)
    {
        if (quoted.size() < 2 || quoted.front() != kQuote || quoted.back() != kQuote)
            return Fail(column, "expected quoted text");
        std::string utf8;
        for (size_t i = 1; i + 1 < quoted.size(); ++i) {
            char ch = quoted[i];
            // An escaped quote is consumed by the escape branch below, so a bare one here means
            // that the text closed early, as in "a"b"c".
            if (ch == kQuote)
                return Fail(column + i, "text goes on after its closing quote");
            if (ch == kEscape) {
                // The index moves on to the escaped character, which the loop's bound keeps inside
                // quoted; the minus one points the error back at the backslash.
                if (!Unescape(quoted[++i], ch))
                    return Fail(column + i - 1, "unknown escape in text");
            }
            utf8.push_back(ch);
        }
        if (!Utf8ToUtf16(utf8, out))
            return FailAt(token, "text is not valid UTF-8");
        return true;
    }

    static bool Unescape(char escaped, char& ch)
    {
        switch (escaped) {
        case '"': ch = '"'; return true;
        case '\\': ch = '\\'; return true;
        case 'n': ch = '\n'; return true;
        case 'r': ch = '\r'; return true;
        case 't': ch = '\t'; return true;
        case '0': ch = '\0'; return true;
        default: return false;
        }
    }

    // A report's block is never shorter than its code's contract fixes (the
    // code it goes out with: the reply code, when one is given). Data blocks
    // are not reports: a read copies at most the block into the caller's
    // buffer.
    bool KeepsContract(const SvcScriptLine& line)
    {
        if (line.kind == SvcScriptKind::Data)
            return true;
        // Given code 5 with reply 9, the block is held to the contract of 9.
        const std::optional<std::string> refusal =
            SvcBlockContract::Refusal(line.service, line.replyCode.value_or(line.code), line.data, line.message);
        return !refusal || Fail(m_payloadColumn, *refusal);
    }

    bool ParseOptions(SvcScriptLine& line)
    {
        // otherThread is a plain flag and cannot show whether "caller" was already given, so this
        // remembers it. The message and the reply code are optional values that show it
        // themselves.
        bool haveThread = false;
        // Options may come in any order, each at most once. The loop runs to the last token, so a
        // stray word after a value or text payload is refused here.
        while (m_next < m_tokens.size()) {
            const Token& option = m_tokens[m_next++];
            if (option.text == "thread") {
                if (!ParseThreadOption(option, line, haveThread))
                    return false;
            } else if (option.text == "message") {
                if (!ParseMessageOption(option, line))
                    return false;
            } else if (option.text == "reply") {
                if (!ParseReplyOption(option, line))
                    return false;
            } else {
                return FailAt(option, "unknown option '" + std::string(option.text) + "' (thread, message or reply)");
            }
        }
        return true;
    }

    bool ParseThreadOption(const Token& option, SvcScriptLine& line, bool& haveThread)
    {
        if (line.kind != SvcScriptKind::Event)
            return FailAt(option, "thread applies to events only");
        if (haveThread)
            return FailAt(option, "thread given twice");
        haveThread = true;
        const Token* word = nullptr;
        if (!Next(word, "missing thread (caller or other)"))
            return false;
        if (word->text == "other")
            line.otherThread = true;
        else if (word->text == "caller")
            line.otherThread = false;
        else
            return FailAt(*word, "unknown thread '" + std::string(word->text) + "' (caller or other)");
        return true;
    }

    bool ParseMessageOption(const Token& option, SvcScriptLine& line)
    {
        if (line.kind == SvcScriptKind::Data)
            return FailAt(option, "data has no message");
        if (line.message)
            return FailAt(option, "message given twice");
        const Token* word = nullptr;
        if (!Next(word, "missing message number"))
            return false;
        DWORD message = 0;
        if (!ParseUnsigned32(*word, word->text, message, "message"))
            return false;
        line.message = message;
        return true;
    }

    bool ParseReplyOption(const Token& option, SvcScriptLine& line)
    {
        if (line.kind != SvcScriptKind::Answer && line.kind != SvcScriptKind::Queue)
            return FailAt(option, "reply applies to answer and queue only");
        if (line.replyCode)
            return FailAt(option, "reply given twice");
        const Token* word = nullptr;
        if (!Next(word, "missing reply code"))
            return false;
        DWORD code = 0;
        if (!ParseUnsigned32(*word, word->text, code, "reply code"))
            return false;
        line.replyCode = code;
        return true;
    }

    bool ParseUnsigned32(const Token& token, std::string_view digits, DWORD& out, const char* what)
    {
        bool negative = false;
        std::uint64_t n = 0;
        if (!ParseInteger(digits, negative, n))
            return FailAt(token, std::string(what) + " is not a number");
        // ParseInteger accepts 64 bits, so the 32-bit limit is applied here: 4294967295 passes and
        // 4294967296 fails. A minus sign is refused even on -0.
        if (negative || n > std::numeric_limits<DWORD>::max())
            return FailAt(token, std::string(what) + " out of range");
        out = static_cast<DWORD>(n);
        return true;
    }

    // Any 64-bit number, signed or not; it is handed on as lParam.
    bool ParseValue(const Token& token, LPARAM& out)
    {
        bool negative = false;
        std::uint64_t n = 0;
        if (!ParseInteger(token.text, negative, n))
            return FailAt(token, "value is not a number");
        std::uint64_t raw = 0;
        // Only negative numbers need this check, as ParseInteger has already held the magnitude to
        // 64 bits. The lowest value accepted is -9223372036854775808.
        if (negative && !FitsField(n, true, true, 64, raw))
            return FailAt(token, "value out of range");
        if (!negative)
            raw = n;
        // A number above the signed maximum keeps its bits, so with a 64-bit LPARAM
        // 0xFFFFFFFFFFFFFFFF and -1 give the same value.
        out = static_cast<LPARAM>(raw);
        return true;
    }

    // ["-"] decimal digits or ["-"] "0x" hex digits, without overflow.
    static bool ParseInteger(std::string_view text, bool& negative, std::uint64_t& value)
    {
        negative = !text.empty() && text.front() == '-';
        if (negative)
            text.remove_prefix(1);
        unsigned base = 10;
        // The prefix counts only with something after it: a bare 0x stays in base 10 and fails at
        // the x.
        if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
            base = 16;
            text.remove_prefix(2);
        }
        if (text.empty())
            return false;
        value = 0;
        for (char ch : text) {
            const int digit = HexDigit(ch);
            if (digit < 0 || static_cast<unsigned>(digit) >= base)
                return false;
            // Tested before multiplying, since unsigned overflow would wrap unnoticed. For
            // 18446744073709551615, value is 1844674407370955161 before the last digit, and (max -
            // 5) / 10 is the same, so it passes. A last digit of 6 lowers the limit to
            // 1844674407370955160 and is refused.
            if (value > (std::numeric_limits<std::uint64_t>::max() - digit) / base)
                return false;
            value = value * base + static_cast<unsigned>(digit);
        }
        return true;
    }

    std::string_view m_text;
    SvcScriptError& m_error;
    std::vector<Token> m_tokens;
    size_t m_next = 0;
    size_t m_payloadColumn = 0;
    // Texts of the block's pointer fields, carried after its last field.
    struct PointedText {
        size_t slot;
        std::u16string text;
    };
    std::vector<PointedText> m_pointedTexts;
};

} // namespace

std::string SvcScriptError::Describe() const
{
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + reason;
}

bool SvcScript::ParseLine(std::string_view text, std::optional<SvcScriptLine>& line, SvcScriptError& error)
{
    return LineParser(text, error).Parse(line);
}

bool SvcScript::Parse(std::string_view text, std::vector<SvcScriptLine>& lines, SvcScriptError& error)
{
    // Cleared first and filled only at the end, so after a failure the caller finds lines empty
    // rather than partly filled.
    lines.clear();
    std::vector<SvcScriptLine> parsed;
    size_t lineNumber = 0;
    // The second condition lets an empty script through once, as one blank line. A newline at the
    // very end starts no further line: "a\nb\n" has two.
    while (!text.empty() || lineNumber == 0) {
        ++lineNumber;
        const size_t end = text.find('\n');
        std::string_view one = text.substr(0, end);
        // Without a newline, end is npos and the line above took all the rest. Adding one to npos
        // would wrap to zero and parse the same text again without end.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Lets scripts with CRLF line ends parse; a carriage return left in place would stick to
        // the last word.
        if (!one.empty() && one.back() == '\r')
            one.remove_suffix(1);
        std::optional<SvcScriptLine> line;
        if (!ParseLine(one, line, error)) {
            error.line = lineNumber;
            return false;
        }
        // Blank and comment lines add no record, but they still count in lineNumber.
        if (line)
            parsed.push_back(std::move(*line));
    }
    lines = std::move(parsed);
    return true;
}

} // namespace hvr
