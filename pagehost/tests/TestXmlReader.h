/*
 * Add collects control records, and ReadXmlCtrls links them into a chain of nodes that point at
 * the records without copying them. Records and nodes stay owned by the reader, so a chain must
 * not be used once the reader is gone. AddRef and Release count nothing, which leaves the reader's
 * lifetime to whoever made it.
 */
#pragma once
// A layout reader for tests that hands out records built in code, in the
// order they were added, for any layout path that ends with the given name.

#include "host/IHostXmlReader.h"
#include "host/stCtrlData.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace pagetests {

// The copy, terminator included, comes from new[] and belongs to the caller; text must not be
// null.
inline WCHAR* NewText(const char16_t* text)
{
    const size_t length = std::char_traits<char16_t>::length(text);
    WCHAR* copy = new WCHAR[length + 1];
    std::memcpy(copy, text, (length + 1) * sizeof(WCHAR));
    return copy;
}

class TestXmlReader final : public IHostXmlReader {
public:
    explicit TestXmlReader(std::u16string layoutName) : m_layoutName(std::move(layoutName)) {}
    ~TestXmlReader()
    {
        for (auto& record : m_records)
            record->Release();
    }
    TestXmlReader(const TestXmlReader&) = delete;
    TestXmlReader& operator=(const TestXmlReader&) = delete;

    // A record the reader owns; the caller fills it.
    stCtrlData& Add(UINT ctrlId, const GUID& kind, RECT rect)
    {
        // The unique_ptr gives the record a fixed address, so references from earlier Add calls
        // survive growth of the vector.
        m_records.push_back(std::make_unique<stCtrlData>());
        stCtrlData& record = *m_records.back();
        record.uCtrlID = ctrlId;
        record.guidKind = kind;
        record.rcCtrl = rect;
        return record;
    }
    int Reads() const { return m_reads; }
    const std::u16string& LastPath() const { return m_lastPath; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override
    {
        if (object)
            *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    int STDMETHODCALLTYPE ReadXmlCtrls(const WCHAR* xmlPath, stCtrlNode** head) override
    {
        ++m_reads;
        if (!head)
            return 0;
        *head = nullptr;
        m_lastPath = xmlPath ? xmlPath : u"";
        // The length test comes first because the subtraction would wrap for a path shorter than
        // the name. With the name Deck.xml, ui/Deck.xml is compared from 11 - 8 = 3.
        if (m_records.empty() || m_lastPath.size() < m_layoutName.size() ||
            m_lastPath.compare(m_lastPath.size() - m_layoutName.size(), m_layoutName.size(), m_layoutName) != 0)
            return 0;
        // The vector gets its full size before linking, so the pNext pointers stay valid; an
        // earlier chain must not be used after this.
        m_nodes.assign(m_records.size(), stCtrlNode{});
        for (size_t i = 0; i < m_records.size(); ++i) {
            m_nodes[i].pData = m_records[i].get();
            m_nodes[i].pNext = i + 1 < m_records.size() ? &m_nodes[i + 1] : nullptr;
        }
        *head = &m_nodes[0];
        return 1;
    }

private:
    std::u16string m_layoutName;
    std::vector<std::unique_ptr<stCtrlData>> m_records;
    std::vector<stCtrlNode> m_nodes;
    std::u16string m_lastPath;
    int m_reads = 0;
};

} // namespace pagetests
