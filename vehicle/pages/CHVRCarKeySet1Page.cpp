/*
 * Hands the base page its button id with an empty second part, then names the skin and layout.
 */
#include "vehicle/pages/CHVRCarKeySet1Page.h"

namespace {

constexpr const WCHAR* kSkin = u"CanBusKeyPage.QSkin";
constexpr const WCHAR* kXml = u"CanBusKeyPage1.Xml";
constexpr CarSubPageInfo kInfo = {vehicle::kBtnKeySet1, {}};

} // namespace

CHVRCarKeySet1Page::CHVRCarKeySet1Page() : CHVRCanBusSubPage(kInfo)
{
    SetSkinPath(kSkin);
    SetXMLPath(kXml);
}
