/*
 * Turns scenario text into commands, or into a list of malformed lines with reasons. Load reads
 * the file and hands it to Parse, which cuts it at line feeds and gives each line to ParseLine.
 * There the line is split into tokens and the first one picks the verb; lines for the services go
 * whole to SvcScript, the others to a LineParser that fills the command from the tokens by
 * position. No line depends on an earlier one, so parsing goes on after an error, but commands are
 * handed over only when there was none.
 */
#include "pagehost/program/Scenario.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

namespace hvr::hostprog {

namespace {

constexpr char kComment = '#';
constexpr char kQuote = '"';
constexpr char kEscape = '\\';
// The range of a signed 16-bit number, which is what a mouse message holds for each coordinate.
constexpr long long kPenMin = -32768;
constexpr long long kPenMax = 32767;
// The largest 32-bit unsigned value. Numbers are held as long long so that ids up to this limit
// and negative rows or positions pass through the same functions.
constexpr long long kUintMax = 0xFFFFFFFFLL;
constexpr long long kIntMin = std::numeric_limits<int>::min();
constexpr long long kIntMax = std::numeric_limits<int>::max();

// One word of a line. The text of a quoted token has its escapes resolved and may be empty; an
// unquoted token has at least one character. The quoted flag keeps a keyword such as absent apart
// from the text "absent".
struct Token {
    std::string text;
    bool quoted = false;
};

// A carriage return counts as a blank wherever it stands. A line feed is not listed because Parse
// has already split the text at it.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

// False for a character that has no escape, which ReadQuoted reports as an error instead of
// keeping the backslash.
bool Unescape(char c, char& out)
{
    switch (c) {
    case '"': out = '"'; return true;
    case '\\': out = '\\'; return true;
    case 'n': out = '\n'; return true;
    case 'r': out = '\r'; return true;
    case 't': out = '\t'; return true;
    default: return false;
    }
}

// Reads a quoted text starting at text[pos] == '"'; pos ends after the
// closing quote.
bool ReadQuoted(std::string_view text, size_t& pos, std::string& out, std::string& reason)
{
    // Starts behind the opening quote. An escaped quote does not end the text: "a\"b" gives the
    // three characters a"b.
    for (++pos; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (c == kQuote) {
            ++pos;
            return true;
        }
        if (c != kEscape) {
            out += c;
            continue;
        }
        // A backslash at the very end has nothing to escape, so it is reported as a missing
        // closing quote.
        if (++pos >= text.size())
            break;
        char escaped = 0;
        if (!Unescape(text[pos], escaped)) {
            reason = std::string("unknown escape \\") + text[pos] + " in quoted text";
            return false;
        }
        out += escaped;
    }
    reason = "quoted text without its closing quote";
    return false;
}

// Splits a line into words and quoted texts. A blank or comment line succeeds with no tokens;
// after a failure the tokens read so far may remain and are not to be used.
bool Tokenize(std::string_view text, std::vector<Token>& tokens, std::string& reason)
{
    size_t pos = 0;
    while (pos < text.size()) {
        const char c = text[pos];
        if (IsBlank(c)) {
            ++pos;
            continue;
        }
        // A comment needs no blank before it, since an unquoted word stops at "#" as well: "press
        // 5#ok" gives the words press and 5.
        if (c == kComment)
            return true;
        Token token;
        if (c == kQuote) {
            token.quoted = true;
            if (!ReadQuoted(text, pos, token.text, reason))
                return false;
            // Refuses "a"b and "a""b", where a missing blank or escape would otherwise split one
            // intended text into two words without notice.
            if (pos < text.size() && !IsBlank(text[pos]) && text[pos] != kComment) {
                reason = "a quoted text must stand apart from the next word";
                return false;
            }
        } else {
            while (pos < text.size() && !IsBlank(text[pos]) && text[pos] != kComment && text[pos] != kQuote)
                token.text += text[pos++];
        }
        tokens.push_back(std::move(token));
    }
    return true;
}

// A decimal or "0x" hexadecimal number within [low, high].
bool ParseNumber(const Token& token, long long low, long long high, long long& value)
{
    // A number in quotes is a text, so "5" in quotes is refused wherever a number is wanted.
    if (token.quoted || token.text.empty())
        return false;
    std::string_view text = token.text;
    bool negative = false;
    if (text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    int base = 10;
    // At least one digit must follow the prefix. A bare "0x" stays decimal and fails below, where
    // reading stops at the x. The sign has been taken off before, so "-0x10" gives -16.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty())
        return false;
    unsigned long long magnitude = 0;
    // The whole word must be used up, so "12ab" fails. An unsigned from_chars takes no sign, so
    // "+5" and "--5" fail too. The limit on the magnitude keeps the conversion to long long exact,
    // also when negated.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    if (error != std::errc() || end != text.data() + text.size() || magnitude > static_cast<unsigned long long>(kUintMax))
        return false;
    value = negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
    return value >= low && value <= high;
}

// Without slashes or a leading dot, the name can be neither a path with folders nor "..", so it
// stays one plain file name.
bool IsSnapshotName(const std::string& name)
{
    if (name.empty() || name.front() == '.')
        return false;
    for (char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || c == '.';
        if (!plain)
            return false;
    }
    return true;
}

// Parses the words after the verb.
class LineParser {
public:
    // Keeps references only, so the tokens, command and reason must outlive the parser. The
    // command's verb must be set already, since Parse chooses by it.
    LineParser(const std::vector<Token>& tokens, ScenarioCommand& command, std::string& reason)
        : m_tokens(tokens), m_command(command), m_reason(reason)
    {
    }

    bool Parse();

private:
    bool Count(size_t low, size_t high);
    bool Number(size_t index, long long low, long long high, const char* what, long long& value);
    bool Id(size_t index, const char* what, UINT& id);
    bool Quoted(size_t index, const char* what, std::string& text);
    bool Path(size_t index, std::string& path);
    bool ParseExpect();
    bool ParseExpectOnControl();
    bool ParseExpectFile();
    bool ParseExpectHost();
    bool ParsePut();
    bool ParseHost();
    // Returns false so that a caller can set the reason and leave in one statement.
    bool Fail(std::string reason)
    {
        m_reason = std::move(reason);
        return false;
    }

    const std::vector<Token>& m_tokens;
    ScenarioCommand& m_command;
    std::string& m_reason;
};

struct VerbName {
    const char* name;
    ScenarioVerb verb;
};

// Four words share the verb Service. They need no telling apart here, because SvcScript gets the
// whole line and reads the word itself.
constexpr VerbName kVerbs[] = {
    {"show", ScenarioVerb::Show},         {"sub", ScenarioVerb::Sub},         {"press", ScenarioVerb::Press},
    {"hold", ScenarioVerb::Hold},         {"release", ScenarioVerb::Release}, {"click", ScenarioVerb::Click},
    {"pick", ScenarioVerb::Pick},         {"slide", ScenarioVerb::Slide},     {"pendown", ScenarioVerb::PenDown},
    {"penup", ScenarioVerb::PenUp},       {"penmove", ScenarioVerb::PenMove}, {"answer", ScenarioVerb::Service},
    {"queue", ScenarioVerb::Service},     {"data", ScenarioVerb::Service},    {"event", ScenarioVerb::Service},
    {"wait", ScenarioVerb::Wait},         {"snapshot", ScenarioVerb::Snapshot}, {"expect", ScenarioVerb::Expect},
    {"put", ScenarioVerb::Put},           {"host", ScenarioVerb::Host},
};

constexpr const char* kUtf8Bom = "\xEF\xBB\xBF";

struct ExpectName {
    const char* name;
    ExpectKind kind;
    bool takesNumber;
};

// takesNumber counts only for the kinds that the switch in ParseExpectOnControl leaves to its
// default: check, pos and rows take one number, while shown, hidden, enabled, disabled and absent
// take nothing. Row, rect and colour have cases of their own.
constexpr ExpectName kExpects[] = {
    {"text", ExpectKind::Text, false},       {"shown", ExpectKind::Shown, false},
    {"hidden", ExpectKind::Hidden, false},   {"enabled", ExpectKind::Enabled, false},
    {"disabled", ExpectKind::Disabled, false}, {"check", ExpectKind::Check, true},
    {"pos", ExpectKind::Pos, true},          {"rows", ExpectKind::Rows, true},
    {"row", ExpectKind::Row, true},          {"absent", ExpectKind::Absent, false},
    {"rect", ExpectKind::Rect, true},        {"image", ExpectKind::Image, false},
    {"colour", ExpectKind::Colour, true},
};

struct HostSettingName {
    const char* name;
    HostSetting setting;
};

constexpr HostSettingName kHostSettings[] = {
    {"languages", HostSetting::Languages},
    {"language", HostSetting::Language},
    {"navipath", HostSetting::NaviPath},
    {"gps", HostSetting::Gps},
};

struct HostExpectName {
    const char* name;
    ExpectKind kind;
};

constexpr HostExpectName kHostExpects[] = {
    {"language", ExpectKind::HostLanguage},
    {"languages", ExpectKind::HostLanguages},
    {"navipath", ExpectKind::HostNaviPath},
};

// The limits include the command word, so Count(2, 3) means one or two words after it. It has to
// come before a token at a later index is read, and the && chains rely on that order. When there
// are too many words, the first surplus one is named: "click 5 6" complains about 6.
bool LineParser::Count(size_t low, size_t high)
{
    const size_t count = m_tokens.size();
    if (count < low)
        return Fail("'" + m_tokens[0].text + "' needs more words");
    if (count > high)
        return Fail("unexpected word '" + m_tokens[high].text + "'");
    return true;
}

// The index must exist already. A number that is well formed but out of range has been written to
// `value` when this fails; that does no harm because ParseLine then drops the whole command.
bool LineParser::Number(size_t index, long long low, long long high, const char* what, long long& value)
{
    if (ParseNumber(m_tokens[index], low, high, value))
        return true;
    return Fail(std::string("bad number '") + m_tokens[index].text + "' for " + what + " (" + std::to_string(low) +
                " to " + std::to_string(high) + ")");
}

// Reads into a long long first; the range check makes the conversion to UINT lossless.
bool LineParser::Id(size_t index, const char* what, UINT& id)
{
    long long value = 0;
    if (!Number(index, 0, kUintMax, what, value))
        return false;
    id = static_cast<UINT>(value);
    return true;
}

// Insisting on quotes lets a text hold blanks and "#", and lets an empty text be given as "".
bool LineParser::Quoted(size_t index, const char* what, std::string& text)
{
    if (!m_tokens[index].quoted)
        return Fail(std::string(what) + " must be in double quotes");
    text = m_tokens[index].text;
    return true;
}

// The path may stand with or without quotes. Without them a backslash is an ordinary character, so
// \HVRFlash\a.ini is written as it is; within quotes each backslash must be doubled. Only a quoted
// path can be empty.
bool LineParser::Path(size_t index, std::string& path)
{
    path = m_tokens[index].text;
    if (path.empty())
        return Fail("the file's path is empty");
    return true;
}

bool LineParser::ParsePut()
{
    if (!Count(3, 4) || !Path(1, m_command.path))
        return false;
    size_t textIndex = 2;
    if (m_tokens.size() == 4) {
        // The word must be unquoted: with four words, the third can only be the keyword, and a
        // quoted "utf16" is reported as unexpected.
        if (m_tokens[2].quoted || m_tokens[2].text != "utf16")
            return Fail("unexpected word '" + m_tokens[2].text + "' (put PATH [utf16] \"TEXT\")");
        m_command.utf16 = true;
        textIndex = 3;
    }
    return Quoted(textIndex, "the file's text", m_command.text);
}

bool LineParser::ParseHost()
{
    // Ensures that the setting and a first value exist before the tokens are read. The exact count
    // is checked by setting, since languages takes any number of names.
    if (m_tokens.size() < 3)
        return Fail("'host' needs what to set (languages, language, navipath, gps) and its value");
    const HostSettingName* found = nullptr;
    for (const HostSettingName& entry : kHostSettings)
        if (!m_tokens[1].quoted && m_tokens[1].text == entry.name)
            found = &entry;
    if (!found)
        return Fail("unknown host setting '" + m_tokens[1].text + "' (languages, language, navipath, gps)");
    m_command.setting = found->setting;
    switch (found->setting) {
    case HostSetting::Languages:
        // Every word from the third on is a name, kept in the order written: host languages "A"
        // "B" gives texts A, B.
        for (size_t index = 2; index < m_tokens.size(); ++index) {
            std::string name;
            if (!Quoted(index, "a language name", name))
                return false;
            m_command.texts.push_back(name);
        }
        return true;
    case HostSetting::Language:
    case HostSetting::NaviPath:
        return Count(3, 3) && Quoted(2, "the value", m_command.text);
    case HostSetting::Gps:
        return Count(3, 3) && Number(2, kIntMin, kIntMax, "the GPS state", m_command.number);
    }
    return true;
}

// Fills the fields that the verb uses and leaves the others at their defaults. In each case the
// word count is checked before the words, so a short line is reported as such and no missing token
// is read.
bool LineParser::Parse()
{
    switch (m_command.verb) {
    case ScenarioVerb::Show:
        if (!Count(2, 3) || !Id(1, "the page id", m_command.id))
            return false;
        // Kept apart from the number because 0 is a valid sub page: "show 3 0" and "show 3" both
        // leave 0 in `number`.
        m_command.hasSubPage = m_tokens.size() == 3;
        return !m_command.hasSubPage || Number(2, 0, kUintMax, "the sub page", m_command.number);
    case ScenarioVerb::Sub:
        return Count(2, 2) && Number(1, 0, kUintMax, "the sub page", m_command.number);
    case ScenarioVerb::Press:
    case ScenarioVerb::Hold:
    case ScenarioVerb::Release:
    case ScenarioVerb::Click:
        return Count(2, 2) && Id(1, "the control id", m_command.id);
    case ScenarioVerb::Pick:
        return Count(3, 3) && Id(1, "the list id", m_command.id) &&
               Number(2, kIntMin, kIntMax, "the row", m_command.number);
    case ScenarioVerb::Slide:
        return Count(3, 3) && Id(1, "the slider id", m_command.id) &&
               Number(2, kIntMin, kIntMax, "the position", m_command.number);
    case ScenarioVerb::PenDown:
    case ScenarioVerb::PenUp:
    case ScenarioVerb::PenMove:
        return Count(3, 3) && Number(1, kPenMin, kPenMax, "X", m_command.number) &&
               Number(2, kPenMin, kPenMax, "Y", m_command.second);
    case ScenarioVerb::Wait:
        return Count(2, 2) && Number(1, 0, kUintMax, "the milliseconds", m_command.number);
    case ScenarioVerb::Snapshot:
        if (!Count(2, 2))
            return false;
        // The name is a bare word; in quotes it is refused even when its characters are allowed.
        if (m_tokens[1].quoted || !IsSnapshotName(m_tokens[1].text))
            return Fail("bad snapshot name '" + m_tokens[1].text +
                        "' (letters, digits, '-', '_' and '.', not starting with '.')");
        m_command.text = m_tokens[1].text;
        return true;
    case ScenarioVerb::Expect:
        return ParseExpect();
    case ScenarioVerb::Put:
        return ParsePut();
    case ScenarioVerb::Host:
        return ParseHost();
    // ParseLine sends these lines to SvcScript and makes no LineParser for them.
    case ScenarioVerb::Service:
        break;
    }
    return true;
}

// The second word decides the form: a keyword leads to its own rule, and everything else is taken
// as a control id. A misspelt keyword is therefore reported as a bad number for the control id.
bool LineParser::ParseExpect()
{
    if (m_tokens.size() < 3)
        return Fail("'expect' needs a control id (or call, no, host, title, file) and what to expect");
    // A quoted word is replaced by an empty one, so it matches no keyword. The reference keeps the
    // temporary string alive to the end of the function.
    const std::string& first = m_tokens[1].quoted ? std::string() : m_tokens[1].text;
    if (first == "call") {
        m_command.expect = ExpectKind::Call;
        return Count(3, 3) && Quoted(2, "the expected call", m_command.text);
    }
    if (first == "title") {
        m_command.expect = ExpectKind::Title;
        return Count(3, 3) && Quoted(2, "the expected title", m_command.text);
    }
    if (first == "no") {
        const std::string& what = m_tokens[2].quoted ? std::string() : m_tokens[2].text;
        if (what != "call" && what != "host")
            return Fail("'expect no' needs 'call' or 'host' and the call in double quotes");
        // The call text is the fourth word here, not the third, since "no" comes before the kind
        // of call.
        m_command.expect = what == "call" ? ExpectKind::NoCall : ExpectKind::NoHostCall;
        return Count(4, 4) && Quoted(3, "the call", m_command.text);
    }
    if (first == "host")
        return ParseExpectHost();
    if (first == "file")
        return ParseExpectFile();
    return ParseExpectOnControl();
}

bool LineParser::ParseExpectHost()
{
    // The quotes decide: expect host "language" waits for a call of that text, while expect host
    // language "English" compares the setting.
    if (m_tokens[2].quoted) {
        m_command.expect = ExpectKind::HostCall;
        return Count(3, 3) && Quoted(2, "the expected host call", m_command.text);
    }
    for (const HostExpectName& entry : kHostExpects) {
        if (m_tokens[2].text == entry.name) {
            m_command.expect = entry.kind;
            return Count(4, 4) && Quoted(3, "the expected value", m_command.text);
        }
    }
    return Fail("unknown host expectation '" + m_tokens[2].text +
                "' (a call in double quotes, language, languages, navipath)");
}

bool LineParser::ParseExpectFile()
{
    // Count also guards the reads below: tokens 2 and 3 exist from here on, and token 4 is read
    // only when there are five.
    if (!Count(4, 5) || !Path(2, m_command.path))
        return false;
    // With four words, the quotes separate a file whose text is "absent" from the keyword absent,
    // which says that there is no file.
    if (m_tokens.size() == 4 && m_tokens[3].quoted) {
        m_command.expect = ExpectKind::File;
        return Quoted(3, "the expected text", m_command.text);
    }
    if (m_tokens.size() == 4 && m_tokens[3].text == "absent") {
        m_command.expect = ExpectKind::FileAbsent;
        return true;
    }
    if (m_tokens.size() == 5 && !m_tokens[3].quoted && m_tokens[3].text == "contains") {
        m_command.expect = ExpectKind::FileContains;
        return Quoted(4, "the expected text", m_command.text);
    }
    return Fail("'expect file PATH' needs \"TEXT\", contains \"TEXT\" or absent");
}

bool LineParser::ParseExpectOnControl()
{
    // ParseExpect has checked that there are at least three words, so the id and the kind can be
    // read without a count.
    if (!Id(1, "the control id", m_command.id))
        return false;
    const std::string& what = m_tokens[2].text;
    const ExpectName* found = nullptr;
    for (const ExpectName& entry : kExpects)
        if (!m_tokens[2].quoted && what == entry.name)
            found = &entry;
    if (!found)
        return Fail("unknown expectation '" + what +
                    "' (text, shown, hidden, absent, enabled, disabled, check, pos, rows, row, rect, image, "
                    "colour; or expect call, no, host, title, file)");
    m_command.expect = found->kind;
    switch (found->kind) {
    case ExpectKind::Text:
        return Count(4, 4) && Quoted(3, "the expected text", m_command.text);
    // The row goes to `second`: expect 12 row 0 "A | B" sets second to 0 and text to A | B, while
    // `number` stays unused.
    case ExpectKind::Row:
        return Count(5, 5) && Number(3, 0, kIntMax, "the row", m_command.second) &&
               Quoted(4, "the expected row text", m_command.text);
    case ExpectKind::Rect:
        if (!Count(7, 7))
            return false;
        // The four edges are appended in the order written, left, top, right, bottom: "expect 12
        // rect 0 -5 480 272" gives numbers 0, -5, 480, 272.
        for (size_t index = 3; index < 7; ++index) {
            long long value = 0;
            if (!Number(index, kIntMin, kIntMax, "the rectangle", value))
                return false;
            m_command.numbers.push_back(value);
        }
        return true;
    case ExpectKind::Image:
        // Without an image number `second` keeps its default 0, which means the first image. Any
        // count other than four or five words fails in the Count below.
        if (m_tokens.size() == 4)
            return Quoted(3, "the expected image name", m_command.text);
        return Count(5, 5) && Number(3, 0, kIntMax, "the image", m_command.second) &&
               Quoted(4, "the expected image name", m_command.text);
    // The index goes to `second` and the colour to `number`. The colour may use all 32 bits, so
    // its limit is that of an id and not of an int: 0xFF8000 is stored as 16744448.
    case ExpectKind::Colour:
        return Count(5, 5) && Number(3, 0, kIntMax, "the colour", m_command.second) &&
               Number(4, 0, kUintMax, "the expected colour", m_command.number);
    default:
        break;
    }
    // Reached by the kinds without a case above; what is left to check is whether one number or
    // nothing follows.
    if (!found->takesNumber)
        return Count(3, 3);
    return Count(4, 4) && Number(3, kIntMin, kIntMax, "the expected value", m_command.number);
}

} // namespace

// The command is set only at the very end, so it is empty after a failure. True with an empty
// command is not an error: the line had nothing to run.
bool Scenario::ParseLine(std::string_view text, size_t lineNumber, std::optional<ScenarioCommand>& command,
                         std::string& reason)
{
    command.reset();
    // Removed before the line is kept as `source`, because DescribeExpect trims only spaces and
    // tabs.
    if (!text.empty() && text.back() == '\r')
        text.remove_suffix(1);
    std::vector<Token> tokens;
    if (!Tokenize(text, tokens, reason))
        return false;
    if (tokens.empty())
        return true;
    if (tokens[0].quoted) {
        reason = "a line must start with a command";
        return false;
    }
    const VerbName* verb = nullptr;
    for (const VerbName& entry : kVerbs)
        if (tokens[0].text == entry.name)
            verb = &entry;
    if (!verb) {
        reason = "unknown command '" + tokens[0].text + "'";
        return false;
    }
    ScenarioCommand parsed;
    parsed.line = lineNumber;
    parsed.verb = verb->verb;
    // Kept with its comment and blanks; DescribeExpect takes them off when a message needs the
    // line.
    parsed.source = std::string(text);
    if (parsed.verb == ScenarioVerb::Service) {
        std::optional<SvcScriptLine> line;
        SvcScriptError error;
        // SvcScript reads the raw text, not the tokens, though the line has had to pass Tokenize
        // first. A result without a line counts as a failure too, since it is dereferenced below.
        if (!SvcScript::ParseLine(text, line, error) || !line) {
            reason = "service line, column " + std::to_string(error.column) + ": " + error.reason;
            return false;
        }
        parsed.service = std::move(*line);
    } else if (!LineParser(tokens, parsed, reason).Parse()) {
        return false;
    }
    command = std::move(parsed);
    return true;
}

// Collects into a list of its own and moves it to `commands` only when no line failed, so a caller
// never gets part of a scenario.
bool Scenario::Parse(std::string_view text, std::vector<ScenarioCommand>& commands, std::vector<ScenarioError>& errors)
{
    commands.clear();
    errors.clear();
    if (text.substr(0, 3) == kUtf8Bom)
        text.remove_prefix(3);
    std::vector<ScenarioCommand> parsed;
    size_t lineNumber = 0;
    size_t start = 0;
    // The "<=" lets the empty piece after a final line feed count as a last, blank line, and an
    // empty text as one blank line; neither gives a command. For "a\nb" the starts are 0 and 2,
    // and the second search finds no line feed and ends the loop.
    while (start <= text.size()) {
        const size_t end = text.find('\n', start);
        const std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        ++lineNumber;
        std::optional<ScenarioCommand> command;
        std::string reason;
        if (!ParseLine(line, lineNumber, command, reason)) {
            errors.push_back(ScenarioError{lineNumber, reason});
            // Stops at the limit, so the lines after that error are not looked at.
            if (errors.size() >= kMaxReportedErrors)
                break;
        } else if (command) {
            parsed.push_back(std::move(*command));
        }
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    if (!errors.empty())
        return false;
    commands = std::move(parsed);
    return true;
}

bool Scenario::Parse(std::string_view text, std::vector<ScenarioCommand>& commands, ScenarioError& error)
{
    std::vector<ScenarioError> errors;
    if (Parse(text, commands, errors))
        return true;
    // There is a first error, since the other overload returns false only when its list is not
    // empty.
    error = errors.front();
    return false;
}

bool Scenario::Load(const std::string& linuxPath, std::vector<ScenarioCommand>& commands,
                    std::vector<ScenarioError>& errors)
{
    commands.clear();
    errors.clear();
    std::error_code ignored;
    // Tested before opening, because on Linux a folder can be opened for reading and fails only
    // when it is read, which would give a less clear reason.
    if (std::filesystem::is_directory(linuxPath, ignored)) {
        errors.push_back(ScenarioError{0, "cannot read the scenario file: it is a folder"});
        return false;
    }
    errno = 0;
    std::ifstream file(linuxPath, std::ios::binary);
    if (!file) {
        // Copied at once, since building the message could change errno.
        const int cause = errno;
        errors.push_back(ScenarioError{0, std::string("cannot read the scenario file: ") +
                                              (cause ? std::strerror(cause) : "unknown reason")});
        return false;
    }
    std::ostringstream content;
    content << file.rdbuf();
    if (file.bad()) {
        errors.push_back(ScenarioError{0, "cannot read the scenario file: " + std::string(std::strerror(EIO))});
        return false;
    }
    return Parse(content.str(), commands, errors);
}

bool Scenario::Load(const std::string& linuxPath, std::vector<ScenarioCommand>& commands, ScenarioError& error)
{
    std::vector<ScenarioError> errors;
    if (Load(linuxPath, commands, errors))
        return true;
    // Each way in which the other overload fails adds an error, so the list has a front.
    error = errors.front();
    return false;
}

std::string Scenario::DescribeExpect(const ScenarioCommand& command)
{
    // The expect line as written, without its comment and blanks around it.
    std::string text = command.source;
    const size_t first = text.find_first_not_of(" \t");
    if (first != std::string::npos)
        text.erase(0, first);
    // Follows quotes and escapes as the tokenizer does, so that only a "#" outside quotes cuts the
    // line: expect 5 text "a#b" # note becomes expect 5 text "a#b".
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        // Skips the escaped character as well, or the quote in \" would seem to end the text and a
        // later "#" inside it would cut the line.
        if (text[i] == '\\' && quoted) {
            ++i;
            continue;
        }
        if (text[i] == '"')
            quoted = !quoted;
        if (text[i] == '#' && !quoted) {
            text.erase(i);
            break;
        }
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.pop_back();
    return text;
}

} // namespace hvr::hostprog
