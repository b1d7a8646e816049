// The tyre pages through the stand-in host: the tyre settings values and tip
// panels, the wheel read-out's readings, marks, unit and panels.

#include "vehicle/tests/VehicleTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace vehicletest;

// The three lists run on without gap or overlap from 0xC840 to 0xC84D, so each control counts
// towards exactly one panel in OpenPanel.
constexpr UINT kPanel1[] = {0xC840, 0xC841, 0xC842, 0xC843, 0xC844};
constexpr UINT kPanel2[] = {0xC845, 0xC846, 0xC847, 0xC848, 0xC849, 0xC84A};
constexpr UINT kPanel3[] = {0xC84B, 0xC84C, 0xC84D};

// Which of the three panels shows, as 1, 2, 3 or 0 (a mix gives -1).
int OpenPanel(const hvr::pagetest::PageFixture& f)
{
    // True only when every control in the list has the wanted state. A half-shown panel therefore
    // fails for both true and false, which is how OpenPanel gets to -1, for example when 0xC84B
    // shows without 0xC84C.
    auto all = [&](const auto& ids, bool shown) {
        for (UINT id : ids)
            if (Shown(f, id) != shown)
                return false;
        return true;
    };
    if (all(kPanel1, false) && all(kPanel2, false) && all(kPanel3, false))
        return 0;
    if (all(kPanel1, true) && all(kPanel2, false) && all(kPanel3, false))
        return 1;
    if (all(kPanel1, false) && all(kPanel2, true) && all(kPanel3, false))
        return 2;
    if (all(kPanel1, false) && all(kPanel2, false) && all(kPanel3, true))
        return 3;
    return -1;
}

// Builds the 10-byte block sent with event 42: three single bytes, an unused zero at 3, the
// reading as a 4-byte int at 4 to 7, then tip and entry. The int is copied in the machine's own
// byte order, so 230 becomes E6 00 00 00 on a little-endian one.
std::vector<BYTE> TireBlock(BYTE s0, BYTE s2, BYTE noUnit, int reading, BYTE tip = 0, BYTE entry = 0)
{
    std::vector<BYTE> block(10, 0);
    block[0] = s0;
    block[1] = s2;
    block[2] = noUnit;
    std::memcpy(&block[4], &reading, 4);
    block[8] = tip;
    block[9] = entry;
    return block;
}

