#include "pagehost/program/Scenario.h"

#include <charconv>
#include <fstream>
#include <limits>
#include <sstream>

namespace hvr::hostprog {

namespace {

constexpr char kComment = '#';
constexpr char kQuote = '"';
constexpr char kEscape = '\\';
constexpr long long kPenMin = -32768;
constexpr long long kPenMax = 32767;
constexpr long long kUintMax = 0xFFFFFFFFLL;
constexpr long long kIntMin = std::numeric_limits<int>::min();
constexpr long long kIntMax = std::numeric_limits<int>::max();

struct Token {
    std::string text;
    bool quoted = false;
};

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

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

bool Tokenize(std::string_view text, std::vector<Token>& tokens, std::string& reason)
{
    size_t pos = 0;
    while (pos < text.size()) {
        const char c = text[pos];
        if (IsBlank(c)) {
            ++pos;
            continue;
        }
        if (c == kComment)
            return true;
        Token token;
        if (c == kQuote) {
            token.quoted = true;
            if (!ReadQuoted(text, pos, token.text, reason))
                return false;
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
    if (token.quoted || token.text.empty())
        return false;
    std::string_view text = token.text;
    bool negative = false;
    if (text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty())
        return false;
    unsigned long long magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    if (error != std::errc() || end != text.data() + text.size() || magnitude > static_cast<unsigned long long>(kUintMax))
        return false;
    value = negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
    return value >= low && value <= high;
}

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
    bool ParseExpect();
    bool ParseExpectOnControl();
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

constexpr VerbName kVerbs[] = {
    {"show", ScenarioVerb::Show},         {"sub", ScenarioVerb::Sub},         {"press", ScenarioVerb::Press},
    {"hold", ScenarioVerb::Hold},         {"release", ScenarioVerb::Release}, {"click", ScenarioVerb::Click},
    {"pick", ScenarioVerb::Pick},         {"slide", ScenarioVerb::Slide},     {"pendown", ScenarioVerb::PenDown},
    {"penup", ScenarioVerb::PenUp},       {"penmove", ScenarioVerb::PenMove}, {"answer", ScenarioVerb::Service},
    {"queue", ScenarioVerb::Service},     {"data", ScenarioVerb::Service},    {"event", ScenarioVerb::Service},
    {"wait", ScenarioVerb::Wait},         {"snapshot", ScenarioVerb::Snapshot}, {"expect", ScenarioVerb::Expect},
};

struct ExpectName {
    const char* name;
    ExpectKind kind;
    bool takesNumber;
};

constexpr ExpectName kExpects[] = {
    {"text", ExpectKind::Text, false},       {"shown", ExpectKind::Shown, false},
    {"hidden", ExpectKind::Hidden, false},   {"enabled", ExpectKind::Enabled, false},
    {"disabled", ExpectKind::Disabled, false}, {"check", ExpectKind::Check, true},
    {"pos", ExpectKind::Pos, true},          {"rows", ExpectKind::Rows, true},
    {"row", ExpectKind::Row, true},
};

bool LineParser::Count(size_t low, size_t high)
{
    const size_t count = m_tokens.size();
    if (count < low)
        return Fail("'" + m_tokens[0].text + "' needs more words");
    if (count > high)
        return Fail("unexpected word '" + m_tokens[high].text + "'");
    return true;
}

bool LineParser::Number(size_t index, long long low, long long high, const char* what, long long& value)
{
    if (ParseNumber(m_tokens[index], low, high, value))
        return true;
    return Fail(std::string("bad number '") + m_tokens[index].text + "' for " + what + " (" + std::to_string(low) +
                " to " + std::to_string(high) + ")");
}

bool LineParser::Id(size_t index, const char* what, UINT& id)
{
    long long value = 0;
    if (!Number(index, 0, kUintMax, what, value))
        return false;
    id = static_cast<UINT>(value);
    return true;
}

bool LineParser::Quoted(size_t index, const char* what, std::string& text)
{
    if (!m_tokens[index].quoted)
        return Fail(std::string(what) + " must be in double quotes");
    text = m_tokens[index].text;
    return true;
}

bool LineParser::Parse()
{
    switch (m_command.verb) {
    case ScenarioVerb::Show:
        if (!Count(2, 3) || !Id(1, "the page id", m_command.id))
            return false;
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
        if (m_tokens[1].quoted || !IsSnapshotName(m_tokens[1].text))
            return Fail("bad snapshot name '" + m_tokens[1].text +
                        "' (letters, digits, '-', '_' and '.', not starting with '.')");
        m_command.text = m_tokens[1].text;
        return true;
    case ScenarioVerb::Expect:
        return ParseExpect();
    case ScenarioVerb::Service:
        break;
    }
    return true;
}

bool LineParser::ParseExpect()
{
    if (m_tokens.size() < 3)
        return Fail("'expect' needs a control id (or 'call') and what to expect");
    if (!m_tokens[1].quoted && m_tokens[1].text == "call") {
        m_command.expect = ExpectKind::Call;
        return Count(3, 3) && Quoted(2, "the expected call", m_command.text);
    }
    return ParseExpectOnControl();
}

bool LineParser::ParseExpectOnControl()
{
    if (!Id(1, "the control id", m_command.id))
        return false;
    const std::string& what = m_tokens[2].text;
    const ExpectName* found = nullptr;
    for (const ExpectName& entry : kExpects)
        if (!m_tokens[2].quoted && what == entry.name)
            found = &entry;
    if (!found)
        return Fail("unknown expectation '" + what +
                    "' (text, shown, hidden, enabled, disabled, check, pos, rows, row, or 'expect call')");
    m_command.expect = found->kind;
    switch (found->kind) {
    case ExpectKind::Text:
        return Count(4, 4) && Quoted(3, "the expected text", m_command.text);
    case ExpectKind::Row:
        return Count(5, 5) && Number(3, 0, kIntMax, "the row", m_command.second) &&
               Quoted(4, "the expected row text", m_command.text);
    default:
        break;
    }
    if (!found->takesNumber)
        return Count(3, 3);
    return Count(4, 4) && Number(3, kIntMin, kIntMax, "the expected value", m_command.number);
}

} // namespace

bool Scenario::ParseLine(std::string_view text, size_t lineNumber, std::optional<ScenarioCommand>& command,
                         std::string& reason)
{
    command.reset();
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
    parsed.source = std::string(text);
    if (parsed.verb == ScenarioVerb::Service) {
        std::optional<SvcScriptLine> line;
        SvcScriptError error;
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

bool Scenario::Parse(std::string_view text, std::vector<ScenarioCommand>& commands, ScenarioError& error)
{
    commands.clear();
    std::vector<ScenarioCommand> parsed;
    size_t lineNumber = 0;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = text.find('\n', start);
        const std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        ++lineNumber;
        std::optional<ScenarioCommand> command;
        std::string reason;
        if (!ParseLine(line, lineNumber, command, reason)) {
            error.line = lineNumber;
            error.reason = reason;
            return false;
        }
        if (command)
            parsed.push_back(std::move(*command));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    commands = std::move(parsed);
    return true;
}

bool Scenario::Load(const std::string& linuxPath, std::vector<ScenarioCommand>& commands, ScenarioError& error)
{
    commands.clear();
    std::ifstream file(linuxPath, std::ios::binary);
    if (!file) {
        error.line = 0;
        error.reason = "cannot read the scenario file";
        return false;
    }
    std::ostringstream content;
    content << file.rdbuf();
    return Parse(content.str(), commands, error);
}

std::string Scenario::DescribeExpect(const ScenarioCommand& command)
{
    // The expect line as written, without its comment and blanks around it.
    std::string text = command.source;
    const size_t first = text.find_first_not_of(" \t");
    if (first != std::string::npos)
        text.erase(0, first);
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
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
