/*
 * Turns a named layout into layout records, either as a linked chain that the reader owns or as a
 * single record that the caller owns. Both reading calls resolve the name, derive a cache key and
 * ask LoadControls, which prefers controls handed over through SetLayout, then an unchanged parsed
 * file, then a new parse. One mutex guards the three maps, and all of them use the same key.
 * Chains hold copies of the controls, so replacing a cached layout leaves a chain already handed
 * out intact until that layout is read through ReadXmlCtrls again.
 */
#include "pagehost/layout/LayoutReader.h"

#include "host/stCtrlData.h"
#include "pagehost/layout/LayoutParser.h"
#include "pagehost/layout/LayoutRecord.h"
#include "pagehost/layout/TextFile.h"
#include "platform/Debug.h"

#include <algorithm>

namespace hvr::host {

// The records of one read, linked in layout order; released and freed with it.
class LayoutReader::Chain {
public:
    // Both lists are sized once, so the nodes and records never move.
    explicit Chain(const std::vector<LayoutControl>& controls)
        : m_nodes(controls.size()), m_records(controls.size())
    {
        for (std::size_t i = 0; i < controls.size(); ++i) {
            LayoutRecord::Fill(controls[i], m_records[i]);
            m_nodes[i].pData = &m_records[i];
            // The last node ends the chain: with three controls, nodes 0 and 1 point to their
            // neighbours and node 2 holds null.
            m_nodes[i].pNext = i + 1 < m_nodes.size() ? &m_nodes[i + 1] : nullptr;
        }
    }

    ~Chain()
    {
        // Fill allocated the texts and arrays of each record, and Release gives them back before
        // the vector drops the records.
        for (stCtrlData& record : m_records)
            record.Release();
    }

    // A copy would link into the nodes of the first chain and release the same texts twice.
    Chain(const Chain&) = delete;
    Chain& operator=(const Chain&) = delete;

    stCtrlNode* Head() { return m_nodes.empty() ? nullptr : &m_nodes.front(); }

private:
    std::vector<stCtrlNode> m_nodes;
    std::vector<stCtrlData> m_records;
};

LayoutReader::LayoutReader() = default;
LayoutReader::~LayoutReader() = default;

int LayoutReader::ReadXmlCtrls(const WCHAR* xmlPath, stCtrlNode** head)
{
    if (!head) {
        NKDbgPrintfW(u"LayoutReader: no place for the chain\n");
        return 0;
    }
    *head = nullptr;
    if (!xmlPath || !*xmlPath) {
        NKDbgPrintfW(u"LayoutReader: no layout named\n");
        return 0;
    }
    const std::u16string path = TextFile::ResolveName(xmlPath);
    const std::u16string key = TextFile::CacheKey(path);
    std::lock_guard<std::mutex> lock(m_mutex);
    // Reading a layout again ends the chain handed out for it before.
    m_chains.erase(key);
    const std::vector<LayoutControl>* controls = LoadControls(path, key);
    if (!controls)
        return 0;
    if (controls->empty()) {
        NKDbgPrintfW(u"Layout %s: no controls\n", path.c_str());
        return 0;
    }
    // The map takes over the pointer, not the object, so the head taken before the move stays
    // valid.
    auto chain = std::make_unique<Chain>(*controls);
    *head = chain->Head();
    m_chains[key] = std::move(chain);
    return 1;
}

// Goes through the controls in layout order, so the first one with the id wins. It leaves m_chains
// alone, which is why earlier chains survive this call.
bool LayoutReader::ReadOneCtrl(const WCHAR* xmlPath, UINT ctrlId, stCtrlData& record)
{
    if (!xmlPath || !*xmlPath)
        return false;
    const std::u16string path = TextFile::ResolveName(xmlPath);
    const std::u16string key = TextFile::CacheKey(path);
    std::lock_guard<std::mutex> lock(m_mutex);
    const std::vector<LayoutControl>* controls = LoadControls(path, key);
    if (!controls)
        return false;
    for (const LayoutControl& control : *controls) {
        if (control.id != ctrlId)
            continue;
        LayoutRecord::Fill(control, record);
        return true;
    }
    return false;
}

bool LayoutReader::Places(UINT ctrlId, const RECT& rect)
{
    const auto places = [&](const std::vector<LayoutControl>& controls) {
        return std::any_of(controls.begin(), controls.end(), [&](const LayoutControl& control) {
            return control.id == ctrlId && control.rect.left == rect.left && control.rect.top == rect.top &&
                   control.rect.right == rect.right && control.rect.bottom == rect.bottom;
        });
    };
    std::lock_guard<std::mutex> lock(m_mutex);
    // Id and all four edges must match within one control; the layout it came from plays no part.
    for (const auto& [key, controls] : m_handed)
        if (places(controls))
            return true;
    for (const auto& [key, parsed] : m_parsed)
        if (places(parsed.controls))
            return true;
    return false;
}

bool LayoutReader::HasLayout(std::u16string_view xmlPath)
{
    const std::u16string key = TextFile::CacheKey(TextFile::ResolveName(xmlPath));
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_handed.count(key) != 0 || m_parsed.count(key) != 0;
}

// The caller must hold m_mutex and use the result before letting go of it, since the pointer leads
// into one of the maps and a later read or SetLayout may replace what it points to.
const std::vector<LayoutControl>* LayoutReader::LoadControls(const std::u16string& path, const std::u16string& key)
{
    const auto handed = m_handed.find(key);
    if (handed != m_handed.end())
        return &handed->second;
    FileStamp stamp;
    // Stamped before the bytes are read: if the file changes in between, the kept stamp is the
    // older one and the next read parses again.
    const bool stamped = TextFile::Stamp(path, stamp);
    auto kept = m_parsed.find(key);
    if (kept != m_parsed.end() && stamped && kept->second.stamp.Same(stamp))
        return &kept->second.controls;
    std::string bytes;
    if (!TextFile::ReadBytes(path, bytes)) {
        NKDbgPrintfW(u"Layout %s: cannot be read\n", path.c_str());
        // Dropping the entry keeps an outdated parse from answering HasLayout or Places after a
        // failed read.
        m_parsed.erase(key);
        return nullptr;
    }
    Parsed parsed;
    parsed.stamp = stamped ? stamp : FileStamp{};
    if (!LayoutParser::Parse(path, bytes, parsed.controls)) {
        m_parsed.erase(key);
        return nullptr;
    }
    // A fresh stamp never matches, so the next read parses the file again.
    Parsed& slot = m_parsed[key];
    slot = std::move(parsed);
    return &slot.controls;
}

bool LayoutReader::SetLayout(const WCHAR* xmlPath, std::vector<LayoutControl> controls)
{
    if (!xmlPath || !*xmlPath) {
        NKDbgPrintfW(u"LayoutReader: no layout named\n");
        return false;
    }
    const std::u16string path = TextFile::ResolveName(xmlPath);
    // All controls are checked before the map is touched, so a fault in the last one still leaves
    // the earlier layout in place.
    for (const LayoutControl& control : controls) {
        const std::string fault = LayoutRecord::CheckLimits(control);
        if (!fault.empty()) {
            NKDbgPrintfW(u"Layout %s, control %u: %hs\n", path.c_str(), control.id, fault.c_str());
            return false;
        }
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_handed[TextFile::CacheKey(path)] = std::move(controls);
    return true;
}

} // namespace hvr::host