TEST(VehicleTirePage, ValuesReadingAndTheCarsTip)
{
    // 09 is binary 1001, and with the 15 zero bytes it makes the same 16-byte block that
    // BitsPayload({0, 3}) spells out.
    auto f = MakeFixture({.script = "answer CarBusSvc 43 block hex:09 zero:15\n", .subPage = 27});
    ASSERT_TRUE(f->Ready());
    EXPECT_EQ(OpenPanel(*f), 0);
    // Bits 0 and 3: two rows on one tab, arrows hidden.
    EXPECT_TRUE(Shown(*f, 0xC832) && Shown(*f, 0xC83E));
    EXPECT_FALSE(Shown(*f, 0xC836) || Shown(*f, 0xC58E));
    RunScript(*f, "event CarBusSvc 42 " + HexBlock(TireBlock(1, 0, 0, 230)));
    EXPECT_EQ(Text(*f, 0xC832), u"On");
    EXPECT_EQ(Text(*f, 0xC83A), u"Off");
    EXPECT_EQ(Text(*f, 0xC83E), u"230 kPa");
    EXPECT_EQ(OpenPanel(*f), 0);
    // The reading is signed, so -5 must come out with its minus sign. With noUnit set, the unit
    // goes but the space before it stays. Tip 1 with entry 4 opens panel 3, where the earlier
    // block with tip 0 left every panel closed.
    RunScript(*f, "event CarBusSvc 42 " + HexBlock(TireBlock(0, 1, 1, -5, 1, 4)));
    EXPECT_EQ(Text(*f, 0xC83E), u"-5 ");
    EXPECT_EQ(OpenPanel(*f), 3);
    EXPECT_EQ(Text(*f, 0xC84C), u"Check tyre pressure");
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(VehicleTirePage, PanelButtons)
{
    auto f = MakeFixture({.subPage = 27});
    ASSERT_TRUE(f->Ready());
    RunScript(*f, "event CarBusSvc 42 " + HexBlock(TireBlock(0, 0, 0, 0, 1, 4)));
    // Asserted, not just expected, because the tap below tests closing only if the panel is open.
    ASSERT_EQ(OpenPanel(*f), 3);
    ASSERT_TRUE(f->Tap(0xC84D));
    EXPECT_EQ(OpenPanel(*f), 0);
    EXPECT_EQ(f->CloseAndCheck(), "");
}

// Builds the 24-byte block sent with event 62: status, unit, four mark bytes at 2 to 5, two zero
// bytes, then four floats from offset 8. The last float fills bytes 20 to 23. Both vectors must
// hold at least four elements, since the loop indexes them unchecked.
std::vector<BYTE> ViewBlock(BYTE status, BYTE unit, std::vector<BYTE> marks, std::vector<float> readings)
{
    std::vector<BYTE> block(24, 0);
    block[0] = status;
    block[1] = unit;
    for (size_t k = 0; k < 4; ++k) {
        block[2 + k] = marks[k];
        std::memcpy(&block[8 + 4 * k], &readings[k], 4);
    }
    return block;
}

TEST(VehicleTireViewPage, ReadingsMarksAndUnit)
{
    auto f = MakeFixture({.subPage = 37});
    ASSERT_TRUE(f->Ready());
    // Wheel k has its mark at 0xCC54 + 2k and its reading at 0xCC55 + 2k, so marks {1, 0, 0, 1}
    // show 0xCC54 and 0xCC5A. Readings are rounded to whole numbers, 2.4 to 2 and 35.6 to 36, and
    // a zero is still written out.
    RunScript(*f, "event CarBusSvc 62 " + HexBlock(ViewBlock(0, 2, {1, 0, 0, 1}, {2.4f, 0.0f, 35.6f, 2.5f})));
    EXPECT_EQ(Text(*f, 0xCC52), u"Pressures normal");
    EXPECT_EQ(Text(*f, 0xCC55), u"2 bar");
    EXPECT_EQ(Text(*f, 0xCC57), u"0 bar");
    EXPECT_EQ(Text(*f, 0xCC59), u"36 bar");
    EXPECT_TRUE(Shown(*f, 0xCC54) && Shown(*f, 0xCC5A));
    EXPECT_FALSE(Shown(*f, 0xCC56) || Shown(*f, 0xCC58));
    // A negative reading (and one that is no number) hides its control and
    // keeps its text; unit 3 has no unit text.
    RunScript(*f, "event CarBusSvc 62 " +
                      HexBlock(ViewBlock(1, 3, {0, 0, 0, 0},
                                         {-1.0f, std::numeric_limits<float>::quiet_NaN(), 1.0f, 230.0f})));
    EXPECT_EQ(Text(*f, 0xCC52), u"Check the tyres");
    EXPECT_FALSE(Shown(*f, 0xCC55) || Shown(*f, 0xCC57));
    // Left over from the first event: the unit has changed since, yet the hidden control's text
    // was not rewritten.
    EXPECT_EQ(Text(*f, 0xCC55), u"2 bar");
    EXPECT_EQ(Text(*f, 0xCC59), u"1 ");
    EXPECT_EQ(Text(*f, 0xCC5B), u"230 ");
    // A valid reading has to bring back the control that the negative one hid, now with fresh text
    // and the text of unit 0.
    RunScript(*f, "event CarBusSvc 62 " + HexBlock(ViewBlock(0, 0, {0, 0, 0, 0}, {1.0f, 1.0f, 1.0f, 1.0f})));
    EXPECT_TRUE(Shown(*f, 0xCC55));
    EXPECT_EQ(Text(*f, 0xCC55), u"1 kPa");
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(VehicleTireViewPage, TipPanels)
{
    auto f = MakeFixture({.subPage = 37});
    ASSERT_TRUE(f->Ready());
    EXPECT_FALSE(Shown(*f, 0xCC5C) || Shown(*f, 0xCC61));
    ASSERT_TRUE(f->Tap(0xCC53));
    EXPECT_TRUE(Shown(*f, 0xCC5C) && Shown(*f, 0xCC60));
    // The last control of the first panel leads on to the second panel, and the last control of
    // the second closes it, so the taps must come in this order.
    ASSERT_TRUE(f->Tap(0xCC60));
    EXPECT_FALSE(Shown(*f, 0xCC5C));
    EXPECT_TRUE(Shown(*f, 0xCC61) && Shown(*f, 0xCC66));
    ASSERT_TRUE(f->Tap(0xCC66));
    EXPECT_FALSE(Shown(*f, 0xCC5C) || Shown(*f, 0xCC61));
    EXPECT_EQ(f->CloseAndCheck(), "");
}

} // namespace
