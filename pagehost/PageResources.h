#pragma once
// The host's resources behind the page base: the layout reader that every
// new page gets in m_pXmlReader, the language texts, the control factory,
// and the device paths of the files that pages name. Thread-safe.

#include "host/CtrlCallBack.h"
#include "platform/Types.h"
#include "platform/Window.h"

#include <string>
#include <vector>

struct IHostXmlReader;
struct IHVRCtrlBase;

namespace hvr::host {

class LayoutReader;
class Skins;

class PageResources {
public:
    // The reader handed to every page constructed from now on; the caller
    // keeps it alive while pages exist. Null: the host's own LayoutReader.
    static void SetXmlReader(IHostXmlReader* reader);
    static IHostXmlReader* XmlReader();
    // The host's own layout reader, language files and skins.
    static LayoutReader& HostLayouts();
    static Skins& HostSkins();
    // Forgets the layouts, language files and skins read so far (a new
    // sandbox, or the files changed).
    static void ResetFiles();

    // Entry `index` of a language file (device path). Never null: "" when
    // the file or the entry is missing. The text stays valid until the files
    // are reset. A lookup set here replaces the host's language files (null:
    // the host's own again); its texts are kept in a small ring per thread,
    // valid for the next few look-ups.
    using LanguageLookup = std::u16string (*)(const std::u16string& devicePath, int index);
    static void SetLanguageLookup(LanguageLookup lookup);
    static const WCHAR* LanguageText(const std::u16string& devicePath, int index);

    // The device path of a file a page names: a name that begins with a
    // backslash is a device path already; any other lies in the program
    // folder. "" for a null or empty name.
    static std::u16string FilePath(const WCHAR* name);

    // A new control with one reference, or null when the kind is unknown.
    struct ControlArgs {
        GUID kind;
        UINT id;
        RECT rect;
        const WCHAR* skin;
        std::vector<int> images;
        CtrlCallBackFun callBack;
        void* parameter;
        HWND window;
    };
    static IHVRCtrlBase* MakeControl(const ControlArgs& args);
    // For tests: the next control made with that id is refused (MakeControl
    // gives null once); ResetFiles forgets a refusal not used.
    static void RefuseControlOnce(UINT id);
};

} // namespace hvr::host
