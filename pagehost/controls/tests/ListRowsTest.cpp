/*
 * Checks ListRows against a plain std::vector that goes through the same operations. The rows are
 * kept in blocks, so the long test runs phases that grow, split and empty them, and compares the
 * two containers after each phase. The short test covers indices beyond the rows and the
 * replacement of a whole list.
 */
#include "pagehost/controls/ListRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace hvr::host::test {
namespace {

using Row = ListRows::Row;

// Reads the rows both ways the host reads them: by index and from the front.
void ExpectSameRows(const ListRows& rows, const std::vector<Row>& expected)
{
    // Stops here if the sizes differ, since the loop below indexes both containers up to the
    // expected size.
    ASSERT_EQ(rows.size(), expected.size());
    EXPECT_EQ(rows.empty(), expected.empty());
    // A row is recognised by the number in its first cell, so the rows under test need at least
    // one cell.
    for (size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(rows[i][0].nData, expected[i][0].nData) << "row " << i;
    size_t walked = 0;
    for (const Row& row : rows) {
        // Checked before the vector is indexed: a walk that runs past the end must fail here and
        // not read beyond expected. A walk that ends early is caught by the count after the loop.
        ASSERT_LT(walked, expected.size());
        ASSERT_EQ(row[0].nData, expected[walked][0].nData) << "row " << walked << " walked";
        ++walked;
    }
    EXPECT_EQ(walked, expected.size());
}

// Inserts and erases at the front, the back, block edges, one place and
// anywhere, over many blocks, against a plain vector doing the same.
TEST(ListRows, RowsGoWhereAVectorPutsThem)
{
    enum class Op { Append, InsertAt, InsertAnywhere, EraseAt, EraseAnywhere, Rewrite };
    constexpr size_t kBlock = ListRows::kBlockRows;
    struct Phase {
        const char* name;
        Op op;
        int count;
        size_t at = 0; // InsertAt, EraseAt: the index (beyond the rows: the last)
    } phases[] = {
        {"appended over three blocks", Op::Append, static_cast<int>(2 * kBlock + 40)},
        {"inserted at the front", Op::InsertAt, 300, 0},
        {"inserted at one place (its block splits)", Op::InsertAt, 700, 450},
        {"inserted at a block's first row", Op::InsertAt, 20, kBlock},
        {"inserted before the last row", Op::InsertAt, 20, static_cast<size_t>(-1)},
        {"inserted anywhere", Op::InsertAnywhere, 1500},
        {"cells changed through the index", Op::Rewrite, 1},
        {"erased anywhere", Op::EraseAnywhere, 1200},
        {"erased from the front", Op::EraseAt, 400, 0},
        {"erased from the back", Op::EraseAt, 400, static_cast<size_t>(-1)},
        {"appended after the erases", Op::Append, 300},
        {"inserted anywhere again", Op::InsertAnywhere, 600},
        {"erased until none is left", Op::EraseAnywhere, 1000000},
    };
    ListRows rows;
    std::vector<Row> expected;
    int serial = 0;
    unsigned seed = 7;
    auto next = [&seed] {
        // The seed is fixed, so a failure repeats on the next run. The shift drops the low bits,
        // which in this kind of generator repeat after short periods.
        seed = seed * 1103515245u + 12345u;
        return static_cast<size_t>((seed >> 8) & 0xFFFFFF);
    };
    for (const Phase& phase : phases) {
        SCOPED_TRACE(phase.name);
        // The second condition ends the last phase once no row is left; its count is just a bound
        // that is never reached. It also keeps the modulo below from dividing by zero.
        for (int n = 0; n < phase.count && !(phase.op == Op::EraseAnywhere && expected.empty()); ++n) {
            const Row row{ListCell{u"row", serial++}};
            const size_t last = expected.empty() ? 0 : expected.size() - 1;
            // Limits the index to the last row, so the largest size_t means "the last row" however
            // many there are. An insert there lands before the last row, not behind it.
            const size_t at = std::min(phase.at, last);
            switch (phase.op) {
            case Op::Append:
                rows.push_back(row);
                expected.push_back(row);
                break;
            case Op::InsertAt:
                rows.insert(at, row);
                expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(at), row);
                break;
            case Op::InsertAnywhere: {
                // One more than the row count, so the place behind the last row can come up too.
                // The erase below leaves that out, as no row is there.
                const size_t anywhere = next() % (expected.size() + 1);
                rows.insert(anywhere, row);
                expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(anywhere), row);
                break;
            }
            case Op::EraseAt:
                rows.erase(at);
                expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(at));
                break;
            case Op::EraseAnywhere: {
                const size_t anywhere = next() % expected.size();
                rows.erase(anywhere);
                expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(anywhere));
                break;
            }
            case Op::Rewrite:
                for (size_t i = 0; i < expected.size(); i += 7) {
                    // Writes through the index into the container itself. If the index gave a
                    // copy, the new value would be lost and the comparison would fail. Row 14, for
                    // example, becomes -14.
                    rows[i][0].nData = -static_cast<int>(i);
                    expected[i][0].nData = -static_cast<int>(i);
                }
                break;
            }
        }
        ExpectSameRows(rows, expected);
    }
    EXPECT_TRUE(rows.empty());
}

// An index beyond the rows appends on insert and erases nothing; a list
// given as a whole replaces what it held.
TEST(ListRows, OutsideIndicesAppendOrChangeNothingAndAWholeListReplaces)
{
    ListRows rows{{ListCell{u"a", 1}}, {ListCell{u"b", 2}}};
    rows.insert(9, Row{ListCell{u"c", 3}});
    // There are three rows after the insert, so 3 is the first index without a row.
    rows.erase(3);
    ExpectSameRows(rows, {{ListCell{u"a", 1}}, {ListCell{u"b", 2}}, {ListCell{u"c", 3}}});
    rows = {{ListCell{u"x", 9}}};
    ExpectSameRows(rows, {{ListCell{u"x", 9}}});
    rows.clear();
    // An insert must also work on a list that was just cleared and has no rows to go in front of.
    rows.insert(0, Row{ListCell{u"y", 4}});
    ExpectSameRows(rows, {{ListCell{u"y", 4}}});
}

} // namespace
} // namespace hvr::host::test
