/*
 * Turns the bytes of a layout into LayoutControl entries in one expat run. Parse registers a
 * Document as user data, the OnStart, OnEnd and OnText callbacks forward to it, and its depth
 * counter decides whether an element is read as the root, a control or a command. The attribute
 * helpers return an empty string on success and a reason on failure; the first reason reaches
 * Fail, which stores it with its line and stops the parser. Parse moves the list to the caller
 * only when there was no fault, so the caller gets the whole layout or an empty list.
 */
#include "pagehost/layout/LayoutParser.h"

#include "host/CtrlKinds.h"
#include "pagehost/layout/LayoutRecord.h"
#include "pagehost/layout/NumberText.h"
#include "platform/Debug.h"
#include "platform/Unicode.h"

#include <expat.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <span>
#include <string>

namespace hvr::host {

namespace {

constexpr std::string_view kRootElement = "layout";
constexpr std::string_view kCtrlElement = "ctrl";
constexpr std::string_view kCmdElement = "cmd";

// Element depths: the root, its controls, their commands.
constexpr int kRootDepth = 0;
constexpr int kCtrlDepth = 1;
constexpr int kCmdDepth = 2;

constexpr std::size_t kRectValues = 4;
// One place of lfFaceName is held back for the terminating zero.
constexpr std::size_t kMaxFaceLength = LF_FACESIZE - 1;
constexpr LONG kMaxByteValue = 0xFF;

struct KindName {
    std::string_view name;
    const GUID* kind;
};

// Names must be lower case here, since EqualsNoCase folds only its first argument. The table is
// also the full set of kinds accepted when written as a GUID.
constexpr std::array<KindName, 11> kKindNames = {{
    {"button", &CtrlKindButton},
    {"text", &CtrlKindText},
    {"image", &CtrlKindImage},
    {"list", &CtrlKindList},
    {"slider", &CtrlKindSlider},
    {"animation", &CtrlKindAnimation},
    {"check", &CtrlKindCheck},
    {"statebutton", &CtrlKindStateButton},
    {"textbox", &CtrlKindTextBox},
    {"picker", &CtrlKindPicker},
    {"balance", &CtrlKindBalance},
}};

// The numbers of the font attribute after the face, in the order written.
struct FontField {
    const char* name;
    // Exactly one of the two member pointers is set in each row; it decides where the number goes
    // and whether the byte range is checked.
    LONG LOGFONTW::*longField;
    BYTE LOGFONTW::*byteField;
};

// The row order is the file format: item i of the attribute goes to row i - 1. It differs from the
// member order of LOGFONTW, with width, escapement and orientation last, so moving a row changes
// what existing layouts mean.
constexpr std::array<FontField, 13> kFontFields = {{
    {"height", &LOGFONTW::lfHeight, nullptr},
    {"weight", &LOGFONTW::lfWeight, nullptr},
    {"italic", nullptr, &LOGFONTW::lfItalic},
    {"underline", nullptr, &LOGFONTW::lfUnderline},
    {"strike-out", nullptr, &LOGFONTW::lfStrikeOut},
    {"character set", nullptr, &LOGFONTW::lfCharSet},
    {"output precision", nullptr, &LOGFONTW::lfOutPrecision},
    {"clip precision", nullptr, &LOGFONTW::lfClipPrecision},
    {"quality", nullptr, &LOGFONTW::lfQuality},
    {"pitch and family", nullptr, &LOGFONTW::lfPitchAndFamily},
    {"width", &LOGFONTW::lfWidth, nullptr},
    {"escapement", &LOGFONTW::lfEscapement, nullptr},
    {"orientation", &LOGFONTW::lfOrientation, nullptr},
}};

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Only ASCII letters of a are folded; b has to be lower case already.
        const char x = (a[i] >= 'A' && a[i] <= 'Z') ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        if (x != b[i])
            return false;
    }
    return true;
}

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", the braces optional.
bool ParseGuidText(std::string_view text, GUID& guid)
{
    constexpr std::size_t kGuidTextLength = 36;
    // Braces are removed only as a pair. With just one of them the text has 37 characters and
    // fails the length test below.
    if (text.size() == kGuidTextLength + 2 && text.front() == '{' && text.back() == '}')
        text = text.substr(1, kGuidTextLength);
    if (text.size() != kGuidTextLength)
        return false;
    constexpr std::array<std::size_t, 4> kDashes = {8, 13, 18, 23};
    std::string hex;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool dash = std::find(kDashes.begin(), kDashes.end(), i) != kDashes.end();
        // Works both ways: a dash is required at the four positions and refused everywhere else.
        // What passes leaves 32 characters in hex.
        if (dash != (text[i] == '-'))
            return false;
        if (!dash)
            hex.push_back(text[i]);
    }
    // Positions count in hex, after the dashes are gone; the prefix marks the piece as
    // hexadecimal.
    auto field = [&hex](std::size_t at, std::size_t length, UINT& value) {
        return ParseUnsigned("0x" + hex.substr(at, length), value);
    };
    UINT data1 = 0, data2 = 0, data3 = 0;
    if (!field(0, 8, data1) || !field(8, 4, data2) || !field(12, 4, data3))
        return false;
    // Data1 to Data3 are already written if a later byte fails, so the caller must not use the
    // result on false. ParseKind parses into a local for that.
    guid.Data1 = data1;
    guid.Data2 = static_cast<WORD>(data2);
    guid.Data3 = static_cast<WORD>(data3);
    for (std::size_t i = 0; i < 8; ++i) {
        UINT byte = 0;
        // The eight bytes follow the first 16 digits: i = 0 reads digits 16 and 17, i = 7 reads 30
        // and 31, the last two.
        if (!field(16 + 2 * i, 2, byte))
            return false;
        guid.Data4[i] = static_cast<BYTE>(byte);
    }
    return true;
}

