/*
 * Holds the fixed geometry and skin images of the button places in one constant table and hands
 * them out by place number. Place numbers are range-checked before the table is indexed, and the
 * rectangles are converted from the stored boxes on each request.
 */
#include "home/ButtonPlaces.h"

#include "common/PageBox.h"

namespace home {

namespace {

struct Place {
    PlaceImages images;
    Box buttonA, textA, buttonB, textB;
};

// Rows run down the screen with even places on the left and odd ones on the right. Boxes hold x,
// y, width and height: button A of place 9 ends at 853 + 171 = 1024 and 495 + 105 = 600.
constexpr Place kPlaces[kPlaceCount] = {
    {{4, {100, 99, 98, 101}}, {0, 66, 189, 101}, {14, 78, 153, 76}, {0, 66, 193, 102}, {0, 71, 153, 76}},
    {{4, {141, 140, 139, 142}}, {834, 66, 189, 101}, {868, 78, 145, 76}, {835, 66, 189, 102}, {872, 71, 145, 76}},
    {{4, {104, 103, 102, 105}}, {11, 172, 193, 102}, {44, 187, 145, 76}, {10, 174, 204, 102}, {44, 187, 145, 76}},
    {{4, {145, 144, 143, 146}}, {820, 173, 193, 102}, {839, 187, 145, 76}, {821, 174, 193, 102}, {839, 187, 145, 76}},
    {{4, {108, 107, 106, 109}}, {28, 279, 176, 102}, {50, 292, 145, 76}, {29, 282, 177, 102}, {50, 292, 145, 76}},
    {{4, {149, 148, 147, 150}}, {820, 280, 176, 102}, {828, 292, 145, 76}, {821, 282, 175, 102}, {828, 292, 145, 76}},
    {{4, {112, 111, 110, 113}}, {0, 388, 198, 102}, {28, 400, 145, 76}, {0, 390, 197, 102}, {28, 400, 145, 76}},
    {{4, {153, 152, 151, 154}}, {826, 387, 198, 102}, {860, 400, 145, 76}, {825, 390, 199, 102}, {860, 400, 145, 76}},
    {{4, {116, 115, 114, 117}}, {0, 495, 171, 105}, {0, 501, 145, 76}, {0, 498, 170, 102}, {0, 511, 140, 76}},
    {{4, {157, 156, 155, 158}}, {853, 495, 171, 105}, {883, 501, 145, 76}, {855, 498, 169, 102}, {883, 511, 145, 76}},
};

bool InRange(int place)
{
    return place >= 0 && place < kPlaceCount;
}

} // namespace

const PlaceImages* ButtonPlaces::Images(int place)
{
    return InRange(place) ? &kPlaces[place].images : nullptr;
}

// On false, button and text keep what the caller had in them.
bool ButtonPlaces::Rects(bool setB, int place, RECT& button, RECT& text)
{
    if (!InRange(place))
        return false;
    const Place& p = kPlaces[place];
    button = ToRect(setB ? p.buttonB : p.buttonA);
    text = ToRect(setB ? p.textB : p.textA);
    return true;
}

// Bounds loops over anImages: a count of 6 gives 4, and -1 gives 0.
int ButtonPlaces::CappedCount(const PlaceImages& images)
{
    if (images.nCount < 0)
        return 0;
    return images.nCount > kPlaceImageCount ? kPlaceImageCount : images.nCount;
}

} // namespace home
