/*
 * Answers common questions of page tests from state held elsewhere: controls through
 * PageFixture::State, calls from SvcCore's record, pages from CHVRPageAccess. PagesOfClass
 * compares names as ClassOf spells them.
 */
#include "pagehost/testing/PageChecks.h"

#include "host/CHVRPage.h"
#include "host/CommBlocks.h"
#include "pagehost/PageAccess.h"
#include "pagehost/controls/ControlState.h"
#include "services/core/SvcCore.h"

#include <cstddef>
#include <typeinfo>

namespace hvr::pagetest {

bool Exists(const PageFixture& f, UINT ctrlId)
{
    return f.State(ctrlId) != nullptr;
}

bool Shown(const PageFixture& f, UINT ctrlId)
{
    const host::ControlState* state = f.State(ctrlId);
    // A missing control also gives false; Exists tells it from a hidden one.
    return state && state->shown;
}

bool Enabled(const PageFixture& f, UINT ctrlId)
{
    const host::ControlState* state = f.State(ctrlId);
    return state && state->enabled;
}

std::vector<std::string> CallsOf(const std::string& service)
{
    std::vector<std::string> calls;
    for (const std::string& call : SvcCore::Instance().Calls())
        if (call.rfind(service + ".", 0) == 0)
            calls.push_back(call);
    return calls;
}

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::vector<BYTE> FunctionBlock(std::initializer_list<std::pair<size_t, BYTE>> bytes, BYTE valid, BYTE filler)
{
    std::vector<BYTE> block(sizeof(stFunctionExInfo), filler);
    for (const auto& [offset, value] : bytes)
        if (offset < block.size())
            block[offset] = value;
    // Written last, so `valid` wins over the filler and over a listed byte at this offset.
    block[offsetof(stFunctionExInfo, byValid)] = valid;
    return block;
}

std::string ClassOf(const CHVRPage* page)
{
    if (!page)
        return std::string();
    // A mangled name outside any namespace is its length, then the name: "17CHVRSystemSetPage"
    // becomes "CHVRSystemSetPage". One inside a namespace starts with a letter and is left whole.
    std::string name = typeid(*page).name();
    size_t digits = 0;
    while (digits < name.size() && name[digits] >= '0' && name[digits] <= '9')
        ++digits;
    return name.substr(digits);
}

std::vector<CHVRPage*> PagesOfClass(const std::string& name)
{
    std::vector<CHVRPage*> pages;
    for (CHVRPage* page : host::CHVRPageAccess::LivePages())
        if (ClassOf(page) == name)
            pages.push_back(page);
    return pages;
}

} // namespace hvr::pagetest