std::string Quoted(std::string_view value)
{
    // Appended in place: "literal" + temporary trips GCC 12's -Wrestrict.
    std::string quoted(1, '"');
    quoted += value;
    quoted += '"';
    return quoted;
}

// One parse: the controls so far and the first fault, if any.
class Document {
public:
    explicit Document(XML_Parser parser) : m_parser(parser) {}

    std::vector<LayoutControl> controls;
    // Empty means no fault so far. Start, Text and Parse test it as a flag, so a reason must never
    // be empty.
    std::string fault;
    XML_Size faultLine = 0;

    void Start(std::string_view element, const XML_Char** attributes);
    void End();
    void Text(std::string_view text);

private:
    void Fail(std::string reason);
    void StartRoot(std::string_view element, const XML_Char** attributes);
    void StartCtrl(std::string_view element, const XML_Char** attributes);
    void StartCmd(std::string_view element, const XML_Char** attributes);

    std::string CtrlAttribute(std::string_view name, std::string_view value, LayoutControl& control);
    std::string CmdAttribute(std::string_view name, std::string_view value, stCtrlCmd& command);

    // Borrowed: Parse creates and frees the parser, and Fail needs it for the line number and to
    // stop the run.
    XML_Parser m_parser;
    // The number of elements open at the moment, raised by Start and lowered by End.
    int m_depth = 0;
};

// The items of a list attribute on the stack, at most Room of them: a
// layout's lists are short, and none needs an allocation to be read.
template <std::size_t Room>
class ListItems {
public:
    // The items are views into the text, not copies, so the attribute value must outlive this
    // object.
    explicit ListItems(std::string_view text) : m_count(SplitList(text, m_items)) {}

    // Every item of the text, even beyond the room.
    std::size_t Count() const { return m_count; }
    // Count may exceed the room, so the span is cut: 9 items with room for 4 give a span of 4.
    std::span<const std::string_view> Kept() const { return {m_items.data(), std::min(m_count, Room)}; }
    // Unchecked: callers compare Count with the room before they index.
    std::string_view operator[](std::size_t i) const { return m_items[i]; }

private:
    // Must stay declared before m_count. Members are built in this order, and the initializer of
    // m_count already writes into this array.
    std::array<std::string_view, Room> m_items;
    std::size_t m_count;
};

