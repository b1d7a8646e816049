// Pages call their controls only through the virtual table: every control
// operation must sit in its contract slot. The slot of a declared operation is
// read from its pointer to member, whose encoding the C++ ABI fixes (the
// virtual table offset, tagged as virtual).

#include "host/IHVRCtrlBase.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

constexpr long kNotVirtual = -1;

template <class Iface, class Fn>
long SlotOf(Fn Iface::*member)
{
    struct Encoding {
        std::uintptr_t ptr;
        std::ptrdiff_t adj;
    };
    static_assert(sizeof(member) == sizeof(Encoding));
    Encoding e;
    std::memcpy(&e, &member, sizeof e);
#if defined(__arm__) || defined(__aarch64__)
    if ((e.adj & 1) == 0)
        return kNotVirtual;
    return static_cast<long>(e.ptr / sizeof(void*));
#else
    if ((e.ptr & 1) == 0)
        return kNotVirtual;
    return static_cast<long>((e.ptr - 1) / sizeof(void*));
#endif
}

TEST(CtrlSlots, EveryOperationSitsInItsContractSlot)
{
    struct Case {
        const char* operation;
        long declared;
        long slot;
    } cases[] = {
        {"QueryInterface", SlotOf(&IHVRCtrlBase::QueryInterface), 0},
        {"AddRef", SlotOf(&IHVRCtrlBase::AddRef), 1},
        {"Release", SlotOf(&IHVRCtrlBase::Release), 2},
        {"PtInCtrl", SlotOf(&IHVRCtrlBase::PtInCtrl), 3},
        {"EnableCtrl", SlotOf(&IHVRCtrlBase::EnableCtrl), 4},
        {"ShowCtrl", SlotOf(&IHVRCtrlBase::ShowCtrl), 5},
        {"IsCtrlShown", SlotOf(&IHVRCtrlBase::IsCtrlShown), 8},
        {"GetCtrlRect", SlotOf(&IHVRCtrlBase::GetCtrlRect), 9},
        {"GetCtrlArea", SlotOf(&IHVRCtrlBase::GetCtrlArea), 10},
        {"GetCtrlID", SlotOf(&IHVRCtrlBase::GetCtrlID), 11},
        {"SetText", SlotOf(&IHVRCtrlBase::SetText), 13},
        {"SetCtrlRect", SlotOf(&IHVRCtrlBase::SetCtrlRect), 14},
        {"MoveCtrl", SlotOf(&IHVRCtrlBase::MoveCtrl), 15},
        {"SetImages", SlotOf(&IHVRCtrlBase::SetImages), 16},
        {"SetTextColors", SlotOf(&IHVRCtrlBase::SetTextColors), 20},
        {"SetStringList", SlotOf(&IHVRCtrlBase::SetStringList), 21},
        {"SetTextFont", SlotOf(&IHVRCtrlBase::SetTextFont), 24},
        {"SetTextRect", SlotOf(&IHVRCtrlBase::SetTextRect), 26},
        {"MoveText", SlotOf(&IHVRCtrlBase::MoveText), 27},
        {"SetTextFormat", SlotOf(&IHVRCtrlBase::SetTextFormat), 28},
        {"SendCtrlMsg", SlotOf(&IHVRCtrlBase::SendCtrlMsg), 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        EXPECT_EQ(c.declared, c.slot);
    }
}

} // namespace
