/*
 * Each test writes a small skin or picture file into the temporary program folder that
 * LayoutTestRoot makes, then asks a new Skins object for counts, labels and images. The cases
 * cover a numbered skin with gaps, indexes out of range, a missing skin and a bare picture file.
 * Returned images are cast to BoxImage to read their label, and the tests release what they were
 * given.
 */
#include "pagehost/layout/Skins.h"

#include "pagehost/layout/BoxImage.h"
#include "pagehost/layout/tests/LayoutTestRoot.h"
#include "platform/Debug.h"

#include <gtest/gtest.h>

namespace {

using hvr::host::BoxImage;
using hvr::host::Skins;

class SkinsTest : public LayoutTestRoot {};

// A plain line takes the index after the line before it, and N= sets the index: Audi is 0, BMW 1,
// Ford jumps to 5, so Honda is 6. The blank line uses no index, and 2= goes back to fill a gap.
// The highest index, 6, makes the count 7. "@home" is no size, so it stays in the label.
constexpr char kCarLogos[] =
    "; the car logos, in index order\n"
    "Audi\n"
    "BMW @ 200x100\n"
    "5=Ford@120x60\n"
    "Honda\n"
    "\n"
    "2=Mail@home\n";

struct LabelCase {
    int index;
    const char16_t* label;
    int width;
    int height;
};

constexpr LabelCase kLogos[] = {
    {0, u"Audi", Skins::kDefaultImageWidth, Skins::kDefaultImageHeight},
    {1, u"BMW", 200, 100},
    {2, u"Mail@home", Skins::kDefaultImageWidth, Skins::kDefaultImageHeight},
    {3, u"", Skins::kDefaultImageWidth, Skins::kDefaultImageHeight}, // a gap in the numbering
    {5, u"Ford", 120, 60},
    {6, u"Honda", Skins::kDefaultImageWidth, Skins::kDefaultImageHeight},
};

TEST_F(SkinsTest, SkinNamesItsImagesInIndexOrder)
{
    WriteProgramFile("CarLogos.qskin", kCarLogos);
    Skins skins;
    EXPECT_EQ(skins.ImageCount(u"CarLogos.qskin"), 7);
    int count = -1;
    // The full device path in other letter case must find the same file as the bare name.
    EXPECT_EQ(skins.GetSkinImageCount(u"\\PageHost\\carlogos.QSKIN", &count), S_OK);
    EXPECT_EQ(count, 7);
    for (const LabelCase& c : kLogos) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(skins.ImageLabel(u"CarLogos.qskin", c.index), c.label);
        IHVRImage* image = nullptr;
        ASSERT_EQ(skins.LoadSkinImage(u"CarLogos.qskin", c.index, &image), S_OK);
        ASSERT_NE(image, nullptr);
        RECT size = {-1, -1, -1, -1};
        EXPECT_EQ(image->GetImageSize(&size), S_OK);
        EXPECT_EQ(size.right - size.left, c.width);
        EXPECT_EQ(size.bottom - size.top, c.height);
        // The one row with an empty label is index 3, so the name expected for an unlabelled image
        // can be written out with #3.
        const std::u16string expected = *c.label ? std::u16string(c.label) : u"CarLogos.qskin#3";
        EXPECT_EQ(static_cast<BoxImage*>(image)->Label(), expected);
        image->Release();
    }
}

TEST_F(SkinsTest, ImagesOutsideTheSkinAreRefused)
{
    WriteProgramFile("HomeDeck.qskin", "Normal\nPressed\n");
    Skins skins;
    for (int index : {-1, 2, 10000}) {
        SCOPED_TRACE(index);
        IHVRImage* image = reinterpret_cast<IHVRImage*>(&skins); // must be cleared
        EXPECT_NE(skins.LoadSkinImage(u"HomeDeck.qskin", index, &image), S_OK);
        EXPECT_EQ(image, nullptr);
    }
    EXPECT_EQ(skins.ImageLabel(u"HomeDeck.qskin", 2), u"");
    EXPECT_EQ(skins.LoadSkinImage(u"HomeDeck.qskin", 0, nullptr), E_POINTER);
}

TEST_F(SkinsTest, MissingSkinHasNoImagesAndIsReportedOnce)
{
    Skins skins;
    hvr::DebugCapture capture;
    EXPECT_EQ(skins.ImageCount(u"Gone.qskin"), 0);
    // Starts at a value no answer gives, so the zero below shows that the failing call wrote it.
    int count = 101;
    EXPECT_NE(skins.GetSkinImageCount(u"Gone.qskin", &count), S_OK);
    EXPECT_EQ(count, 0);
    IHVRImage* image = nullptr;
    EXPECT_NE(skins.LoadSkinImage(u"Gone.qskin", 0, &image), S_OK);
    EXPECT_EQ(image, nullptr);
    EXPECT_EQ(skins.ImageLabel(u"Gone.qskin", 0), u"");
    int reports = 0;
    // Four lookups of the same missing skin went through one Skins object, yet one matching debug
    // line is expected.
    for (const std::u16string& line : capture.Lines())
        reports += line.find(u"Skin ") != std::u16string::npos && line.find(u"Gone.qskin") != std::u16string::npos;
    EXPECT_EQ(reports, 1);
}

TEST_F(SkinsTest, PlainPictureFileIsItsOnlyImage)
{
    WriteProgramFile("MyLogo.bmp", "BM");
    Skins skins;
    IHVRImage* image = nullptr;
    ASSERT_EQ(skins.LoadSkinImage(u"\\PageHost\\mylogo.bmp", 0, &image), S_OK);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(static_cast<BoxImage*>(image)->Label(), u"mylogo.bmp");
    image->Release();
    // The pointer still holds the released image here, so the null check after this call shows
    // that a refusal clears it.
    EXPECT_NE(skins.LoadSkinImage(u"\\PageHost\\mylogo.bmp", 1, &image), S_OK);
    EXPECT_EQ(image, nullptr);
    EXPECT_NE(skins.LoadSkinImage(u"\\PageHost\\nologo.bmp", 0, &image), S_OK);
}

} // namespace
