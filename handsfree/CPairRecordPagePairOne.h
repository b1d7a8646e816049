#pragma once
// CPairRecordPagePairOne: the sub page of the paired devices; for now the frame and its tab only.

#include "handsfree/CBtStubPage.h"
#include "handsfree/HandsfreeIds.h"

class CPairRecordPagePairOne final : public CBtStubPage {
public:
    CPairRecordPagePairOne() : CBtStubPage(handsfree::kSubPagePaired, handsfree::kCtrlTabPaired, handsfree::kPairRecordLayoutFile) {}
};
