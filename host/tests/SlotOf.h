#pragma once
// The virtual-table slot of a declared operation, read from its pointer to
// member, whose encoding the C++ ABI fixes (the virtual table offset, tagged
// as virtual). Shared by the slot tests of every layer.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace hvr::testing {

constexpr long kNotVirtual = -1;

// The slot of a virtual operation, or kNotVirtual.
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
    // ARM variant: the virtual tag is in the adjustment.
    if ((e.adj & 1) == 0)
        return kNotVirtual;
    return static_cast<long>(e.ptr / sizeof(void*));
#else
    if ((e.ptr & 1) == 0)
        return kNotVirtual;
    return static_cast<long>((e.ptr - 1) / sizeof(void*));
#endif
}

} // namespace hvr::testing
