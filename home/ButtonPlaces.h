#pragma once
// The ten button places of a launcher screen: the four skin images of each
// and the button and text rectangles of the two layouts (set A for the
// normal layout, set B for the wide one).

#include "platform/Types.h"

namespace home {

inline constexpr int kPlaceCount = 10;
inline constexpr int kPlacesPerTab = 9;  // with a paging arrow in place 9
inline constexpr int kArrowPlace = 9;
inline constexpr int kPlaceImageCount = 4;

struct PlaceImages {
    int nCount; // at most kPlaceImageCount
    int anImages[kPlaceImageCount];
};

class ButtonPlaces {
public:
    // The image set of a place (0 to 9); null outside.
    static const PlaceImages* Images(int place);
    // Button and text rectangles of a place, as RECTs (left, top, right,
    // bottom); false outside 0 to 9.
    static bool Rects(bool setB, int place, RECT& button, RECT& text);
    // The image count of a set, never above the set's capacity.
    static int CappedCount(const PlaceImages& images);
};

} // namespace home
