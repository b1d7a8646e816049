/*
 * Makes a control from its kind's GUID and maps kinds to short names, both through one table.
 * CreateControl finds the entry, calls its make function and then hands over the skin and images,
 * which the constructors do not take. A new kind needs a row in the table, or its controls are
 * refused.
 */
#include "pagehost/controls/ControlFactory.h"

#include "host/CtrlKinds.h"
#include "pagehost/controls/BalanceControl.h"
#include "pagehost/controls/ButtonControl.h"
#include "pagehost/controls/CheckControl.h"
#include "pagehost/controls/ImageControl.h"
#include "pagehost/controls/ListControl.h"
#include "pagehost/controls/PickerControl.h"
#include "pagehost/controls/SliderControl.h"
#include "pagehost/controls/StateButtonControl.h"
#include "pagehost/controls/TextBoxControl.h"
#include "platform/Debug.h"

#include <span>

namespace hvr::host {

namespace {

using MakeFn = Control* (*)(const GUID& kind, const char* name, UINT id, const RECT* rect, CtrlCallBackFun callBack,
                            void* parameter, HWND window);

// Gives each class's constructor the same plain function type, so that the table can hold a
// pointer to it.
template <typename Kind>
Control* Make(const GUID& kind, const char* name, UINT id, const RECT* rect, CtrlCallBackFun callBack,
              void* parameter, HWND window)
{
    return new Kind(kind, name, id, rect, callBack, parameter, window);
}

// The names are literals that last as long as the program, which matters because a control keeps
// the pointer and not a copy.
struct KindEntry {
    const GUID* kind;
    const char* name;
    MakeFn make;
};

// Texts and animations keep only the common state.
constexpr KindEntry kKinds[] = {
    {&CtrlKindButton, "button", &Make<ButtonControl>},
    {&CtrlKindText, "text", &Make<Control>},
    {&CtrlKindImage, "image", &Make<ImageControl>},
    {&CtrlKindList, "list", &Make<ListControl>},
    {&CtrlKindSlider, "slider", &Make<SliderControl>},
    {&CtrlKindAnimation, "animation", &Make<Control>},
    {&CtrlKindCheck, "check", &Make<CheckControl>},
    {&CtrlKindStateButton, "statebutton", &Make<StateButtonControl>},
    {&CtrlKindTextBox, "textbox", &Make<TextBoxControl>},
    {&CtrlKindPicker, "picker", &Make<PickerControl>},
    {&CtrlKindBalance, "balance", &Make<BalanceControl>},
};

const KindEntry* FindKind(const GUID& kind)
{
    for (const KindEntry& entry : kKinds) {
        // Compares GUID values, not addresses, so a caller's own copy of a kind matches too.
        if (*entry.kind == kind)
            return &entry;
    }
    return nullptr;
}

} // namespace

IHVRCtrlBase* CreateControl(const GUID& kind, UINT id, const RECT* rect, const WCHAR* skin,
                            const std::vector<int>& images, CtrlCallBackFun callBack, void* parameter, HWND window)
{
    const KindEntry* entry = FindKind(kind);
    // Refused before anything is allocated, so there is nothing to release on this path.
    if (!entry) {
        NKDbgPrintfW(u"PageHost: control %u of an unknown kind {%08X-...}, not made\n", id, kind.Data1);
        return nullptr;
    }
    Control* control = entry->make(kind, entry->name, id, rect, callBack, parameter, window);
    // The span only borrows the caller's vector for this call; SetImageList copies the indices and
    // drops those above its limit.
    control->SetImageList(skin, std::span<const int>(images.data(), images.size()));
    // Handed over without another AddRef: the caller takes the reference the control was made
    // with.
    return control;
}

Control* ControlOf(IHVRCtrlBase* control)
{
    return Control::FromInterface(control);
}

const char* ControlKindName(const GUID& kind)
{
    const KindEntry* entry = FindKind(kind);
    // An unknown kind gives an empty string and not null, so the result can be printed unchecked.
    return entry ? entry->name : "";
}

} // namespace hvr::host
