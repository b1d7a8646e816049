/*
 * Converts the registry tree to its text form and back. Parse cuts the text into trimmed lines,
 * and ParseLine picks a key line or a value line by the first character; the key of the latest key
 * line is carried along as the target of the value lines after it. Several of the reading helpers
 * take the remaining text by reference and consume it from the front, and the reason they give for
 * a failure is paired with the line number in Parse. Write walks each root depth first and picks
 * for each value the most readable form that still gives back the same type and bytes.
 */
#include "platform/RegistryText.h"

#include "platform/Registry.h"
#include "platform/Unicode.h"

#include <cstdio>
#include <cstring>

namespace hvr {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kSzPrefix = "sz:";
constexpr std::string_view kDwordPrefix = "dword:";
constexpr std::string_view kBinaryPrefix = "hex:";
// Differs from "hex:" in its fourth character, so the order in which ParseData tests the two does
// not matter.
constexpr std::string_view kTypedPrefix = "hex(";
constexpr char kComment = ';';
constexpr char kDefaultValueName = '@';
constexpr char kQuote = '"';
constexpr char kEscape = '\\';
constexpr char kSeparator = '\\';
constexpr size_t kMaxHexDigits = 8;
constexpr size_t kEscapeDigits = 4;
constexpr size_t kByteDigits = 2;
// High surrogates run from 0xD800 to 0xDBFF and low ones from 0xDC00 to 0xDFFF, so the low start
// is also the end of the high range.
constexpr char16_t kHighSurrogateFirst = 0xD800;
constexpr char16_t kLowSurrogateFirst = 0xDC00;
constexpr char16_t kSurrogateLast = 0xDFFF;
constexpr char16_t kFirstPrintable = 0x20;
constexpr char16_t kDelete = 0x7F;
constexpr char kHexDigits[] = "0123456789ABCDEF";

// ---- reading ----

std::string_view Trim(std::string_view s)
{
    // Only the ends are cut and the result is a view into the caller's text; blanks inside quoted
    // text stay.
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// One to maxDigits hex digits, the whole of text.
bool ReadHex(std::string_view text, size_t maxDigits, DWORD& value)
{
    if (text.empty() || text.size() > maxDigits)
        return false;
    value = 0;
    for (char c : text) {
        const int digit = HexValue(c);
        if (digit < 0)
            return false;
        // Each digit moves the earlier ones up four bits: "2A" gives 2, then 2 * 16 + 10 = 42.
        // Callers pass a maxDigits of at most eight, so no bit is shifted out of the DWORD.
        value = (value << 4) | static_cast<DWORD>(digit);
    }
    return true;
}

bool AppendUtf8Run(std::string_view run, std::u16string& out)
{
    // Converts into a separate string first, so text already gathered in out stays as it was when
    // the run is malformed.
    std::u16string wide;
    if (!Utf8ToUtf16(run, wide))
        return false;
    out += wide;
    return true;
}

// Expects rest just behind the backslash and, on success, leaves it behind the whole escape;
// ReadQuoted works out its next position from what remains.
bool ReadEscape(std::string_view& rest, std::u16string& out, std::string& reason)
{
    if (rest.empty()) {
        reason = "text ends inside an escape";
        return false;
    }
    const char c = rest.front();
    rest.remove_prefix(1);
    switch (c) {
    case '"': out += u'"'; return true;
    case '\\': out += u'\\'; return true;
    case 'n': out += u'\n'; return true;
    case 'r': out += u'\r'; return true;
    case 't': out += u'\t'; return true;
    case 'u': break;
    default: reason = std::string("unknown escape \\") + c; return false;
    }
    DWORD unit = 0;
    if (rest.size() < kEscapeDigits || !ReadHex(rest.substr(0, kEscapeDigits), kEscapeDigits, unit)) {
        reason = "\\u needs four hex digits";
        return false;
    }
    rest.remove_prefix(kEscapeDigits);
    // The unit is stored as it is, without a UTF-8 conversion, so a lone surrogate written as an
    // escape comes back unchanged.
    out += static_cast<char16_t>(unit);
    return true;
}

// rest starts at an opening quote; on success it is left after the closing one.
bool ReadQuoted(std::string_view& rest, std::u16string& out, std::string& reason)
{
    out.clear();
    rest.remove_prefix(1);
    // Start of the bytes not yet converted. Plain text is converted in whole runs between escapes;
    // scanning byte by byte is sound because a quote or backslash byte never occurs inside a
    // multi-byte UTF-8 character.
    size_t runStart = 0;
    for (size_t i = 0; i < rest.size();) {
        const char c = rest[i];
        if (c != kQuote && c != kEscape) {
            ++i;
            continue;
        }
        if (!AppendUtf8Run(rest.substr(runStart, i - runStart), out)) {
            reason = "text is not valid UTF-8";
            return false;
        }
        if (c == kQuote) {
            rest.remove_prefix(i + 1);
            return true;
        }
        std::string_view escape = rest.substr(i + 1);
        if (!ReadEscape(escape, out, reason))
            return false;
        // What is left of escape is the tail of rest, so the difference in size is the index
        // behind the escape. With rest holding a\nb" (five bytes) and the backslash at 1, two
        // bytes remain and i becomes 3.
        i = rest.size() - escape.size();
        runStart = i;
    }
    // Parse has already split the text at line feeds, so quoted text cannot run on into the next
    // line; a line feed in a name or value has to be written as \n.
    reason = "missing closing quote";
    return false;
}

bool FindRoot(std::string_view name, const RegistryRoots& roots, RegistryKey::Ptr& root)
{
    std::u16string wide;
    if (!Utf8ToUtf16(name, wide))
        return false;
    // The root names in the table are upper case, so folding the input is enough to accept
    // hkey_local_machine as well.
    const std::u16string folded = RegistryKey::Fold(wide);
    for (size_t i = 0; i < kRegistryRootCount; ++i) {
        if (folded == kRegistryRootNames[i]) {
            root = roots[i];
            return true;
        }
    }
    return false;
}

// One component of a key path; rest is left at the separator or the end.
bool ReadComponent(std::string_view& rest, std::u16string& name, std::string& reason)
{
    if (!rest.empty() && rest.front() == kQuote) {
        if (!ReadQuoted(rest, name, reason))
            return false;
        if (!rest.empty() && rest.front() != kSeparator) {
            reason = "text after a quoted key name";
            return false;
        }
    } else {
        // Without a further separator find returns npos, which the minimum turns into the end of
        // the text.
        const size_t end = std::min(rest.find(kSeparator), rest.size());
        if (!Utf8ToUtf16(rest.substr(0, end), name)) {
            reason = "key name is not valid UTF-8";
            return false;
        }
        rest.remove_prefix(end);
    }
    if (name.empty()) {
        reason = "empty key name";
        return false;
    }
    // Only a quoted name can get here with a backslash, through an escape; an unquoted one was
    // already cut at the first separator.
    if (name.find(u'\\') != std::u16string::npos) {
        reason = "key name holds a backslash";
        return false;
    }
    return true;
}

bool ParseKeyLine(std::string_view inner, const RegistryRoots& roots, RegistryKey::Ptr& key, std::string& reason)
{
    const size_t rootEnd = std::min(inner.find(kSeparator), inner.size());
    if (!FindRoot(inner.substr(0, rootEnd), roots, key)) {
        reason = "unknown root key";
        return false;
    }
    std::string_view rest = inner.substr(rootEnd);
    // At the top of each turn rest stands at a separator. A trailing one, as in
    // HKEY_LOCAL_MACHINE\A\, leaves nothing for the next component and fails as an empty key name.
    while (!rest.empty()) {
        rest.remove_prefix(1); // the separator
        std::u16string name;
        if (!ReadComponent(rest, name, reason))
            return false;
        bool created = false;
        // Create returns a level that already exists, so parents need no line of their own and a
        // repeated key line adds to the same key.
        key = key->Create(name, created);
        if (!key) {
            reason = "key nested deeper than " + std::to_string(RegistryKey::kMaxDepth) + " levels";
            return false;
        }
    }
    return true;
}

bool ParseHexBytes(std::string_view list, std::vector<BYTE>& data, std::string& reason)
{
    data.clear();
    list = Trim(list);
    // No bytes at all is valid: AppendData writes a value without data as a bare prefix such as
    // "hex:".
    if (list.empty())
        return true;
    while (true) {
        const size_t comma = std::min(list.find(','), list.size());
        DWORD byte = 0;
        const std::string_view item = Trim(list.substr(0, comma));
        // ReadHex alone would accept a single digit, so the size is checked too. After a trailing
        // comma the item is empty and fails here.
        if (item.size() != kByteDigits || !ReadHex(item, kByteDigits, byte)) {
            reason = "malformed hex byte";
            return false;
        }
        data.push_back(static_cast<BYTE>(byte));
        if (comma == list.size())
            return true;
        list.remove_prefix(comma + 1);
    }
}

bool ParseSz(std::string_view rest, std::vector<BYTE>& data, std::string& reason)
{
    if (rest.empty() || rest.front() != kQuote) {
        reason = "sz: needs quoted text";
        return false;
    }
    std::u16string text;
    if (!ReadQuoted(rest, text, reason))
        return false;
    if (!rest.empty()) {
        reason = "text after the closing quote";
        return false;
    }
    // The terminating zero is part of the stored data though not of the text: sz:"AB" becomes
    // three units, six bytes.
    text.push_back(u'\0');
    data.resize(text.size() * sizeof(char16_t));
    std::memcpy(data.data(), text.data(), data.size());
    return true;
}

bool ParseData(std::string_view text, DWORD& type, std::vector<BYTE>& data, std::string& reason)
{
    if (StartsWith(text, kSzPrefix)) {
        type = REG_SZ;
        return ParseSz(text.substr(kSzPrefix.size()), data, reason);
    }
    if (StartsWith(text, kDwordPrefix)) {
        DWORD value = 0;
        if (!ReadHex(text.substr(kDwordPrefix.size()), kMaxHexDigits, value)) {
            reason = "dword: needs one to eight hex digits";
            return false;
        }
        type = REG_DWORD;
        // The bytes are copied in the machine's own order, and AppendData reads them back the same
        // way.
        data.resize(sizeof(value));
        std::memcpy(data.data(), &value, sizeof(value));
        return true;
    }
    if (StartsWith(text, kBinaryPrefix)) {
        type = REG_BINARY;
        return ParseHexBytes(text.substr(kBinaryPrefix.size()), data, reason);
    }
    if (StartsWith(text, kTypedPrefix)) {
        const std::string_view rest = text.substr(kTypedPrefix.size());
        // For hex(7):41,00 the text here is "7):41,00": close is 1, the type is 7 and the bytes
        // start two characters further on. Any byte count is accepted, whatever the type.
        const size_t close = rest.find("):");
        if (close == std::string_view::npos || !ReadHex(rest.substr(0, close), kMaxHexDigits, type)) {
            reason = "hex(T): needs a hex type";
            return false;
        }
        return ParseHexBytes(rest.substr(close + 2), data, reason);
    }
    reason = "unknown data type";
    return false;
}

bool ParseValueLine(std::string_view line, RegistryKey& key, std::string& reason)
{
    std::u16string name;
    std::string_view rest = line;
    // Reading the first character is allowed because ParseLine has already returned for an empty
    // line.
    if (rest.front() == kDefaultValueName) {
        rest.remove_prefix(1);
    } else if (rest.front() == kQuote) {
        if (!ReadQuoted(rest, name, reason))
            return false;
    } else {
        reason = "expected a key line, a quoted value name or @";
        return false;
    }
    // Blanks around the equals sign are not skipped: one before it fails here, one after it fails
    // in ParseData as an unknown type.
    if (rest.empty() || rest.front() != '=') {
        reason = "expected = after the value name";
        return false;
    }
    DWORD type = 0;
    std::vector<BYTE> data;
    if (!ParseData(rest.substr(1), type, data, reason))
        return false;
    // When a name occurs twice under one key, the later line's type and data win and the first
    // spelling stays.
    key.SetValue(name, type, std::move(data));
    return true;
}

bool ParseLine(std::string_view line, const RegistryRoots& roots, RegistryKey::Ptr& current, std::string& reason)
{
    if (line.empty() || line.front() == kComment)
        return true;
    if (line.front() == '[') {
        // This also refuses a lone "[", so the line has at least two characters when both brackets
        // are cut off below. Only the last character counts as the closing bracket, so a key name
        // may itself contain "]".
        if (line.back() != ']') {
            reason = "key line without closing ]";
            return false;
        }
        return ParseKeyLine(line.substr(1, line.size() - 2), roots, current, reason);
    }
    if (!current) {
        reason = "value before any key line";
        return false;
    }
    return ParseValueLine(line, *current, reason);
}

// ---- writing ----

bool IsHighSurrogate(char16_t c) { return c >= kHighSurrogateFirst && c < kLowSurrogateFirst; }
bool IsLowSurrogate(char16_t c) { return c >= kLowSurrogateFirst && c <= kSurrogateLast; }
bool IsControl(char16_t c) { return c < kFirstPrintable || c == kDelete; }

void AppendUnitEscape(std::string& out, char16_t c)
{
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4)
        out.push_back(kHexDigits[(c >> shift) & 0xF]);
}

// True when the unit at i cannot be written as itself (for plain key names).
bool NeedsEscape(std::u16string_view s, size_t i)
{
    const char16_t c = s[i];
    if (IsControl(c) || IsLowSurrogate(c))
        return true;
    // A high surrogate stands as itself only when a low one follows; the size test comes first so
    // that the last unit is not read past.
    return IsHighSurrogate(c) && (i + 1 >= s.size() || !IsLowSurrogate(s[i + 1]));
}

std::string Escape(std::u16string_view s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        const char16_t c = s[i];
        switch (c) {
        case u'"': out += "\\\""; continue;
        case u'\\': out += "\\\\"; continue;
        case u'\n': out += "\\n"; continue;
        case u'\r': out += "\\r"; continue;
        case u'\t': out += "\\t"; continue;
        default: break;
        }
        if (NeedsEscape(s, i)) {
            AppendUnitEscape(out, c);
        } else if (IsHighSurrogate(c)) {
            // Joins the pair into one code point: 0xD83D 0xDE00 gives 0x10000 + 0xF400 + 0x200 =
            // 0x1F600.
            AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(c) - kHighSurrogateFirst) << 10) +
                                (static_cast<char32_t>(s[i + 1]) - kLowSurrogateFirst));
            // Steps over the low half, which NeedsEscape would otherwise report as a lone
            // surrogate on the next turn.
            ++i;
        } else {
            AppendUtf8(out, c);
        }
    }
    return out;
}

