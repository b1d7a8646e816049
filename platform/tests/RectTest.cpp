/*
 * Checks the Win32 rectangle functions, mostly on tables of small cases. A rectangle holds its
 * left and top edges but not its right and bottom ones, and one whose width or height is zero or
 * negative counts as empty. Result rectangles are compared through Same, so the tables lean on
 * EqualRect being right.
 */
#include "platform/Rect.h"

#include <gtest/gtest.h>

namespace {

constexpr RECT kZero{0, 0, 0, 0};

// Prints the four actual coordinates on a mismatch, which EXPECT_TRUE on EqualRect alone would not
// show.
testing::AssertionResult Same(const RECT& actual, const RECT& expected)
{
    if (EqualRect(&actual, &expected))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "{" << actual.left << "," << actual.top << "," << actual.right << ","
                                       << actual.bottom << "}";
}

// The larger left and top and the smaller right and bottom are kept: for the negative case -5,
// -10, 0 and -5. Edges that only touch leave zero width or height, which counts as no overlap.
TEST(Rect, IntersectKeepsTheCommonPartAndEmptiesTheTargetOtherwise)
{
    struct Case {
        const char* label;
        RECT a;
        RECT b;
        BOOL result;
        RECT expected;
    } cases[] = {
        {"overlap", {0, 0, 10, 10}, {5, 5, 15, 15}, TRUE, {5, 5, 10, 10}},
        {"contained", {0, 0, 10, 10}, {2, 3, 4, 5}, TRUE, {2, 3, 4, 5}},
        {"same", {1, 2, 3, 4}, {1, 2, 3, 4}, TRUE, {1, 2, 3, 4}},
        {"touching right edge", {0, 0, 10, 10}, {10, 0, 20, 10}, FALSE, kZero},
        {"touching bottom edge", {0, 0, 10, 10}, {0, 10, 10, 20}, FALSE, kZero},
        {"disjoint", {0, 0, 1, 1}, {5, 5, 6, 6}, FALSE, kZero},
        {"one empty", {0, 0, 10, 10}, {3, 3, 3, 8}, FALSE, kZero},
        {"negative coordinates", {-10, -10, 0, 0}, {-5, -20, 5, -5}, TRUE, {-5, -10, 0, -5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Starts at values no case expects, so a function that returns FALSE without writing the
        // target is caught.
        RECT out{7, 7, 7, 7};
        EXPECT_EQ(IntersectRect(&out, &c.a, &c.b), c.result);
        EXPECT_TRUE(Same(out, c.expected));
        // The operands are swapped because their order must not matter.
        EXPECT_EQ(IntersectRect(&out, &c.b, &c.a), c.result);
        EXPECT_TRUE(Same(out, c.expected));
    }
}

// An empty operand adds nothing, wherever it lies: were {100, 100, 100, 200} counted with {1, 2,
// 3, 4}, the result would grow to {1, 2, 100, 200}.
TEST(Rect, UnionCoversBothAndSkipsEmptyOperands)
{
    struct Case {
        const char* label;
        RECT a;
        RECT b;
        BOOL result;
        RECT expected;
    } cases[] = {
        {"disjoint", {0, 0, 1, 1}, {5, 5, 6, 6}, TRUE, {0, 0, 6, 6}},
        {"overlap", {0, 0, 10, 10}, {5, -5, 15, 5}, TRUE, {0, -5, 15, 10}},
        {"first empty", {100, 100, 100, 200}, {1, 2, 3, 4}, TRUE, {1, 2, 3, 4}},
        {"second empty", {1, 2, 3, 4}, {-50, -50, -60, -40}, TRUE, {1, 2, 3, 4}},
        {"both empty", {0, 0, 0, 0}, {5, 5, 5, 9}, FALSE, kZero},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        RECT out{7, 7, 7, 7};
        EXPECT_EQ(UnionRect(&out, &c.a, &c.b), c.result);
        EXPECT_TRUE(Same(out, c.expected));
        EXPECT_EQ(UnionRect(&out, &c.b, &c.a), c.result);
        EXPECT_TRUE(Same(out, c.expected));
    }
}

TEST(Rect, EmptinessAndPointsAtTheEdges)
{
    struct EmptyCase {
        RECT r;
        BOOL empty;
    } empties[] = {
        {{0, 0, 1, 1}, FALSE}, {{0, 0, 0, 5}, TRUE}, {{0, 0, 5, 0}, TRUE}, {{5, 0, 0, 5}, TRUE}, {{0, 5, 5, 0}, TRUE},
    };
    for (const EmptyCase& c : empties) {
        SCOPED_TRACE(testing::Message() << c.r.left << "," << c.r.top << "," << c.r.right << "," << c.r.bottom);
        EXPECT_EQ(IsRectEmpty(&c.r), c.empty);
    }

    // The last point inside is {29, 39}: x runs from 10 to 29 and y from 20 to 39.
    const RECT r{10, 20, 30, 40};
    struct PointCase {
        POINT p;
        BOOL inside;
    } points[] = {
        {{10, 20}, TRUE},  {{29, 39}, TRUE},  {{30, 20}, FALSE}, {{10, 40}, FALSE},
        {{9, 25}, FALSE},  {{15, 19}, FALSE}, {{29, 20}, TRUE},  {{10, 39}, TRUE},
    };
    for (const PointCase& c : points) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
        EXPECT_EQ(PtInRect(&r, c.p), c.inside);
    }
}

TEST(Rect, MovingGrowingAndNullArguments)
{
    RECT r{};
    EXPECT_TRUE(SetRect(&r, 1, 2, 3, 4));
    EXPECT_TRUE(Same(r, {1, 2, 3, 4}));
    EXPECT_TRUE(OffsetRect(&r, 10, -2));
    EXPECT_TRUE(Same(r, {11, 0, 13, 2}));
    EXPECT_TRUE(InflateRect(&r, 1, 2));
    EXPECT_TRUE(Same(r, {10, -2, 14, 4}));
    // The rectangle is 4 wide and 6 high, and shrinking takes 2 and 3 off each side: {12, 1, 12,
    // 1} has no area left.
    EXPECT_TRUE(InflateRect(&r, -2, -3));
    EXPECT_TRUE(IsRectEmpty(&r));
    RECT copy{};
    EXPECT_TRUE(CopyRect(&copy, &r));
    EXPECT_TRUE(EqualRect(&copy, &r));
    EXPECT_TRUE(SetRectEmpty(&copy));
    EXPECT_TRUE(Same(copy, kZero));

    // Null arguments return FALSE instead of crashing, apart from IsRectEmpty, which treats a
    // missing rectangle as empty.
    const RECT a{0, 0, 1, 1};
    EXPECT_FALSE(SetRect(nullptr, 0, 0, 1, 1));
    EXPECT_FALSE(CopyRect(nullptr, &a));
    EXPECT_FALSE(CopyRect(&r, nullptr));
    EXPECT_TRUE(IsRectEmpty(nullptr));
    EXPECT_FALSE(EqualRect(&a, nullptr));
    EXPECT_FALSE(PtInRect(nullptr, POINT{0, 0}));
    EXPECT_FALSE(OffsetRect(nullptr, 1, 1));
    EXPECT_FALSE(InflateRect(nullptr, 1, 1));
    EXPECT_FALSE(IntersectRect(nullptr, &a, &a));
    EXPECT_FALSE(IntersectRect(&r, nullptr, &a));
    EXPECT_FALSE(UnionRect(&r, &a, nullptr));
}

} // namespace
