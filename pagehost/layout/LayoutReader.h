#pragma once
// LayoutReader: the host's layout reader (IHostXmlReader), which the page base
// holds in m_pXmlReader. It reads the host's XML layouts (LayoutFormat.md)
// through the platform's file calls, so a layout in the program folder is found
// whatever the case of its name, and it answers with a chain of layout
// records that it owns.
//
// A test can hand the reader a layout from code (SetLayout): reads of that path
// then give those controls instead of the file.
//
// The host owns the reader: AddRef and Release only count, the object goes
// with its owner. Thread-safe.

#include "host/IHostXmlReader.h"
#include "pagehost/layout/LayoutControl.h"
#include "pagehost/layout/TextFile.h"
#include "platform/RefCounted.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace hvr::host {

class LayoutReader final : public RefCounted<LayoutReader, IHostXmlReader, RefLifetime::OwnerHeld> {
public:
    LayoutReader();
    ~LayoutReader();
    LayoutReader(const LayoutReader&) = delete;
    LayoutReader& operator=(const LayoutReader&) = delete;

    // The records of a layout (a device path, or a bare name of the program
    // folder). Non-zero with a non-empty chain in *head; 0 with *head null when
    // the layout cannot be read, is faulty or has no controls (a debug line
    // says why). The chain and its records stay the reader's: they are valid
    // until the same layout is read again or the reader goes.
    int STDMETHODCALLTYPE ReadXmlCtrls(const WCHAR* xmlPath, stCtrlNode** head) override;

    // Hands the controls of a layout from code. False, with a debug line and
    // nothing changed, when a control does not fit a layout record (more than
    // 20 images, or more than 255 strings, language entries or commands). An
    // empty list makes the layout give no controls.
    bool SetLayout(const WCHAR* xmlPath, std::vector<LayoutControl> controls);

    // One control's record of a layout, filled into a fresh record the
    // caller releases (stCtrlData::Release), without making the whole chain;
    // false when the layout cannot be read or has no such control. Chains
    // handed out before stay valid.
    bool ReadOneCtrl(const WCHAR* xmlPath, UINT ctrlId, stCtrlData& record);

    // Whether a layout read so far (or handed from code) has a control of
    // that id at that rectangle: the control stands where a layout put it.
    bool Places(UINT ctrlId, const RECT& rect);

    // The layout was handed from code, or read and parsed (with or without
    // controls) the last time it was read.
    bool HasLayout(std::u16string_view xmlPath);

private:
    class Chain;

    // The controls of a layout: handed from code, kept from an earlier read
    // of the unchanged file, or read and parsed now. Null on a fault.
    const std::vector<LayoutControl>* LoadControls(const std::u16string& path, const std::u16string& key);

    // A layout file is parsed once and kept while the file is unchanged.
    struct Parsed {
        FileStamp stamp;
        std::vector<LayoutControl> controls;
    };

    std::mutex m_mutex;
    std::map<std::u16string, std::vector<LayoutControl>> m_handed;
    std::map<std::u16string, Parsed> m_parsed;
    std::map<std::u16string, std::unique_ptr<Chain>> m_chains;
};

} // namespace hvr::host
