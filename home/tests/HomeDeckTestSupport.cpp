#include "home/tests/HomeDeckTestSupport.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

namespace fs = std::filesystem;

namespace hometest {

namespace {

constexpr size_t kFunctionFlagsAt = 4;
constexpr size_t kFunctionValidAt = 16;
constexpr size_t kOrderBlockSize = 72;

// The grid's places as the layouts draw them: two columns, one each side of
// the screen's middle, five rows whose centres lie about 107 pixels apart,
// the first near y 116.
constexpr LONG kScreenMiddle = 512;
constexpr LONG kFirstRowCentre = 116;
constexpr LONG kRowPitch = 107;
constexpr int kPlaceRows = 5;

// Records the MCU may order that have a button, in table order: key and
// control.
struct Orderable {
    BYTE key;
    UINT ctrl;
};
constexpr Orderable kOrderable[] = {
    {5, 267},   {7, 268},   {6, 269},   {142, 322}, {143, 323}, {13, 297},  {10, 270},  {9, 271},  {11, 266},
    {8, 274},   {12, 278},  {63, 303},  {16, 298},  {90, 302},  {18, 299},  {17, 301},  {19, 300}, {119, 325},
    {21, 296},  {4, 272},   {104, 292}, {169, 308}, {111, 313}, {166, 311}, {165, 310}, {159, 309}, {112, 320},
    {113, 321}, {150, 314}, {118, 324}, {122, 326}, {123, 327}, {124, 328},
};


std::map<int, std::u16string> LoadLanguage()
{
    std::map<int, std::u16string> entries;
    std::ifstream in(std::string(HOME_DATA_DIR) + "/LauncherLang.lng");
    std::string line;
    while (std::getline(in, line)) {
        const size_t eq = line.find('=');
        if (line.empty() || line[0] == ';' || eq == std::string::npos)
            continue;
        std::u16string text;
        for (size_t i = eq + 1; i < line.size() && line[i] != '\r'; ++i)
            text += static_cast<char16_t>(static_cast<unsigned char>(line[i]));
        entries.emplace(std::stoi(line.substr(0, eq)), text);
    }
    return entries;
}

} // namespace

std::vector<std::string> DataFiles(const std::vector<std::string>& extra)
{
    const std::string data = HOME_DATA_DIR;
    std::vector<std::string> files = {data + "/HomeDeck.Xml", data + "/HomeDeckEx.xml", data + "/LauncherLang.lng",
                                      data + "/HomeDeck.qskin", data + "/CarLogos.qskin"};
    files.insert(files.end(), extra.begin(), extra.end());
    return files;
}

std::unique_ptr<hvr::pagetest::PageFixture> MakeFixture(const std::string& script,
                                                       const std::vector<std::string>& extra)
{
    hvr::pagetest::PageFixtureOptions options;
    options.dataFiles = DataFiles(extra);
    options.script = script;
    return std::make_unique<hvr::pagetest::PageFixture>(kPlugin, options);
}

std::vector<BYTE> FunctionBlock(DWORD word, std::vector<BYTE> flags, BYTE valid)
{
    auto wordByte = [word](size_t i) { return static_cast<BYTE>((word >> (8 * i)) & 0xFF); };
    std::vector<BYTE> block =
        hvr::pagetest::FunctionBlock({{0, wordByte(0)}, {1, wordByte(1)}, {2, wordByte(2)}, {3, wordByte(3)}}, valid);
    for (size_t i = 0; i < flags.size() && kFunctionFlagsAt + i < kFunctionValidAt; ++i)
        block[kFunctionFlagsAt + i] = flags[i];
    return block;
}

std::vector<BYTE> AllFunctions()
{
    return FunctionBlock(0xFFFFFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 1);
}

std::vector<BYTE> OrderBlock(const std::vector<BYTE>& keys)
{
    std::vector<BYTE> block(kOrderBlockSize, 0xFF);
    for (size_t i = 0; i < keys.size() && i < kOrderBlockSize; ++i)
        block[i] = keys[i];
    return block;
}

std::vector<BYTE> OrderableKeys(size_t n)
{
    std::vector<BYTE> keys;
    for (size_t i = 0; i < n && i < std::size(kOrderable); ++i)
        keys.push_back(kOrderable[i].key);
    return keys;
}

std::vector<UINT> OrderableCtrls(size_t n)
{
    std::vector<UINT> ctrls;
    for (size_t i = 0; i < n && i < std::size(kOrderable); ++i)
        ctrls.push_back(kOrderable[i].ctrl);
    return ctrls;
}

namespace {

std::string HexWord(const std::vector<BYTE>& block)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string word;
    for (BYTE b : block) {
        word += kDigits[b >> 4];
        word += kDigits[b & 0xF];
    }
    return word;
}

} // namespace

