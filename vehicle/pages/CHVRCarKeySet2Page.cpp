/*
 * Differs from key page 1 in its button id and layout; both pages name the same skin.
 */
#include "vehicle/pages/CHVRCarKeySet2Page.h"

namespace {

constexpr const WCHAR* kSkin = u"CanBusKeyPage.QSkin";
constexpr const WCHAR* kXml = u"CanBusKeyPage2.Xml";
constexpr CarSubPageInfo kInfo = {vehicle::kBtnKeySet2, {}};

} // namespace

CHVRCarKeySet2Page::CHVRCarKeySet2Page() : CHVRCanBusSubPage(kInfo)
{
    SetSkinPath(kSkin);
    SetXMLPath(kXml);
}