std::string ParseRect(std::string_view value, RECT& rect)
{
    const ListItems<kRectValues> items(value);
    // Both fewer and more than four values are refused, which also keeps the indexing below within
    // the array.
    if (items.Count() != kRectValues)
        return "needs left,top,right,bottom, not " + Quoted(value);
    LONG* fields[kRectValues] = {&rect.left, &rect.top, &rect.right, &rect.bottom};
    // A bad third value leaves left and top already set; that does not matter, as the fault drops
    // the whole layout.
    for (std::size_t i = 0; i < kRectValues; ++i)
        if (!ParseSigned(items[i], *fields[i]))
            return Quoted(items[i]) + " is not a number";
    return {};
}

std::string ParseImages(std::string_view value, std::vector<int>& images)
{
    const ListItems<stCtrlData::kMaxImages> items(value);
    // Tested before the loop because Kept would silently leave out the items beyond the room.
    if (items.Count() > stCtrlData::kMaxImages)
        return std::to_string(items.Count()) + " images, at most " + std::to_string(stCtrlData::kMaxImages);
    images.clear();
    images.reserve(items.Count());
    for (std::string_view item : items.Kept()) {
        int index = 0;
        if (!ParseDecimal(item, index))
            return Quoted(item) + " is not a decimal image index";
        images.push_back(index);
    }
    return {};
}

std::string ParseLangIndexes(std::string_view value, std::vector<int>& indexes)
{
    const ListItems<LayoutRecord::kMaxListEntries> items(value);
    if (items.Count() > LayoutRecord::kMaxListEntries)
        return std::to_string(items.Count()) + " language entries, at most " +
               std::to_string(LayoutRecord::kMaxListEntries);
    indexes.clear();
    indexes.reserve(items.Count());
    for (std::string_view item : items.Kept()) {
        LONG index = 0;
        if (!ParseSigned(item, index))
            return Quoted(item) + " is not a language entry number";
        indexes.push_back(index);
    }
    return {};
}

std::string ParseStrings(std::string_view value, std::vector<DWORD>& strings)
{
    const ListItems<LayoutRecord::kMaxListEntries> items(value);
    if (items.Count() > LayoutRecord::kMaxListEntries)
        return std::to_string(items.Count()) + " strings, at most " + std::to_string(LayoutRecord::kMaxListEntries);
    strings.clear();
    strings.reserve(items.Count());
    for (std::string_view item : items.Kept()) {
        DWORD entry = 0;
        if (!ParseValue32(item, entry))
            return Quoted(item) + " is not a 32-bit value";
        strings.push_back(entry);
    }
    return {};
}

std::string ParseFontField(const FontField& field, std::string_view item, LOGFONTW& font)
{
    // Read as a LONG first so that the range can be tested before narrowing; 300 cast straight to
    // a BYTE would turn into 44.
    LONG value = 0;
    if (!ParseSigned(item, value))
        return std::string("font ") + field.name + " " + Quoted(item) + " is not a number";
    if (field.longField) {
        font.*field.longField = value;
        return {};
    }
    if (value < 0 || value > kMaxByteValue)
        return std::string("font ") + field.name + " " + Quoted(item) + " is not 0 to 255";
    font.*field.byteField = static_cast<BYTE>(value);
    return {};
}

// The face written straight into the (zeroed) record field; an ASCII face,
// the usual one, needs no wide text made for it.
bool CopyFace(std::string_view face, LOGFONTW& font)
{
    // The cast matters where char is signed: a byte of 0x80 or more would be negative there and
    // pass as ASCII.
    const bool ascii =
        std::all_of(face.begin(), face.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii) {
        // An ASCII byte becomes exactly one WCHAR, so the byte count is already the length to
        // check. No terminator is written here or below; it is the zero left from clearing the
        // record.
        if (face.size() > kMaxFaceLength)
            return false;
        std::transform(face.begin(), face.end(), font.lfFaceName, [](char c) { return static_cast<WCHAR>(c); });
        return true;
    }
    std::u16string wide;
    // The limit applies to UTF-16 units, so it can only be tested after the conversion: a two-byte
    // UTF-8 letter counts as one unit, a character outside the basic plane as two.
    if (!Utf8ToUtf16(face, wide) || wide.size() > kMaxFaceLength)
        return false;
    std::copy(wide.begin(), wide.end(), font.lfFaceName);
    return true;
}