std::string FunctionsAnswer(const std::vector<BYTE>& block)
{
    return "answer CommSvc 160 hex " + HexWord(block) + " reply 163\n";
}

std::string OrderAnswer(const std::vector<BYTE>& block)
{
    return "answer CommSvc 162 hex " + HexWord(block) + "\n";
}

void RaiseComm(hvr::pagetest::PageFixture& f, DWORD code, const hvr::SvcData& data)
{
    f.Services().Raise(u"CommSvc", code, data);
    f.Pump();
}

void RaiseBlock(hvr::pagetest::PageFixture& f, DWORD code, const std::vector<BYTE>& block)
{
    RaiseComm(f, code, hvr::SvcData::Block(block));
}

void RaiseValue(hvr::pagetest::PageFixture& f, DWORD code, LPARAM value)
{
    RaiseComm(f, code, hvr::SvcData::Value(value));
}

int PlaceAt(const RECT& button, const RECT& text)
{
    const LONG textX = (text.left + text.right) / 2;
    const LONG textY = (text.top + text.bottom) / 2;
    const bool textOnButton = textX >= button.left && textX < button.right && textY >= button.top && textY < button.bottom;
    if (!textOnButton || text.right <= text.left || text.bottom <= text.top)
        return -1;
    const int column = button.left < kScreenMiddle ? 0 : 1;
    const int row = ((button.top + button.bottom) / 2 - kFirstRowCentre + kRowPitch / 2) / kRowPitch;
    if (row < 0 || row >= kPlaceRows)
        return -1;
    return row * 2 + column;
}

std::u16string LangText(int entry)
{
    static const std::map<int, std::u16string> entries = LoadLanguage();
    const auto it = entries.find(entry);
    return it == entries.end() ? std::u16string() : it->second;
}

bool Called(const std::string& call)
{
    for (const std::string& made : hvr::SvcCore::Instance().Calls())
        if (made == call)
            return true;
    return false;
}

std::string SandboxPath(const hvr::pagetest::PageFixture& f, const std::string& devicePath)
{
    std::string path = f.Root();
    for (char c : devicePath)
        path += c == '\\' ? '/' : c;
    return path;
}

void WriteListFile(const std::string& path, const std::vector<std::u16string>& items)
{
    fs::create_directories(fs::path(path).parent_path());
    std::u16string text;
    for (const std::u16string& item : items)
        text += u"$|$" + item + u"$|$\r\n";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (char16_t c : text) {
        out.put(static_cast<char>(c & 0xFF));
        out.put(static_cast<char>(c >> 8));
    }
}

std::vector<std::u16string> ReadListFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::u16string text;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        text += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                      (static_cast<unsigned char>(bytes[i + 1]) << 8));
    std::vector<std::u16string> items;
    const std::u16string separator = u"$|$";
    size_t at = 0;
    for (;;) {
        const size_t open = text.find(separator, at);
        if (open == std::u16string::npos)
            break;
        const size_t close = text.find(separator, open + separator.size());
        if (close == std::u16string::npos)
            break;
        items.push_back(text.substr(open + separator.size(), close - open - separator.size()));
        at = close + separator.size();
    }
    return items;
}

} // namespace hometest