std::string Quoted(std::u16string_view s) { return kQuote + Escape(s) + kQuote; }

std::string KeyComponent(std::u16string_view name)
{
    bool quote = name.empty() || name.front() == u'"';
    for (size_t i = 0; i < name.size() && !quote; ++i)
        quote = NeedsEscape(name, i);
    if (quote)
        return Quoted(name);
    std::string plain;
    Utf16ToUtf8(name, plain);
    return plain;
}

void AppendHexBytes(std::string& out, const std::vector<BYTE>& data)
{
    for (size_t i = 0; i < data.size(); ++i) {
        if (i > 0)
            out.push_back(',');
        out.push_back(kHexDigits[data[i] >> 4]);
        out.push_back(kHexDigits[data[i] & 0xF]);
    }
}

bool IsTerminatedText(const RegistryValue& value)
{
    const size_t size = value.data.size();
    return value.type == REG_SZ && size >= sizeof(char16_t) && size % sizeof(char16_t) == 0 &&
           value.data[size - 1] == 0 && value.data[size - 2] == 0;
}

void AppendData(std::string& out, const RegistryValue& value)
{
    // A REG_DWORD of any other size cannot be shown as one number and falls through to the hex(4)
    // form, which keeps its exact bytes.
    if (value.type == REG_DWORD && value.data.size() == sizeof(DWORD)) {
        DWORD number = 0;
        std::memcpy(&number, value.data.data(), sizeof(number));
        char digits[kMaxHexDigits + 1];
        std::snprintf(digits, sizeof(digits), "%08X", static_cast<unsigned>(number));
        out += kDwordPrefix;
        out += digits;
        return;
    }
    if (IsTerminatedText(value)) {
        // Leaves out the final zero that ParseSz puts back; data of just two zero bytes gives
        // sz:"".
        std::u16string text(value.data.size() / sizeof(char16_t) - 1, u'\0');
        std::memcpy(text.data(), value.data.data(), text.size() * sizeof(char16_t));
        out += kSzPrefix;
        out += Quoted(text);
        return;
    }
    if (value.type == REG_BINARY) {
        out += kBinaryPrefix;
    } else {
        char type[kMaxHexDigits + 1];
        std::snprintf(type, sizeof(type), "%X", static_cast<unsigned>(value.type));
        out += kTypedPrefix;
        out += type;
        out += "):";
    }
    AppendHexBytes(out, value.data);
}

