#pragma once
// The geometry of the launcher's alternative layout (MoveButtons): buttons
// of 200 by 150 pixels in columns two high, at y 20 and y 190, the columns
// spread evenly over the screen width.

namespace home {

class MoveLayout {
public:
    // Where button `slot` (0 first: top, bottom, then the next column) of a
    // layout of `moves` buttons goes; false when fewer than two moves leave
    // no column to spread.
    static bool Place(int moves, int slot, int& x, int& y);
};

} // namespace home
