// WlanSvc stand-in: the Wi-Fi link with a table of networks of its own.
//
// The networks come from the script's data blocks of codes 256 + n (n from 0
// to 63), each an LISTWIFIITEMINFO record (host/WifiBlocks.h):
//
//   data WlanSvc 256 block i32:0 text:"Home" zero:510 zero:520 i32:1 i32:7 i32:2 i32:-60
//
// The service keeps one record per such block, valid until it reports the
// record's removal, and reports them as a page would meet them on the unit:
//
//   QueryWifiInfo(16), rescan (command 2)   the table is brought in line with
//                       the blocks: code 17 for each record whose block is
//                       gone (freed after the report), then code 16 for each
//                       record, in code order
//   connect (command 1) code 6 (state 1), then code 2 with the record, when
//                       the record is one of the table's
//   forget (command 5)  the record's bSaved is cleared and it is reported
//                       again (code 16)
//
// Every other request is answered from the script as usual. Reports run on
// the caller's thread. Commands 1 and 5 are logged with the record's name
// (and for 1 its key) instead of its address.

#include "host/IWlanSvc.h"
#include "host/Messages.h"
#include "host/WifiBlocks.h"
#include "services/object/SvcExports.h"
#include "services/object/SvcObject.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace {

constexpr DWORD kNetworkDataBase = 256;
constexpr DWORD kMaxNetworks = 64;

// The networks, shared by every instance of the library.
class NetworkTable {
public:
    static NetworkTable& Instance()
    {
        static NetworkTable table;
        return table;
    }

    // Brings the table in line with the script; returns the records that
    // went (still allocated) and the records held, in code order.
    void Sync(std::vector<std::unique_ptr<LISTWIFIITEMINFO>>& gone, std::vector<LISTWIFIITEMINFO*>& held)
    {
        std::lock_guard lock(m_mutex);
        for (DWORD n = 0; n < kMaxNetworks; ++n) {
            const std::optional<std::vector<BYTE>> block =
                hvr::SvcCore::Instance().FindData(u"WlanSvc", kNetworkDataBase + n);
            auto it = m_records.find(n);
            if (!block) {
                if (it != m_records.end()) {
                    gone.push_back(std::move(it->second));
                    m_records.erase(it);
                }
                continue;
            }
            if (it == m_records.end())
                it = m_records.emplace(n, std::make_unique<LISTWIFIITEMINFO>()).first;
            Fill(*it->second, *block);
        }
        for (auto& [slot, record] : m_records)
            held.push_back(record.get());
    }

    bool Holds(const LISTWIFIITEMINFO* record)
    {
        std::lock_guard lock(m_mutex);
        return std::any_of(m_records.begin(), m_records.end(),
                           [record](const auto& entry) { return entry.second.get() == record; });
    }

    void Unsave(LISTWIFIITEMINFO* record)
    {
        std::lock_guard lock(m_mutex);
        record->bSaved = 0;
    }

private:
    // Every field but the key, which is the page's to write.
    static void Fill(LISTWIFIITEMINFO& record, const std::vector<BYTE>& block)
    {
        LISTWIFIITEMINFO fresh = {};
        std::memcpy(&fresh, block.data(), std::min(block.size(), sizeof(fresh)));
        fresh.tchSSID[kWifiTextChars - 1] = 0;
        std::memcpy(fresh.tchKey, record.tchKey, sizeof(fresh.tchKey));
        record = fresh;
    }

    std::mutex m_mutex;
    std::map<DWORD, std::unique_ptr<LISTWIFIITEMINFO>> m_records;
};

class WlanSvc final : public hvr::SvcEventsObject<IWlanSvc> {
public:
    static constexpr std::u16string_view kService = u"WlanSvc";
    WlanSvc() : SvcEventsObject(kService) {}

    HRESULT STDMETHODCALLTYPE PostWifiCmd(UINT message, UINT code, LPARAM value) override
    {
        LISTWIFIITEMINFO* record = reinterpret_cast<LISTWIFIITEMINFO*>(value);
        if ((code == kWifiCmdConnect || code == kWifiCmdForget) && record)
            LogRecordCmd(message, code, *record);
        else
            Called("PostWifiCmd", message, code, value);

        if (code == kWifiCmdRescan) {
            Rescan();
        } else if (code == kWifiCmdConnect && record && NetworkTable::Instance().Holds(record)) {
            Report(kWifiConnectState, 1);
            Report(kWifiConnected, value);
        } else if (code == kWifiCmdForget && record && NetworkTable::Instance().Holds(record)) {
            NetworkTable::Instance().Unsave(record);
            Report(kWifiListItem, value);
        }
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE QueryWifiInfo(UINT code, LPARAM value) override
    {
        Called("QueryWifiInfo", code, value);
        if (code == kWifiListItem) {
            Rescan();
            return S_OK;
        }
        return Answer(code);
    }

private:
    void LogRecordCmd(UINT message, UINT code, const LISTWIFIITEMINFO& record)
    {
        WCHAR ssid[kWifiTextChars] = {};
        WCHAR key[kWifiTextChars] = {};
        std::memcpy(ssid, record.tchSSID, sizeof(WCHAR) * (kWifiTextChars - 1));
        std::memcpy(key, record.tchKey, sizeof(WCHAR) * (kWifiTextChars - 1));
        if (code == kWifiCmdConnect)
            Called("PostWifiCmd", message, code, static_cast<LPCWSTR>(ssid), static_cast<LPCWSTR>(key));
        else
            Called("PostWifiCmd", message, code, static_cast<LPCWSTR>(ssid));
    }

    static void Report(UINT code, LPARAM value)
    {
        hvr::SvcCore::Instance().Raise(kService, code, hvr::SvcData::Value(value));
    }

    static void Rescan()
    {
        std::vector<std::unique_ptr<LISTWIFIITEMINFO>> gone;
        std::vector<LISTWIFIITEMINFO*> held;
        NetworkTable::Instance().Sync(gone, held);
        for (const auto& record : gone)
            Report(kWifiDelList, reinterpret_cast<LPARAM>(record.get()));
        for (LISTWIFIITEMINFO* record : held)
            Report(kWifiListItem, reinterpret_cast<LPARAM>(record));
    }
};

} // namespace

HVR_SVC_SERVER_EXPORTS(WlanSvc)
