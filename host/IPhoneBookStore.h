#pragma once
// IPhoneBookStore: the host's phone-book store, handed to the phone plug-in
// with index 4 (no reference added). It keeps the downloaded contacts and
// finds them by search text.

#include "platform/Unknown.h"

// One contact: the shown name, then the number text starting 96 characters
// into the record.
struct _pbinfo {
    static constexpr int kNameChars = 96;
    static constexpr int kNumberChars = 64;
    WCHAR szName[kNameChars];
    WCHAR szNumber[kNumberChars];
};

struct IPhoneBookStore : IUnknown {
    // slot 3: keeps one contact (both texts zero-terminated).
    virtual HRESULT STDMETHODCALLTYPE AddEntry(const WCHAR* name, const WCHAR* number) = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused4() = 0;
    // slot 5: drops every contact.
    virtual HRESULT STDMETHODCALLTYPE ClearEntries() = 0;
    // slot 6: after a download's last contact and before every look-up.
    virtual void STDMETHODCALLTYPE CommitEntries() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused7() = 0;
    // slot 8: the contacts that match the text (all for an empty text) and
    // their number; the array and records are the store's and stay valid
    // until its next call. May return null.
    virtual _pbinfo** STDMETHODCALLTYPE FindEntries(const WCHAR* text, int* count) = 0;
    // slot 9: greater than 0 when a sorts after b.
    virtual int STDMETHODCALLTYPE CompareNames(const WCHAR* a, const WCHAR* b) = 0;

protected:
    ~IPhoneBookStore() = default;
};
