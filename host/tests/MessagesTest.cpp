// The private messages and the named codes that pages dispatch on: a value
// used twice would send one service's report to another's handler.

#include "host/CommBlocks.h"
#include "host/Messages.h"

#include "platform/Window.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Pairs a code with its spelling, so that a failure names the constant as well as the number.
struct Named {
    const char* name;
    UINT value;
};

// The # operator takes the argument as written, so the name is kept even where the constant is
// itself a macro.
#define NAMED(x) {#x, static_cast<UINT>(x)}

// Insertion into the set reports false for a value already present: with 5, 6, 5 the third entry
// fails and its name is traced. EXPECT_TRUE lets the loop go on, so one run lists every repeat. N
// is deduced from the array, so tables can grow without a separate count.
template <size_t N>
void ExpectUnique(const Named (&table)[N])
{
    std::set<UINT> seen;
    for (const Named& n : table) {
        SCOPED_TRACE(n.name);
        EXPECT_TRUE(seen.insert(n.value).second) << "value " << n.value << " used twice";
    }
}

} // namespace

// The table is kept by hand: a new private message is covered only once it is added here.
TEST(PrivateMessages, AreDistinctAndAboveTheApplicationRange)
{
    const Named messages[] = {
        NAMED(WM_LISTSELECT), NAMED(WM_BTNSTATE), NAMED(WM_PAGEBROADCAST),
        NAMED(WM_HVRWALLPAPERCHANGED), NAMED(WM_HVRRADIOINFO), NAMED(WM_HVRCOMMINFO),
        NAMED(WM_HVRTIPNOTICE), NAMED(WM_HVRSATRADIOINFO), NAMED(WM_HVRBLUETOOTHINFO),
        NAMED(WM_HVRDVDINFO), NAMED(WM_HVRTVINFO), NAMED(WM_HVRSETAUDIOINFO),
        NAMED(WM_HVRMCUCOMMINFO), NAMED(WM_HVRICONSTATE), NAMED(WM_HVRCANBUSINFO),
        NAMED(WM_HVRWIFIINFO), NAMED(WM_HVRDIALERCMD), NAMED(WM_HVRIPODINFO),
        NAMED(WM_HVRTIPUPDATE), NAMED(WM_HVRDVDVIRTINFO), NAMED(WM_HVRCDCINFO),
        NAMED(WM_HVRSETTINGINFO), NAMED(WM_HVRFSETTINGINFO), NAMED(WM_FILEENUMEND),
    };
    ExpectUnique(messages);
    for (const Named& m : messages) {
        SCOPED_TRACE(m.name);
        // This message alone lies between WM_USER and WM_APP, both ends excluded; the others must
        // lie strictly above WM_APP.
        if (m.value == WM_FILEENUMEND) {
            EXPECT_GT(m.value, WM_USER);
            EXPECT_LT(m.value, WM_APP);
        } else {
            EXPECT_GT(m.value, WM_APP);
        }
    }
}

// Codes are compared only within their own message, because a handler sees the message before the
// code. The same number may therefore serve two different messages.
TEST(PrivateMessages, NamedCodesOfOneMessageAreDistinct)
{
    const Named comm[] = {
        NAMED(WPARAM_COMM_ICONDISPLAY), NAMED(kCommDateTime), NAMED(WPARAM_COMM_CURSOURCE),
        NAMED(WPARAM_COMM_FUCNTIONEX), NAMED(WPARAM_COMM_SKINCOLOR), NAMED(WPARAM_COMM_NETSTATE),
        NAMED(WPARAM_COMM_RELEASEPAGES),
    };
    const Named bluetooth[] = {
        NAMED(WPARAM_BT_STATE), NAMED(WPARAM_BT_LISTITEM), NAMED(WPARAM_BT_CURPAIRINDEX),
        NAMED(PARAM_BT_LISTEND), NAMED(WPARAM_BT_CLEARLIST), NAMED(WPARAM_BT_PHONELOADSTATE),
        NAMED(WPARAM_BT_CONNCETINGSTATE), NAMED(WPAARM_BT_CURCALLINFO),
        NAMED(WPARAM_BT_PAIROTALLPBINFO), NAMED(WPARAM_BT_PLAYERINFO),
    };
    const Named wifi[] = {NAMED(WPARAM_WIFI_CARDSTATE), NAMED(WPARAM_WIFI_DELLIST)};
    {
        // The trace lasts until the end of its block, so a failure carries the name of its own
        // message only.
        SCOPED_TRACE("WM_HVRCOMMINFO");
        ExpectUnique(comm);
    }
    {
        SCOPED_TRACE("WM_HVRBLUETOOTHINFO");
        ExpectUnique(bluetooth);
    }
    {
        SCOPED_TRACE("WM_HVRWIFIINFO");
        ExpectUnique(wifi);
    }
}
