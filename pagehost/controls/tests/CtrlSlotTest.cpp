// Pages call their controls only through the virtual table: every control
// operation must sit in its contract slot. The slot of a declared operation is
// read from its pointer to member, whose encoding the C++ ABI fixes (the
// virtual table offset, tagged as virtual).

#include "host/IHVRCtrlBase.h"
#include "host/tests/SlotOf.h"

#include <gtest/gtest.h>

namespace {

using hvr::testing::SlotOf;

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
