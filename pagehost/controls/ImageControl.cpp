/*
 * Answers the picture message by noting whether there is a picture and its size, and declines
 * other codes.
 */
#include "pagehost/controls/ImageControl.h"

#include "host/CtrlMsgCodes.h"
#include "host/IHVRImage.h"

namespace hvr::host {

bool ImageControl::HandleMsg(UINT code, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    if (code != kImageSetPicture)
        return false;
    ImageState& image = MutableState().image;
    IHVRImage* picture = reinterpret_cast<IHVRImage*>(wParam);
    // Cleared first, so that a null picture or a failed size query leaves no old size behind.
    image.bHasPicture = false;
    image.rcPictureSize = RECT{};
    result = 1;
    if (!picture)
        return true;
    RECT size = {};
    if (FAILED(picture->GetImageSize(&size))) {
        DebugLine("picture without a size, shown as none", 0);
        result = 0;
        return true;
    }
    image.bHasPicture = true;
    image.rcPictureSize = size;
    return true;
}

} // namespace hvr::host