std::string ParseFont(std::string_view value, LOGFONTW& font)
{
    // The face and the 13 numbers after it, 14 values in all.
    constexpr std::size_t kFontValues = kFontFields.size() + 1;
    const ListItems<kFontValues> items(value);
    // Also guards items[0] below.
    if (items.Count() == 0)
        return "font needs at least a face";
    if (items.Count() > kFontValues)
        return "font has " + std::to_string(items.Count()) + " values, at most " + std::to_string(kFontValues);
    // Numbers left out at the end stay 0, and CopyFace relies on the zeroed face for its
    // terminator. A face followed by -12 and 700 sets only lfHeight and lfWeight besides the name.
    font = LOGFONTW{};
    if (!CopyFace(items[0], font))
        return "font face " + Quoted(items[0]) + " is longer than " + std::to_string(kMaxFaceLength) + " characters";
    for (std::size_t i = 1; i < items.Count(); ++i) {
        std::string fault = ParseFontField(kFontFields[i - 1], items[i], font);
        if (!fault.empty())
            return fault;
    }
    return {};
}

std::string ParseWide(std::string_view value, std::u16string& text)
{
    if (!Utf8ToUtf16(value, text))
        return Quoted(value) + " is not valid text";
    return {};
}

// The name is used only in the message, so one helper can serve id, format, code, wparam and
// lparam.
std::string ParseUnsignedValue(std::string_view name, std::string_view value, UINT& target)
{
    if (!ParseUnsigned(value, target))
        return std::string(name) + " " + Quoted(value) + " is not a number";
    return {};
}

void Document::Fail(std::string reason)
{
    // The first fault wins. Expat may still make a few callbacks after it was told to stop, and
    // these must not replace the reason.
    if (!fault.empty())
        return;
    fault = std::move(reason);
    // Taken during the callback, while the parser still stands at the element or text at fault.
    faultLine = XML_GetCurrentLineNumber(m_parser);
    // XML_FALSE ends the run for good instead of suspending it, and XML_Parse then returns an
    // error status.
    XML_StopParser(m_parser, XML_FALSE);
}

void Document::Start(std::string_view element, const XML_Char** attributes)
{
    if (!fault.empty())
        return;
    // The depth alone picks the handler, and the handler then checks the element name. A <cmd>
    // directly under the root is therefore reported as standing where a <ctrl> belongs.
    if (m_depth == kRootDepth)
        StartRoot(element, attributes);
    else if (m_depth == kCtrlDepth)
        StartCtrl(element, attributes);
    else if (m_depth == kCmdDepth)
        StartCmd(element, attributes);
    else
        Fail("element <" + std::string(element) + "> inside a <cmd>");
    // With layout, ctrl and cmd nested, the depth is 0, 1 and 2 on entry and 3 inside the command,
    // where a further element fails.
    ++m_depth;
}

void Document::End()
{
    // Closing a control brings the depth from 2 back to 1, so the next element is read as a new
    // control.
    --m_depth;
}

void Document::Text(std::string_view text)
{
    if (!fault.empty())
        return;
    // Indentation and line breaks between elements arrive here as text and are let through. Expat
    // may deliver a run in pieces, so the message can quote just a part of it.
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            return Fail("text " + Quoted(text) + " outside of any attribute");
}

void Document::StartRoot(std::string_view element, const XML_Char** attributes)
{
    if (element != kRootElement)
        return Fail("the root element is <" + std::string(element) + ">, not <layout>");
    // Expat ends the attribute array with a null, so a non-null first entry means at least one
    // attribute.
    if (attributes && attributes[0])
        Fail("unknown attribute " + Quoted(attributes[0]) + " of <layout>");
}

