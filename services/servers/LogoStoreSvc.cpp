// LogoStoreSvc stand-in: the boot logo store, created from its ProgID and
// without callbacks. What it gives out comes from the core's script:
//
//   answer LogoStoreSvc 0 value N     QueryLogoInfo's logo count (default 0)
//   answer LogoStoreSvc 1 <block>     LoadLogoData's data, for any picture path;
//                                     unscripted, the bytes of the picture
//                                     file itself
//   data LogoStoreSvc <id> <block>    LoadLogoDataByIndex's data of logo <id>
//
// Each data buffer is a fresh new[] copy that the caller frees with delete[].

#include "host/ILogoStoreSvc.h"
#include "services/object/SvcExports.h"
#include "services/object/SvcObject.h"
#include "platform/FileApi.h"
#include "platform/KernelObject.h"

#include <cstring>
#include <new>
#include <optional>
#include <vector>

namespace {

constexpr DWORD kLogoCountAnswer = 0;
constexpr DWORD kFileDataAnswer = 1;

class LogoStoreSvc final : public hvr::SvcObject<ILogoStoreSvc> {
public:
    static constexpr std::u16string_view kService = u"LogoStoreSvc";
    LogoStoreSvc() : SvcObject(kService) {}

    HRESULT STDMETHODCALLTYPE QueryLogoInfo(LPCWSTR skinPath, stLogoStoreInfo* info, int* count) override
    {
        Called("QueryLogoInfo", skinPath, info, count);
        if (!count)
            return E_POINTER;
        std::optional<hvr::SvcData> answer = hvr::SvcCore::Instance().FindAnswer(kService, kLogoCountAnswer);
        *count = answer && !answer->IsBlock() ? static_cast<int>(answer->GetValue()) : 0;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE LoadLogoData(BYTE** data, LPCWSTR path, DWORD* length) override
    {
        Called("LoadLogoData", data, path, length);
        std::optional<hvr::SvcData> answer = hvr::SvcCore::Instance().FindAnswer(kService, kFileDataAnswer);
        if (!answer || !answer->IsBlock())
            return HandOut(data, length, ReadPicture(path));
        return HandOut(data, length, answer->Bytes());
    }

    HRESULT STDMETHODCALLTYPE LoadLogoDataByIndex(BYTE** data, int logoId, DWORD* length) override
    {
        Called("LoadLogoDataByIndex", data, logoId, length);
        return HandOut(data, length, hvr::SvcCore::Instance().FindData(kService, static_cast<DWORD>(logoId)));
    }

    HRESULT STDMETHODCALLTYPE ApplyLogoData(int mode, BYTE* data, DWORD length) override
    {
        return Called("ApplyLogoData", mode, data, length);
    }

private:
    // The whole file of the sandbox; nothing when it cannot be read or is
    // larger than a logo can be.
    static std::optional<std::vector<BYTE>> ReadPicture(LPCWSTR path)
    {
        constexpr DWORD kMaxPicture = 16 * 1024 * 1024;
        if (!path)
            return std::nullopt;
        HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return std::nullopt;
        std::vector<BYTE> bytes;
        BYTE chunk[4096];
        DWORD read = 0;
        while (ReadFile(file, chunk, sizeof(chunk), &read, nullptr) && read > 0 && bytes.size() <= kMaxPicture)
            bytes.insert(bytes.end(), chunk, chunk + read);
        CloseHandle(file);
        if (bytes.size() > kMaxPicture)
            return std::nullopt;
        return bytes;
    }

    // *data and *length get a fresh copy of bytes, or null and 0 (E_FAIL)
    // when there is nothing to give.
    static HRESULT HandOut(BYTE** data, DWORD* length, const std::optional<std::vector<BYTE>>& bytes)
    {
        if (!data || !length)
            return E_POINTER;
        *data = nullptr;
        *length = 0;
        if (!bytes || bytes->empty())
            return E_FAIL;
        BYTE* copy = new (std::nothrow) BYTE[bytes->size()];
        if (!copy)
            return E_OUTOFMEMORY;
        std::memcpy(copy, bytes->data(), bytes->size());
        *data = copy;
        *length = static_cast<DWORD>(bytes->size());
        return S_OK;
    }
};

} // namespace

HVR_SVC_SERVER_EXPORTS(LogoStoreSvc)
