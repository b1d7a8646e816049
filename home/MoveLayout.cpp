/*
 * Works out a button's top left corner from its slot and the number of moves alone, so slots can
 * be placed in any order.
 */
#include "home/MoveLayout.h"

#include "home/HomeDeckIds.h"

namespace home {

namespace {
constexpr int kButtonsPerColumn = 2;
}

bool MoveLayout::Place(int moves, int slot, int& x, int& y)
{
    const int columns = moves / kButtonsPerColumn;
    if (columns < 1 || slot < 0)
        return false;
    // On a 1024 pixel screen six moves give three columns and a gap of (1024 - 600) / 3 = 141, so
    // the columns start at 70, 411 and 752.
    const int gap = (kScreenWidth - columns * kMoveButtonWidth) / columns;
    x = gap / 2 + (slot / kButtonsPerColumn) * (kMoveButtonWidth + gap);
    y = slot % kButtonsPerColumn == 0 ? kMoveTopY : kMoveBottomY;
    return true;
}

} // namespace home
