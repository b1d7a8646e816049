#pragma once
// CPhonebookPage: the phone sub page 5, the phone book: the contacts of the
// connected phone as a two-column list (name, number) kept in the host's
// phone-book store, a new download, dialling the selected contact, two lists,
// scrolling, and an incremental search typed on the page's own keyboard
// (Latin, Arabic, Russian and Hebrew layouts; at most 10 characters).
//
// Threads: reports arrive under the page lock on any thread; the window
// thread's handlers (keys, list buttons, scrolling, dialling, hiding the page)
// take the same lock, since they read and write the search text and the list
// that reports fill.

#include "handsfree/CBtBasePage.h"

#include "common/CHVRString.h"

struct _pbinfo;

class CPhonebookPage : public CBtBasePage {
public:
    CPhonebookPage();
    ~CPhonebookPage() override;

    int InitPage() override;
    // Hiding empties the search and lists every stored contact again.
    int ShowPage(int show) override;
    LRESULT DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam) override;
    void InqInfo() override;
    LONG OnBluetoothInfo(UINT code, LPARAM value) override;

    void EnableCtrlsWhenLoadList(int enable);
    // Lists the entries (nothing calls it): a null array or a positive count
    // empties the list first; a null array ends there.
    void AddPBtoRecordList(_pbinfo** entries, int count);

protected:
    void CreateCtrls() override;

    void ShowKeyBD(int show);
    void SetKeyboardLanguage(UINT layout);
    void SwitchBigCase(int big);
    void OnKeyBdEvent(UINT ctrlId);
    void FindPhoneBook(const WCHAR* text);

private:
    void CreateSearchKeyboard();
    void OnCallState(LPARAM state);
    void OnAllPhoneBooks(LPARAM block);
    void OnContact(LPARAM block);
    void InsertContact(IHVRCtrlBase* list, const BTLISTITEMINFO& item);
    void OnListEnd();
    void OnLoadState(LPARAM state);
    void ShowList(UINT showId, UINT hideId);
    void AttachToBar(IHVRCtrlBase* list);
    void DialSelected();
    void ClearSearch();
    void CopySearch();
    void SetCaption(UINT ctrlId, WCHAR ch);
    WCHAR TypedChar(UINT ctrlId) const;

    int m_nCurList;
    CHVRString m_strSearch;
    WCHAR m_szSearch[32];
    int m_bBigCase;
    UINT m_uKeyLanguage;
    int m_bLoadingLook;
};
