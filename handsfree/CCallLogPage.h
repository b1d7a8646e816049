#pragma once
// CCallLogPage: the sub page of the call logs; for now the frame and its tab only.

#include "handsfree/CBtStubPage.h"
#include "handsfree/HandsfreeIds.h"

class CCallLogPage final : public CBtStubPage {
public:
    CCallLogPage() : CBtStubPage(handsfree::kSubPageCallLog, handsfree::kCtrlTabCallLog, handsfree::kCallLogLayoutFile) {}
};