void Document::StartCtrl(std::string_view element, const XML_Char** attributes)
{
    if (element != kCtrlElement)
        return Fail("element <" + std::string(element) + "> where a <ctrl> belongs");
    // Filled in place; a fault ends the parse and drops every control.
    LayoutControl& control = controls.emplace_back();
    // Presence is tracked apart from the value, because an id of 0 that was written looks the same
    // as the default.
    bool hasId = false;
    bool hasKind = false;
    // Names and values alternate in the array up to a closing null, hence the step of 2.
    for (int i = 0; attributes && attributes[i] && attributes[i + 1]; i += 2) {
        const std::string_view name = attributes[i];
        hasId = hasId || name == "id";
        hasKind = hasKind || name == "kind";
        std::string reason = CtrlAttribute(name, attributes[i + 1], control);
        if (!reason.empty())
            return Fail(std::move(reason));
    }
    // Checked after the loop, since attributes may come in any order.
    if (!hasId)
        return Fail("<ctrl> without an id");
    if (!hasKind)
        return Fail("<ctrl> " + std::to_string(control.id) + " without a kind");
}

void Document::StartCmd(std::string_view element, const XML_Char** attributes)
{
    if (element != kCmdElement)
        return Fail("element <" + std::string(element) + "> where a <cmd> belongs");
    if (controls.empty())
        return Fail("<cmd> outside of a <ctrl>");
    // The control added last is the one whose element is still open. Nothing is added to controls
    // below, so the reference stays valid.
    LayoutControl& control = controls.back();
    // Tested before adding, so a control may hold exactly kMaxListEntries commands and the next
    // one is the fault.
    if (control.commands.size() >= LayoutRecord::kMaxListEntries)
        return Fail("control " + std::to_string(control.id) + " has more than " +
                    std::to_string(LayoutRecord::kMaxListEntries) + " commands");
    // Zeroed, so a command without wparam or lparam carries 0 for it.
    stCtrlCmd command = {};
    bool hasCode = false;
    for (int i = 0; attributes && attributes[i] && attributes[i + 1]; i += 2) {
        const std::string_view name = attributes[i];
        hasCode = hasCode || name == "code";
        std::string reason = CmdAttribute(name, attributes[i + 1], command);
        if (!reason.empty())
            return Fail(std::move(reason));
    }
    if (!hasCode)
        return Fail("<cmd> without a code");
    // Added only once every attribute has been read and a code was found.
    control.commands.push_back(command);
}

// An attribute that is not given keeps the default from LayoutControl. Names must match exactly,
// and an unknown one is a fault, so a misspelled attribute is reported and not ignored.
std::string Document::CtrlAttribute(std::string_view name, std::string_view value, LayoutControl& control)
{
    if (name == "id")
        return ParseUnsignedValue(name, value, control.id);
    if (name == "kind")
        return LayoutParser::ParseKind(value, control.kind) ? std::string() : "unknown kind " + Quoted(value);
    if (name == "rect")
        return ParseRect(value, control.rect);
    if (name == "textrect")
        return ParseRect(value, control.textRect);
    if (name == "skin")
        return ParseWide(value, control.skinFile);
    if (name == "images")
        return ParseImages(value, control.images);
    if (name == "langfile")
        return ParseWide(value, control.langFile);
    if (name == "lang")
        return ParseLangIndexes(value, control.langIndexes);
    if (name == "strings")
        return ParseStrings(value, control.strings);
    if (name == "font")
        return ParseFont(value, control.font);
    if (name == "format")
        return ParseUnsignedValue(name, value, control.textFormat);
    return "unknown attribute " + Quoted(name) + " of <ctrl>";
}

std::string Document::CmdAttribute(std::string_view name, std::string_view value, stCtrlCmd& command)
{
    if (name == "code")
        return ParseUnsignedValue(name, value, command.uCode);
    if (name == "wparam")
        return ParseUnsignedValue(name, value, command.wParam);
    if (name == "lparam")
        return ParseUnsignedValue(name, value, command.lParam);
    return "unknown attribute " + Quoted(name) + " of <cmd>";
}

