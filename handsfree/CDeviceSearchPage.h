#pragma once
// CDeviceSearchPage: the sub page of the device search; for now the frame and its tab only.

#include "handsfree/CBtStubPage.h"
#include "handsfree/HandsfreeIds.h"

class CDeviceSearchPage final : public CBtStubPage {
public:
    CDeviceSearchPage() : CBtStubPage(handsfree::kSubPageDeviceSearch, handsfree::kCtrlNoTab, handsfree::kDeviceSearchLayoutFile) {}
};
