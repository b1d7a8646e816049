#pragma once
// The host's resources behind the page base: the layout reader that every
// new page gets in m_pXmlReader, the language texts, the control factory,
// the device paths of the files that pages name, and who is told of a file
// that a page asks for and does not find. Thread-safe.

#include "host/CtrlCallBack.h"
#include "platform/Types.h"
#include "platform/Window.h"

#include <functional>
#include <string>
#include <string_view>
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
    // sandbox, or the files changed) and the missing files told of.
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

    // A layout, language or skin file that a page asked for and that does not
    // exist (pageId 0: asked for through the host layer, by a page not known).
    enum class FileKind { Layout, Language, Skin };
    struct MissingFile {
        FileKind kind;
        std::u16string devicePath;
        UINT pageId;
    };
    // Who is told of each missing file, once per file and page until the
    // files are reset; called under a lock of its own, on the asking thread
    // (it must not ask for files itself). None by default: pages in tests
    // stay quiet. An empty one tells nobody again.
    using MissingFileReporter = std::function<void(const MissingFile&)>;
    static void SetMissingFileReporter(MissingFileReporter reporter);
    // Where a page asks for a file (named as the page names it, a bare name
    // of the program folder or a device path): tells the reporter when the
    // file does not exist and it was not told of it for that page yet. Only
    // names of skin files ("*.qskin") count as skins; a language file is not
    // looked for while a language lookup replaces the files. A file asked
    // for a moment ago costs a compare; else the host's own reader answers
    // for a file it has, and only one it lacks is looked for. Nothing
    // without a reporter.
    static void CheckFile(FileKind kind, std::u16string_view name, UINT pageId);
    // A skin a page made a control with: the host reads a skin only when it
    // makes the control's pictures (a snapshot, a label, the host layer), so
    // the skin is checked then, by CheckReadSkins, not while the page makes
    // its controls.
    static void NoteSkinAsked(std::u16string_view name, UINT pageId);
    // Checks each skin noted that the host has read by now, as CheckFile
    // does; those not read yet wait. Costs a compare while no skin was read
    // since the last time, unless `everyNoted` (a run's end).
    static void CheckReadSkins(bool everyNoted = false);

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
