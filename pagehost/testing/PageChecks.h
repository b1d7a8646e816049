#pragma once
// Read-outs and blocks that every plug-in's page tests use: whether a
// control is there, shown or enabled, the calls of one service, rectangles
// compared, CommSvc's function flags block, and the live pages by class.

#include "pagehost/testing/PageFixture.h"
#include "platform/Types.h"

#include <cstddef>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace hvr::pagetest {

// Whether a live page has the control / it is shown / it is enabled.
bool Exists(const PageFixture& f, UINT ctrlId);
bool Shown(const PageFixture& f, UINT ctrlId);
bool Enabled(const PageFixture& f, UINT ctrlId);
// The services' calls of one service ("SettingSvc"), in order.
std::vector<std::string> CallsOf(const std::string& service);
bool SameRect(const RECT& a, const RECT& b);

// CommSvc's function flags block (code 163, stFunctionExInfo, 17 bytes):
// every byte `filler`, then the given (offset, value) bytes, then the valid
// byte (offset 16).
std::vector<BYTE> FunctionBlock(std::initializer_list<std::pair<size_t, BYTE>> bytes, BYTE valid, BYTE filler = 0);

// A page object's class name ("CHVRSystemSetPage"; "" for null), and the
// live pages of one class.
std::string ClassOf(const CHVRPage* page);
std::vector<CHVRPage*> PagesOfClass(const std::string& name);

} // namespace hvr::pagetest
