#pragma once
// Box: a control's place as the page tables give it (left, top, width,
// height), and ToRect, the RECT the host takes (right and bottom exclusive).

#include "platform/Types.h"

struct Box {
    int x, y, cx, cy;
    bool operator==(const Box&) const = default;
};

constexpr RECT ToRect(const Box& box)
{
    return {box.x, box.y, box.x + box.cx, box.y + box.cy};
}
