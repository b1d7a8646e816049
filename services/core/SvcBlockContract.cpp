#include "services/core/SvcBlockContract.h"

#include "host/CarBusBlocks.h"
#include "platform/Debug.h"

#include <span>
#include <string>
#include <vector>

namespace hvr {

namespace {

struct ServiceContract {
    std::u16string_view service;
    std::span<const CarBlockSize> sizes;
};

const ServiceContract kContracts[] = {
    {u"CarBusSvc", kCarBusBlockSizes},
};

} // namespace

std::optional<UINT> SvcBlockContract::SizeOf(std::u16string_view service, DWORD code)
{
    for (const ServiceContract& contract : kContracts) {
        if (contract.service != service)
            continue;
        for (const CarBlockSize& size : contract.sizes)
            if (size.uCode == code)
                return size.uSize;
    }
    return std::nullopt;
}

bool SvcBlockContract::Conform(std::u16string_view service, DWORD code, SvcData& data)
{
    const std::optional<UINT> size = SizeOf(service, code);
    if (!size)
        return true;
    if (!data.IsBlock()) {
        if (data.GetValue() == 0)
            return true;
        const std::u16string name(service);
        NKDbgPrintfW(u"SvcCore: %s code %u carries a block of %u bytes, not a value\n", name.c_str(), code, *size);
        return false;
    }
    if (data.Bytes().size() >= *size)
        return true;
    std::vector<BYTE> padded = data.Bytes();
    padded.resize(*size, 0);
    data = SvcData::Block(std::move(padded));
    return true;
}

} // namespace hvr
