#pragma once
// CSettingPage: the sub page of the phone settings; for now the frame and its tab only.

#include "handsfree/CBtStubPage.h"
#include "handsfree/HandsfreeIds.h"

class CSettingPage final : public CBtStubPage {
public:
    CSettingPage() : CBtStubPage(handsfree::kSubPageSettings, handsfree::kCtrlTabSettings, handsfree::kSettingsLayoutFile) {}
};
