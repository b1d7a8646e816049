#pragma once
// The stand-in phone-book store (index 4): keeps the contacts a page adds and
// finds them by a prefix of the shown name (ASCII letters without case).
// They are kept in the order they came, with an ordered index beside them
// (by name as CompareNames orders them, equal names in the order they came),
// so that a contact is placed without moving the others and a download costs
// about the same per contact however large the book grows. FindEntries is
// logged with its text (ASCII as it is, others as \uXXXX).
// Records every call.

#include "host/IPhoneBookStore.h"
#include "pagehost/HostCallLog.h"
#include "platform/RefCounted.h"

#include <mutex>
#include <set>
#include <vector>

namespace hvr::host {

class PhoneBookStore final : public RefCounted<PhoneBookStore, IPhoneBookStore> {
public:
    // One reference for the creator.
    PhoneBookStore();
    PhoneBookStore(const PhoneBookStore&) = delete;
    PhoneBookStore& operator=(const PhoneBookStore&) = delete;

    const HostCallLog& Calls() const { return m_calls; }
    size_t EntryCount() const;

    HRESULT STDMETHODCALLTYPE AddEntry(const WCHAR* name, const WCHAR* number) override;
    HRESULT STDMETHODCALLTYPE Unused4() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ClearEntries() override;
    void STDMETHODCALLTYPE CommitEntries() override;
    HRESULT STDMETHODCALLTYPE Unused7() override { return E_NOTIMPL; }
    _pbinfo** STDMETHODCALLTYPE FindEntries(const WCHAR* text, int* count) override;
    int STDMETHODCALLTYPE CompareNames(const WCHAR* a, const WCHAR* b) override;

private:
    friend RefCounted;
    ~PhoneBookStore() = default;

    // Orders indices into the kept contacts by name, in code units.
    struct ByName {
        const std::vector<_pbinfo>* entries;
        bool operator()(size_t a, size_t b) const;
    };

    HostCallLog m_calls;
    mutable std::mutex m_mutex;
    // In the order they came.
    std::vector<_pbinfo> m_entries;
    // Every index into m_entries, by name; a multiset puts an index after
    // those of equal names, so equal names stay in the order they came.
    std::multiset<size_t, ByName> m_byName{ByName{&m_entries}};
    // The answer of the last FindEntries (into m_entries), valid until the
    // next call.
    std::vector<_pbinfo*> m_foundPointers;
};

} // namespace hvr::host