void XMLCALL OnStart(void* user, const XML_Char* element, const XML_Char** attributes)
{
    static_cast<Document*>(user)->Start(element ? element : "", attributes);
}

void XMLCALL OnEnd(void* user, const XML_Char*)
{
    static_cast<Document*>(user)->End();
}

void XMLCALL OnText(void* user, const XML_Char* text, int length)
{
    // Expat's text has no terminating zero, so the view must be made from the length.
    if (text && length > 0)
        static_cast<Document*>(user)->Text(std::string_view(text, static_cast<std::size_t>(length)));
}

// An upper bound of the controls (a tag in a comment counts too), so the
// list is allocated once; a file of thousands grows it as it goes.
std::size_t CountCtrlTags(std::string_view bytes)
{
    // Matches the start of a tag only, so longer names beginning the same way count too. That
    // merely reserves more room.
    constexpr std::string_view kCtrlTag = "<ctrl";
    constexpr std::size_t kMaxReserved = 1024;
    std::size_t count = 0;
    for (std::size_t at = bytes.find(kCtrlTag); at != std::string_view::npos; at = bytes.find(kCtrlTag, at + 1))
        ++count;
    // A file with 3000 such tags reserves room for 1024 controls and grows from there.
    return std::min(count, kMaxReserved);
}

bool Report(std::u16string_view name, XML_Size line, const std::string& reason)
{
    // The view need not end in a zero, which the format needs, so a string is made of it.
    NKDbgPrintfW(u"Layout %s, line %u: %hs\n", std::u16string(name).c_str(), static_cast<unsigned>(line),
                 reason.c_str());
    return false;
}

} // namespace

// Names are tried before GUID text. A well-formed GUID outside the table is refused as well, and
// kind is left untouched whenever the result is false.
bool LayoutParser::ParseKind(std::string_view text, GUID& kind)
{
    for (const KindName& entry : kKindNames) {
        if (EqualsNoCase(text, entry.name)) {
            kind = *entry.kind;
            return true;
        }
    }
    GUID parsed = {};
    if (!ParseGuidText(text, parsed))
        return false;
    for (const KindName& entry : kKindNames) {
        if (parsed == *entry.kind) {
            kind = parsed;
            return true;
        }
    }
    return false;
}

bool LayoutParser::Parse(std::u16string_view name, std::string_view bytes, std::vector<LayoutControl>& controls)
{
    // Cleared before the first check, so each failing return leaves the caller an empty list.
    controls.clear();
    // XML_Parse takes the length as an int; a larger size would not survive the cast below.
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX))
        return Report(name, 0, "the file is too large");
    XML_Parser parser = XML_ParserCreate(nullptr);
    if (!parser)
        return Report(name, 0, "no XML parser");
    Document document(parser);
    document.controls.reserve(CountCtrlTags(bytes));
    // Must be the address of this Document, as the callbacks cast the user pointer back to it
    // without a check.
    XML_SetUserData(parser, &document);
    XML_SetElementHandler(parser, OnStart, OnEnd);
    XML_SetCharacterDataHandler(parser, OnText);
    // XML_TRUE marks this as the last piece of input, so elements still open at the end are
    // reported as an error.
    const XML_Status status = XML_Parse(parser, bytes.data(), static_cast<int>(bytes.size()), XML_TRUE);
    std::string fault = document.fault;
    XML_Size line = document.faultLine;
    // A run stopped by Fail also returns an error status, so the document's own reason goes first
    // and expat's text is used only when there is none.
    if (fault.empty() && status != XML_STATUS_OK) {
        const char* text = XML_ErrorString(XML_GetErrorCode(parser));
        fault = std::string("malformed XML: ") + (text ? text : "unknown error");
        line = XML_GetErrorLineNumber(parser);
    }
    // The error code and line are read from the parser above, so it is freed only now, on the one
    // path that success and failure share.
    XML_ParserFree(parser);
    if (!fault.empty())
        return Report(name, line, fault);
    controls = std::move(document.controls);
    return true;
}

} // namespace hvr::host
