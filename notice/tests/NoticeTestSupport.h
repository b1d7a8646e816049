#pragma once
// Shared helpers of the notice overlay's tests: a fixture over the real
// plug-in with the demo's files, notice blocks and reports raised through
// the page's own service registrations, and read-outs of what the host frame
// shows.

#include "host/Messages.h"
#include "pagehost/testing/PageFixture.h"
#include "services/core/SvcData.h"

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace noticetest {

using hvr::pagetest::PageFixture;

// extraFiles: more files for the program folder (Linux paths).
std::unique_ptr<PageFixture> MakeNotice(const std::string& script = "", const std::vector<std::string>& extraFiles = {});

// Raises WM_HVRTIPNOTICE (through CommSvc, as the unit's notice sender does)
// with wParam `code`, then pumps.
void Notice(PageFixture& f, std::array<int, 3> show, std::array<int, 3> style, DWORD code = 1);
// Slot 0 shows the style; slots 1 and 2 are hidden.
void ShowInSlot0(PageFixture& f, int style);

// A report of `service` with its message (or another one).
void Report(PageFixture& f, const char16_t* service, UINT message, DWORD code, const hvr::SvcData& data);
void Value(PageFixture& f, const char16_t* service, UINT message, DWORD code, LPARAM value);
template <class Block>
void BlockReport(PageFixture& f, const char16_t* service, UINT message, DWORD code, const Block& block)
{
    std::vector<BYTE> bytes(sizeof(block));
    std::memcpy(bytes.data(), &block, sizeof(block));
    Report(f, service, message, code, hvr::SvcData::Block(std::move(bytes)));
}

// AudioSvc's item block (code 224, 56 bytes) with the slider maximums the
// overlay reads in its first six bytes.
void Maximums(PageFixture& f, BYTE tone, BYTE volume, BYTE value3);

// Ids of the controls attached to the host frame, in attaching order.
std::vector<UINT> LayerIds();
bool Attached(UINT ctrlId);
// WM_HVRTIPUPDATE messages that reached the host window so far.
int Updates();
// The service calls made since `from` (an index into the call log) whose
// operation is one of the requests (Query*).
std::vector<std::string> QueriesSince(size_t from);
size_t CallCount();

// "(l,t,r,b)"
std::string Rc(const RECT& rect);
// The pen-down answer at a point (0: the overlay keeps it).
LRESULT PenDown(PageFixture& f, int x, int y);
LRESULT PenUp(PageFixture& f, int x, int y);
LRESULT PenMove(PageFixture& f, int x, int y);
// The slot rectangle the overlay keeps presses in, probed by pen-downs at
// its corners: true when every point inside is kept and those just outside
// are not.
bool KeepsExactly(PageFixture& f, const RECT& rect);
// No press is kept anywhere on the screen's grid of probe points.
bool KeepsNothing(PageFixture& f);

} // namespace noticetest
