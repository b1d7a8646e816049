// The online-service and navigation prompts and the voice-assistant panel,
// each drawn with a skin of the program's folder.

#include "notice/CHVRNoticeDeck.h"

#include "common/ModulePath.h"

#include "host/CtrlKinds.h"
#include "host/IHVRCtrlBase.h"
#include "platform/Debug.h"

using namespace notice;

// Fills path with the full path of the named skin. The parameter is a reference to an array of
// MAX_PATH, so a buffer of another size does not compile. Callers return on false before they make
// or attach anything.
bool CHVRNoticeDeck::ModuleSkin(LPCWSTR name, WCHAR (&path)[MAX_PATH])
{
    // Leaves a terminated, empty string in the buffer whatever MakeModulePath does on failure.
    path[0] = 0;
    if (MakeModulePath(path, MAX_PATH, name) == 0) {
        NKDbgPrintfW(u"NoticeDeck: no path for the skin %s; the notice stays empty\n", name);
        return false;
    }
    return true;
}

// Builds a prompt from its table in the slot m_iPos, so m_iPos and m_rcLayout must be set
// beforehand. The position comes from the layout rectangle and not from m_ptSlotOrigin.
void CHVRNoticeDeck::BuildPrompt(const PromptPanel& panel)
{
    WCHAR skin[MAX_PATH];
    if (!ModuleSkin(kZunoSkin, skin))
        return;
    const RECT& corner = m_rcLayout[panel.group][m_iPos];
    for (int i = 0; i < panel.count; ++i) {
        const PromptCtrl& part = panel.ctrls[i];
        // The table holds offset and size, while RECT needs edges. For example, a corner at 100,50
        // and a part at 10,20 sized 200 by 40 give 110,70,310,110.
        const RECT rect = {corner.left + part.x, corner.top + part.y, corner.left + part.x + part.cx,
                           corner.top + part.y + part.cy};
        IHVRCtrlBase* control = GetCtrl(static_cast<int>(part.id));
        // A control that exists keeps its images, font and key code. Its text is written again
        // only where the panel asks for it through textAgain.
        if (control) {
            control->SetCtrlRect(&rect);
            if (part.part == PromptPart::Text && panel.textAgain)
                control->SetText(Lang(kTavOnlineLang, part.text));
            AttachToSlot(control);
            continue;
        }
        const GUID& kind = part.part == PromptPart::Picture ? CtrlKindImage
                           : part.part == PromptPart::Text  ? CtrlKindText
                                                            : CtrlKindButton;
        control = MakeCtrl(kind, part.id, Box{rect.left, rect.top, part.cx, part.cy}, skin,
                           std::vector<int>(part.images, part.images + part.imageCount));
        if (!control)
            continue;
        switch (part.part) {
        case PromptPart::Picture:
            control->EnableCtrl(TRUE);
            break;
        case PromptPart::Text:
            control->SetTextFormat(kFormatCentre);
            control->SendCtrlMsg(kMsgTextSetup, 0, 0);
            // A negative entry means the new control starts without text. Passing it to Lang would
            // only log an out-of-range entry.
            if (part.text >= 0)
                control->SetText(Lang(kTavOnlineLang, part.text));
            SetFont(control, kFontBar, kWeightBar);
            break;
        case PromptPart::Key:
            SetPageCtrlKeyID(part.id, part.key, TRUE);
            control->SetTextFormat(kFormatCentre);
            // The text may use the whole key, so it gets the same rectangle as the control.
            control->SetTextRect(&rect);
            control->SendCtrlMsg(kMsgTextSetup, 0, 0);
            control->SetText(Lang(kTavOnlineLang, part.text));
            SetFont(control, kFontPromptKey, kWeightBar);
            break;
        }
        AttachToSlot(control);
    }
}

void CHVRNoticeDeck::AddConnectBt()
{
    BuildPrompt(kConnectPanel);
}

void CHVRNoticeDeck::AddStartNavi()
{
    BuildPrompt(kStartNaviPanel);
}

void CHVRNoticeDeck::AddZunoTipInfo()
{
    BuildPrompt(kZunoTipPanel);
}

void CHVRNoticeDeck::AddNoNavi()
{
    BuildPrompt(kNoNaviPanel);
}

// Works like BuildPrompt but with a skin and a layout group of its own, and with rows of the
// PanelCtrl kind, so key codes are set inside MakePanelCtrl.
void CHVRNoticeDeck::AddSiriInfo()
{
    WCHAR skin[MAX_PATH];
    if (!ModuleSkin(kVoiceSkin, skin))
        return;
    const RECT& corner = m_rcLayout[kVoiceGroup][m_iPos];
    for (const PanelCtrl& part : kVoiceCtrls) {
        const RECT rect = {corner.left + part.x, corner.top + part.y, corner.left + part.x + part.cx,
                           corner.top + part.y + part.cy};
        IHVRCtrlBase* control = GetCtrl(static_cast<int>(part.id));
        if (control) {
            control->SetCtrlRect(&rect);
        } else if ((control = MakePanelCtrl(part, corner.left, corner.top, skin))) {
            // This compares addresses and not GUID values, so a table row counts as a button only
            // if it points at CtrlKindButton itself. Other new parts are enabled here.
            if (part.kind != &CtrlKindButton)
                control->EnableCtrl(TRUE);
        }
        if (!control)
            continue;
        // Sent on each build, for a reused control as well. The state itself arrives later, when
        // OnBluetoothInfo handles kBtVoiceState for the same control.
        if (part.id == kVoiceCheck)
            control->SendCtrlMsg(kMsgCheckInit, 0, 0);
        AttachToSlot(control);
    }
}
