#pragma once
// CMusicPage: the sub page of the phone's music; for now the frame and its tab only.

#include "handsfree/CBtStubPage.h"
#include "handsfree/HandsfreeIds.h"

class CMusicPage final : public CBtStubPage {
public:
    CMusicPage() : CBtStubPage(handsfree::kSubPageMusic, handsfree::kCtrlTabMusic, handsfree::kMusicLayoutFile) {}
};
