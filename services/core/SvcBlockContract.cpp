#include "services/core/SvcBlockContract.h"

#include "host/CarBusBlocks.h"
#include "host/McuLinkBlocks.h"

#include <span>
#include <vector>

namespace hvr {

namespace {

struct ServiceContract {
    std::u16string_view service;
    std::span<const CarBlockSize> sizes;
};

const ServiceContract kContracts[] = {
    {u"CarBusSvc", kCarBusBlockSizes},
    {u"McuLinkSvc", kMcuLinkBlockSizes},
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

void SvcBlockContract::Conform(std::u16string_view service, DWORD code, SvcData& data)
{
    const std::optional<UINT> size = SizeOf(service, code);
    if (!size || !data.IsBlock() || data.Bytes().size() >= *size)
        return;
    std::vector<BYTE> padded = data.Bytes();
    padded.resize(*size, 0);
    data = SvcData::Block(std::move(padded));
}

} // namespace hvr
