#pragma once
// The pair record list page on screen for its tests: the plug-in's opener
// for the classes the frame never opens, list items, a layout reader that
// hands out the page's list, buttons and slider once armed, and the page
// with a fresh copy of the library.

#include "handsfree/tests/HandsfreeTestSupport.h"

#include "host/CtrlKinds.h"
#include "host/Messages.h"
#include "host/PhoneLinkBlocks.h"
#include "pagehost/tests/TestXmlReader.h"

#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <string>
#include <vector>

namespace pairrecordtest {

using namespace hftest;

constexpr UINT kList = 5177;
constexpr UINT kConnect = 5178;

// The path of the loaded plug-in.
inline int FindPlugin(dl_phdr_info* info, size_t, void* out)
{
    const char* name = info->dlpi_name;
    const char* tail = "HandsfreeDeck.dll";
    const size_t n = std::strlen(name), t = std::strlen(tail);
    if (n >= t && std::strcmp(name + n - t, tail) == 0) {
        *static_cast<std::string*>(out) = name;
        return 1;
    }
    return 0;
}

inline int OpenUnlisted(const char* className)
{
    std::string path;
    dl_iterate_phdr(&FindPlugin, &path);
    void* module = path.empty() ? nullptr : dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!module)
        return -1;
    using Open = int (*)(const char*);
    auto open = reinterpret_cast<Open>(dlsym(module, "OpenUnlistedSubPage"));
    const int result = open ? open(className) : -1;
    dlclose(module);
    return result;
}

inline std::vector<BYTE> Item(int kind, int index, const std::u16string& name)
{
    std::vector<BYTE> block(sizeof(BTLISTITEMINFO), 0);
    PutInt(block, 0, kind);
    PutInt(block, 8, index);
    PutText(block, 20, name);
    return block;
}

// Hands the layout out only once armed: the frame, which reads the same
// layout name first, keeps its empty layout.
class ArmedReader final : public IHostXmlReader {
public:
    explicit ArmedReader(IHostXmlReader& inner) : m_inner(inner) {}
    bool armed = false;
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
        if (!armed) {
            if (head)
                *head = nullptr;
            return 0;
        }
        return m_inner.ReadXmlCtrls(xmlPath, head);
    }

private:
    IHostXmlReader& m_inner;
};

// A pair record page on screen; a fresh copy of the library each time, so
// the class's last handled state starts at 0.
struct RecordPage {
    pagetests::TestXmlReader layout{u"HandsfreeDeck.Xml"};
    ArmedReader reader{layout};
    std::unique_ptr<hvr::pagetest::PageFixture> f;
    CHVRPage* page = nullptr;

    RecordPage()
    {
        layout.Add(kList, CtrlKindList, {196, 112, 718, 410});
        layout.Add(kConnect, CtrlKindButton, {292, 51, 398, 113});
        layout.Add(5343, CtrlKindButton, {721, 115, 782, 177});
        layout.Add(5344, CtrlKindSlider, {721, 180, 782, 343});
        layout.Add(5345, CtrlKindButton, {721, 345, 782, 407});
        hvr::pagetest::PageFixtureOptions options;
        const std::string dir = HANDSFREE_DATA_DIR;
        for (const char* name : {"HandsfreeDeck.lng", "HandsfreeDeck.QSkin", "HandsfreeDeck.Xml", "bluetooth.lng"})
            options.dataFiles.push_back(dir + "/" + name);
        options.xmlReader = &reader;
        options.plugin.bReleasedByCommSvc = true;
        f = std::make_unique<hvr::pagetest::PageFixture>(kPlugin, options);
        reader.armed = true;
        if (f->Ready() && OpenUnlisted("CPairRecordPage") == 1) {
            f->Pump();
            const auto pages = PagesOfClass("CPairRecordPage");
            page = pages.size() == 1 ? pages[0] : nullptr;
        }
    }
    void Add(int index, const std::u16string& name, int kind = 0)
    {
        Report(*f, 9, hvr::SvcData::Block(Item(kind, index, name)));
    }
    std::u16string Cell(int row, size_t column) const
    {
        const hvr::host::ControlState* state = StateOf(page, kList);
        if (!state || row < 0 || static_cast<size_t>(row) >= state->list.rows.size())
            return u"(no row)";
        const auto& cells = state->list.rows[static_cast<size_t>(row)];
        return column < cells.size() ? cells[column].text : u"";
    }
    size_t Rows() const
    {
        const hvr::host::ControlState* state = StateOf(page, kList);
        return state ? state->list.rows.size() : 0;
    }
};

} // namespace pairrecordtest