void WriteKey(std::string& out, const std::string& path, const RegistryKey& key, bool isRoot)
{
    // A root without values needs no line because Parse makes all the roots itself; any other key
    // is listed even when empty, or it would be lost.
    if (!isRoot || !key.Values().empty()) {
        out += '[' + path + "]\n";
        for (const auto& [folded, value] : key.Values()) {
            out += value.name.empty() ? std::string(1, kDefaultValueName) : Quoted(value.name);
            out += '=';
            AppendData(out, value);
            out += '\n';
        }
        out += '\n';
    }
    // Sub-keys follow only after all values of this key, because a value line belongs to the
    // nearest key line above it.
    for (const auto& [folded, sub] : key.SubKeys()) {
        if (sub)
            WriteKey(out, path + kSeparator + KeyComponent(sub->Name()), *sub, false);
    }
}

} // namespace

bool RegistryText::Parse(std::string_view text, RegistryRoots& roots, Error& error)
{
    roots = MakeEmptyRegistryRoots();
    if (StartsWith(text, kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());
    RegistryKey::Ptr current;
    size_t lineNumber = 0;
    while (!text.empty()) {
        // Blank and comment lines count too, so the reported number matches the line in the file.
        ++lineNumber;
        const size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = Trim(text.substr(0, end));
        // The last line may lack a line feed; end + 1 would then lie past the text, and a view
        // must not be cut by more than its size.
        text.remove_prefix(std::min(end + 1, text.size()));
        std::string reason;
        if (!ParseLine(line, roots, current, reason)) {
            // Parsing stops at the first bad line, and roots then still holds whatever the lines
            // before it built.
            error.line = lineNumber;
            error.reason = reason;
            return false;
        }
    }
    return true;
}

std::string RegistryText::Write(const RegistryRoots& roots)
{
    std::string out;
    for (size_t i = 0; i < kRegistryRootCount; ++i) {
        if (!roots[i])
            continue;
        std::string rootName;
        Utf16ToUtf8(kRegistryRootNames[i], rootName);
        WriteKey(out, rootName, *roots[i], true);
    }
    return out;
}

} // namespace hvr
