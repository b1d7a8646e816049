/*
 * Supplies the rows from which the phone frame's panel and keyboard are made. The panel is a fixed
 * table written out through two small row helpers, while the keyboard is worked out from a compact
 * list of key rows: each key's place follows from the widths of the keys before it, and its images
 * and key id from its control id. Both lists are handed out as a pointer with a count and stay in
 * place for the life of the program, so callers must not free them.
 */
#include "handsfree/BtFrameCtrls.h"

#include "handsfree/HandsfreeIds.h"
#include "host/CtrlKinds.h"

#include <array>

namespace handsfree {
namespace {

constexpr COLORREF kGrey = RGB(202, 203, 204);
constexpr COLORREF kBlue = RGB(0, 128, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr int kTabFont = 24;
constexpr int kTabWeight = 500;
constexpr UINT kFormatLeft = 36;
constexpr UINT kFormatLine = 32;
constexpr UINT kFormatCentre = 37;
constexpr UINT kFormatRight = 38;

// Only the first image is set; the other slots stay 0 and imageCount tells readers to ignore them.
constexpr BtCtrlSpec Image(UINT id, Box box, int image)
{
    return BtCtrlSpec{.id = id, .kind = &CtrlKindImage, .box = box, .imageCount = 1, .images = {image}};
}

// The four images are derived from b: the paired tab's 215 gives 215, 213, 215, 214, so a new base
// needs the two images below it as well. The text rectangle uses the same coordinates as the box,
// not an offset inside it. The second colour is a parameter because the paired tab has blue there
// and the other tabs white.
constexpr BtCtrlSpec Tab(UINT id, Box box, int b, UINT key, UINT format, Box text, COLORREF second)
{
    return BtCtrlSpec{.id = id, .kind = &CtrlKindButton, .box = box, .imageCount = 4,
                      .images = {b, b - 2, b, b - 1}, .keyId = key, .commonKey = true,
                      .fontHeight = kTabFont, .fontWeight = kTabWeight, .format = format, .colourCount = 4,
                      .colours = {kGrey, second, kGrey, kBlue}, .textBox = text};
}

// The pop-up's picture, close button and text come last and all start hidden. Picture and close
// button share one rectangle and one image, so moving the pop-up means changing both rows, and the
// text's box with them.
const BtCtrlSpec kPanel[] = {
    Image(kCtrlSidePanel, {0, 53, 191, 375}, 176),
    Image(5330, {0, 108, 143, 4}, 142),
    Image(5331, {21, 168, 134, 4}, 143),
    Image(5332, {23, 228, 136, 4}, 144),
    Image(5333, {11, 289, 149, 4}, 144),
    Image(5334, {0, 350, 147, 4}, 146),
    Tab(kCtrlTabPaired, {2, 53, 135, 56}, 215, kKeyTabPaired, kFormatLeft, {55, 60, 100, 50}, kBlue),
    Tab(kCtrlTabDial, {22, 111, 135, 56}, 149, kKeyTabDial, kFormatLeft, {77, 118, 100, 50}, kWhite),
    Tab(kCtrlTabPhoneBook, {32, 172, 135, 56}, 179, kKeyTabPhoneBook, kFormatLine, {74, 193, 100, 50}, kWhite),
    Tab(kCtrlTabCallLog, {32, 232, 135, 56}, 225, kKeyTabCallLog, kFormatLeft, {70, 240, 100, 50}, kWhite),
    Tab(kCtrlTabMusic, {25, 293, 135, 56}, 187, kKeyTabMusic, kFormatLine, {71, 314, 100, 50}, kWhite),
    Tab(kCtrlTabSettings, {5, 354, 135, 56}, 183, kKeyTabSettings, kFormatLine, {60, 373, 100, 50}, kWhite),
    BtCtrlSpec{.id = kCtrlPopupPicture, .kind = &CtrlKindImage, .box = {250, 160, 439, 213}, .imageCount = 4,
               .images = {kImagePopup, kImagePopup, kImagePopup, kImagePopup},
               .after = BtCtrlAfter::EnableAndHide},
    BtCtrlSpec{.id = kCtrlPopupClose, .kind = &CtrlKindButton, .box = {250, 160, 439, 213}, .imageCount = 4,
               .images = {kImagePopup, kImagePopup, kImagePopup, kImagePopup}, .after = BtCtrlAfter::Hide},
    BtCtrlSpec{.id = kCtrlPopupText, .kind = &CtrlKindText, .box = {260, 130, 419, 213}, .fontHeight = 25,
               .fontWeight = 500, .format = kFormatCentre, .colourCount = 4,
               .colours = {kBlack, kWhite, kBlack, kWhite}, .textSetup = 0, .after = BtCtrlAfter::Hide},
};

// One keyboard row: its top, the left of its first key, its keys.
struct KeyRow {
    int top;
    int left;
    // A shorter row leaves its last entries 0; only the first count entries are keys.
    std::array<UINT, 13> keys;
    int count;
};

// The counts add up to 3 + 13 + 13 + 12 = 41, which kKeyboardKeyCount must match because
// BuildKeyboard sizes its array by it. The ids are 5198 to 5238, each used once. The first row
// starts at 609, just right of the input line, which ends at 20 + 584 = 604.
constexpr KeyRow kKeyRows[] = {
    {239, 609, {5234, 5224, 5238}, 3},
    {298, 19, {5214, 5220, 5202, 5215, 5217, 5222, 5218, 5206, 5212, 5213, 5225, 5226, 5227}, 13},
    {357, 19, {5237, 5198, 5216, 5201, 5203, 5204, 5205, 5207, 5208, 5209, 5228, 5229, 5230}, 13},
    {416, 19, {5235, 5236, 5223, 5221, 5200, 5219, 5199, 5211, 5210, 5231, 5232, 5233}, 12},
};

// The base image and key id of a keyboard key.
void KeyLook(UINT id, int& image, UINT& key)
{
    // Letter controls and their key ids run in parallel, so the offset carries over: the third
    // letter control gets kKeyFirstLetter + 2. Digits work the same way below.
    if (id >= kCtrlFirstLetterKey && id < kCtrlFirstLetterKey + kLetterCount) {
        image = kImageKeyLetter;
        key = kKeyFirstLetter + (id - kCtrlFirstLetterKey);
        return;
    }
    if (id >= kCtrlFirstDigitKey && id < kCtrlFirstDigitKey + kDigitCount) {
        image = kImageKeyLetter;
        key = kKeyFirstDigit + (id - kCtrlFirstDigitKey);
        return;
    }
    switch (id) {
    case kCtrlKeyPhoneCmd: image = kImageKeyPhoneCmd; key = 0; return;
    case kCtrlKey5238: image = kImageKey5238; key = kKeyKey5238; return;
    case kCtrlKey5237: image = kImageKey5237; key = kKeyKey5237; return;
    case kCtrlKeyWide: image = kImageKeyWide; key = kKeyWide; return;
    case kCtrlKey5236: image = kImageKey5236; key = kKeyKey5236; return;
    // Any other id still gets the plain letter image, but key id 0, which means no key.
    default: image = kImageKeyLetter; key = 0; return;
    }
}

std::array<BtCtrlSpec, 2 + kKeyboardKeyCount> BuildKeyboard()
{
    std::array<BtCtrlSpec, 2 + kKeyboardKeyCount> specs{};
    specs[0] = BtCtrlSpec{.id = kCtrlKeyboardBack, .kind = &CtrlKindButton, .box = {0, 232, 800, 248},
                          .imageCount = 2, .images = {154, 154}, .keyId = kKeyKeyboardBack, .commonKey = true,
                          .keyOnlyWhenMade = true};
    specs[1] = BtCtrlSpec{.id = kCtrlInputLine, .kind = &CtrlKindText, .box = {20, 239, 584, 59}, .fontHeight = 32,
                          .fontWeight = 800, .format = kFormatRight, .colourCount = 1, .colours = {kWhite}};
    // Slots 0 and 1 hold the backdrop and the input line, so the keys start at 2.
    size_t at = 2;
    for (const KeyRow& row : kKeyRows) {
        int left = row.left;
        for (int i = 0; i < row.count; ++i) {
            const UINT id = row.keys[static_cast<size_t>(i)];
            // Only one key has a width of its own; the height is the same for all.
            const int width = id == kCtrlKeyWide ? kWideKeySize : kKeySize;
            int b = 0;
            UINT key = 0;
            KeyLook(id, b, key);
            const Box box = {left, row.top, width, kKeySize};
            // Keys take their images from both sides of the base, b - 1 and b + 1, unlike the
            // tabs, which use the two below it. The text rectangle is the whole key.
            BtCtrlSpec spec{.id = id, .kind = &CtrlKindButton, .box = box, .imageCount = 4,
                            .images = {b, b - 1, b, b + 1}, .keyId = key, .colourCount = 1, .colours = {kBlack},
                            .textBox = box};
            // This key has no key id from KeyLook; it is the one control here that sends a command
            // when held.
            if (id == kCtrlKeyPhoneCmd) {
                spec.heldCommand = kCmdPhoneKeyHeld;
                spec.holdTime = kPhoneKeyHoldMs;
            }
            specs[at++] = spec;
            // Advancing by the key's own width makes the keys touch, and moves those after the
            // wide key further right.
            left += width;
        }
    }
    return specs;
}

} // namespace

const BtCtrlSpec* FramePanelCtrls(size_t& count)
{
    count = std::size(kPanel);
    return kPanel;
}

const BtCtrlSpec* KeyboardCtrls(size_t& count)
{
    // Built on the first call and then kept, so the returned pointer stays valid and later calls
    // cost nothing.
    static const std::array<BtCtrlSpec, 2 + kKeyboardKeyCount> keyboard = BuildKeyboard();
    count = keyboard.size();
    return keyboard.data();
}

} // namespace handsfree
