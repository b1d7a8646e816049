#pragma once
// The flash root of the unit: "\HVRFlash\" when that folder exists, else
// "\NANDFlash\" when that one does; none without either.

#include "platform/Types.h"

#include <string>

namespace settings::connect {

// The flash root's path of the file name ("\HVRFlash\RasInfo.ini"); empty
// when the unit has neither folder.
std::u16string FlashRootPath(const WCHAR* name);

} // namespace settings::connect
