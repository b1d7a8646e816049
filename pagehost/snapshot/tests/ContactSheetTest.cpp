// The contact sheets: a dozen snapshots to a sheet, three across and four
// down at half size, each sheet small enough to open at once.

#include "pagehost/snapshot/ContactSheet.h"
#include "pagehost/snapshot/Snapshot.h"
#include "pagehost/snapshot/tests/SnapshotTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace hvr::host::test {

namespace {

// A screen-sized snapshot of one colour, told apart by its number.
Canvas Picture(int number)
{
    return Canvas(kSnapshotWidth, kSnapshotHeight,
                  Rgb{static_cast<BYTE>(20 * number), static_cast<BYTE>(255 - 10 * number), 90});
}

ContactSheet SheetOf(int snapshots)
{
    ContactSheet sheet;
    for (int i = 0; i < snapshots; ++i)
        sheet.Add("shot-" + std::to_string(i), Picture(i));
    return sheet;
}

// The middle of the tile at that place of a sheet: the 512 x 300 tiles
// start 12 pixels in, 524 apart across, 338 apart down, below a 26 pixel
// caption.
Rgb TileMiddle(const Canvas& canvas, int column, int row)
{
    return canvas.Pixel(12 + column * 524 + 256, 12 + row * 338 + 26 + 150);
}

} // namespace

TEST(ContactSheet, ThirteenSnapshotsFillTwoSheetsEachSmallEnoughToOpen)
{
    const ContactSheet sheet = SheetOf(13);
    ASSERT_EQ(sheet.SheetCount(), 2u);
    EXPECT_EQ(sheet.FileName("contact-sheet", 0), "contact-sheet-1.png");
    EXPECT_EQ(sheet.FileName("contact-sheet", 1), "contact-sheet-2.png");

    const Canvas first = sheet.Render(0);
    EXPECT_EQ(first.Width(), 1584);
    EXPECT_EQ(first.Height(), 1364);
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(TileMiddle(first, i % 3, i / 3), Picture(i).Pixel(0, 0));
    }
    // The thirteenth alone on the second sheet, which is only as large as it.
    const Canvas second = sheet.Render(1);
    EXPECT_EQ(second.Width(), 536);
    EXPECT_EQ(second.Height(), 350);
    EXPECT_EQ(TileMiddle(second, 0, 0), Picture(12).Pixel(0, 0));
    EXPECT_TRUE(sheet.Render(2).Empty());

    ScratchFolder folder;
    ASSERT_TRUE(sheet.Write(1, folder.File("two.png")));
    const PngPicture written = ReadPng(folder.File("two.png"));
    ASSERT_TRUE(written.read);
    EXPECT_EQ(written.width, 536);
    EXPECT_EQ(written.height, 350);
    EXPECT_FALSE(sheet.Write(2, folder.File("three.png")));
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"two.png"});
}

TEST(ContactSheet, ADozenKeepOneSheetWithThePlainName)
{
    const ContactSheet dozen = SheetOf(12);
    EXPECT_EQ(dozen.SheetCount(), 1u);
    EXPECT_EQ(dozen.FileName("contact-sheet", 0), "contact-sheet.png");
    EXPECT_EQ(dozen.Render(0).Height(), 1364);
    const ContactSheet two = SheetOf(2);
    EXPECT_EQ(two.Render(0).Width(), 1060) << "two across";
    EXPECT_EQ(two.Render(0).Height(), 350);
    const ContactSheet none = SheetOf(0);
    EXPECT_EQ(none.SheetCount(), 0u);
    EXPECT_FALSE(none.Write(0, "/nonexistent/contact-sheet.png"));
}

} // namespace hvr::host::test
