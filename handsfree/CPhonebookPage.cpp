// CPhonebookPage: the phone book, its download and its search keyboard.

#include "handsfree/CPhonebookPage.h"

#include "handsfree/BtListRows.h"
#include "handsfree/BtSearchKeys.h"
#include "handsfree/BtTexts.h"
#include "handsfree/CPageAutoLock.h"
#include "handsfree/HandsfreeIds.h"

#include "host/CtrlKinds.h"
#include "host/CtrlMsgCodes.h"
#include "host/ICommSvc.h"
#include "host/IHVRCtrlBase.h"
#include "host/IPhoneBookStore.h"
#include "host/Messages.h"
#include "platform/Debug.h"
#include "platform/Window.h"

#include <array>
#include <cstring>

using namespace handsfree;

namespace {

// Lists names and numbers from the phone, keeps the same entries in a phone book store and filters
// the list by text typed on an on-screen keyboard. Reports bring either the whole book in one
// block or single contacts, until a list-end report closes the load and frees the controls again.
// FindPhoneBook rebuilds the first list from the store after a key press, a whole-book report or
// hiding the page. The typed text lives in m_strSearch, and CopySearch must refresh m_szSearch
// from it before the text line and the search read that buffer.
constexpr int kShowCtrl = 5;
constexpr int kHideCtrl = 0;
constexpr COLORREF kListText = 0xFFFFFF;
constexpr COLORREF kListMarked = 0xFF9500;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0;
// Two looks of the reload button: EnableCtrlsWhenLoadList and OnContact set the loading one, and
// OnListEnd brings the idle one back.
constexpr int kReloadIdle[] = {124, 123, 124, 125};
constexpr int kReloadLoading[] = {109, 108, 109, 110};

constexpr BtCtrlSpec Button(UINT id, Box box, int a, int b, int c, int d, UINT key = 0)
{
    return BtCtrlSpec{.id = id, .kind = &CtrlKindButton, .box = box, .imageCount = 4, .images = {a, b, c, d},
                      .keyId = key};
}

const BtCtrlSpec kBookHead[] = {
    Button(kCtrlBookDial, {297, 51, 107, 62}, 24, 111, 24, 26, 1),
    Button(kCtrlOpenKeyboard, {404, 51, 107, 62}, 102, 101, 102, 103),
    Button(kCtrlBookReload, {510, 51, 107, 62}, 124, 123, 124, 125, 7),
    {.id = kCtrlBookBack, .kind = &CtrlKindImage, .box = {195, 112, 590, 298}, .imageCount = 1, .images = {105}},
};

// One row of the search keyboard: its top, the left of its first key, the
// key ids (a wide first key moves the others by its width).
struct SearchRow {
    int top;
    std::array<UINT, 13> keys;
    std::array<int, 13> lefts;
    // Entries past this number are zero filler and are not read.
    int count;
};

// Keys stand 59 apart: from 19 the second is at 78 and the thirteenth at 19 + 59 * 12 = 727.
constexpr std::array<int, 13> Steps(int first)
{
    std::array<int, 13> lefts{};
    for (int i = 0; i < 13; ++i)
        lefts[static_cast<size_t>(i)] = first + 59 * i;
    return lefts;
}

// In the top row the first five keys lie over the search text's box, which runs from x 20 to 604,
// and the last three stand to its right. In the bottom row the second key starts at 137, two steps
// after the first, leaving room for a double-width key.
constexpr SearchRow kSearchRows[] = {
    {239, {5294, 5295, 5296, 5297, 5370, 5287, 5277, 5291}, {19, 78, 137, 196, 255, 609, 668, 727}, 8},
    {298, {5267, 5273, 5255, 5268, 5270, 5275, 5271, 5259, 5265, 5266, 5278, 5279, 5280}, Steps(19), 13},
    {357, {5251, 5269, 5254, 5256, 5257, 5258, 5260, 5261, 5262, 5298, 5281, 5282, 5283}, Steps(19), 13},
    {416, {5288, 5276, 5274, 5253, 5272, 5252, 5264, 5263, 5299, 5284, 5285, 5286},
     {19, 137, 196, 255, 314, 373, 432, 491, 550, 609, 668, 727}, 12},
};

// Gives the middle one of three consecutive images; CreateSearchKeyboard also uses the numbers
// just below and above it, so those must belong to the same key.
int SearchKeyImage(UINT id)
{
    switch (id) {
    case kCtrlSearchBack1: return kImageSearchBackspace;
    case kCtrlSearchRun: return kImageSearchRun;
    case kCtrlSearchLayout: return kImageSearchLayout;
    default: return kImageSearchKey;
    }
}

// Backspace counts as typing, because OnKeyBdEvent edits the text for both. The range test relies
// on the ids between the first letter and backspace being typing keys.
bool IsTypingKey(UINT id)
{
    return (id >= kCtrlSearchLetterA && id <= kCtrlSearchBack1) || (id >= 5294 && id <= 5299) || id == 5370;
}

// The first `length` units of name equal text (name read within its field).
bool NameStartsWith(const WCHAR* name, size_t nameChars, const std::u16string& text)
{
    // A text longer than the field cannot match, and refusing it here keeps the loop within the
    // field. The comparison is exact, so case matters.
    if (text.size() > nameChars)
        return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (name[i] != text[i])
            return false;
    return true;
}

} // namespace

// Starting with kNoListYet makes the first contact of either list differ from m_nCurList, which is
// what attaches the scroll bar.
CPhonebookPage::CPhonebookPage()
    : m_nCurList(kNoListYet), m_szSearch{}, m_bBigCase(1), m_uKeyLanguage(kKeyLatin), m_bLoadingLook(0)
{
    m_uSubPageID = kSubPagePhoneBook;
    SetXMLPath(kPhoneBookLayoutFile);
}

CPhonebookPage::~CPhonebookPage()
{
    ReleasePhoneLink();
}

// ---------------------------------------------------------------------------
// Controls

void CPhonebookPage::CreateCtrls()
{
    CBtBasePage::CreateCtrls();
    for (const BtCtrlSpec& spec : kBookHead)
        MakeCtrl(spec, m_uSubPageID);
    // The keyboard cannot be opened before there is something to search; OnListEnd enables the
    // button.
    if (IHVRCtrlBase* open = GetCtrl(static_cast<int>(kCtrlOpenKeyboard)))
        open->EnableCtrl(FALSE);
    const BtCtrlSpec listSpec{.id = kCtrlBookList1, .kind = &CtrlKindList, .box = {196, 112, 522, 294},
                              .fontHeight = 30, .fontWeight = 500, .colourCount = 4,
                              .colours = {kListText, kListMarked, kListMarked, kListMarked},
                              .after = BtCtrlAfter::Hide};
    // The list is made hidden and appears when OnContact or OnAllPhoneBooks brings entries.
    if (IHVRCtrlBase* list = MakeCtrl(listSpec, m_uSubPageID)) {
        list->SetImages(m_szSkinPath, 6, CHVRPage::kNoImage, 211, 210, CHVRPage::kNoImage, 113, 112);
        ListAddColumn(list, 0, kBookColumnWidth, kLogColumnFormat);
        ListAddColumn(list, 1, kBookColumnWidth, kLogColumnFormat);
    }
    MakeCtrl(BtCtrlSpec{.id = kCtrlBookUp, .kind = &CtrlKindButton, .box = {721, 115, 61, 62}, .imageCount = 2,
                        .images = {218, 217}},
             m_uSubPageID);
    const BtCtrlSpec bar{.id = kCtrlBookBar, .kind = &CtrlKindSlider, .box = {721, 180, 61, 163}};
    if (IHVRCtrlBase* slider = MakeCtrl(bar, m_uSubPageID)) {
        slider->SetImages(m_szSkinPath, 6, 221, 221, 221, 28, 28, 28);
        slider->SendCtrlMsg(kScrollBarSetup, 1, 0);
        slider->SendCtrlMsg(kScrollBarSetup14, 0, 0);
        slider->EnableCtrl(FALSE);
    }
    MakeCtrl(BtCtrlSpec{.id = kCtrlBookDown, .kind = &CtrlKindButton, .box = {721, 345, 61, 62}, .imageCount = 2,
                        .images = {228, 227}},
             m_uSubPageID);
    MakeCtrl(BtCtrlSpec{.id = kCtrlBookLoading, .kind = &CtrlKindAnimation, .box = {347, 163, 187, 186},
                        .imageCount = 1, .images = {220}, .after = BtCtrlAfter::Hide},
             m_uSubPageID);
    if (IHVRCtrlBase* frames = MakeCtrl(BtCtrlSpec{.id = kCtrlBookLoadAnim, .kind = &CtrlKindAnimation,
                                                   .box = {347, 163, 187, 186}, .after = BtCtrlAfter::Hide},
                                        m_uSubPageID))
        frames->SetImages(m_szSkinPath, 12, 0, 4, 5, 6, 7, 8, 9, 10, 11, 1, 2, 3);
    MakeCtrl(BtCtrlSpec{.id = kCtrlBookStatus, .kind = &CtrlKindText, .box = {209, 204, 515, 60},
                        .fontHeight = 50, .fontWeight = 800, .format = 5, .after = BtCtrlAfter::Hide},
             m_uSubPageID);
    CreateSearchKeyboard();
    // Covers the strip from x 0 to 191 and y 53 to 428 while a list loads; EnableCtrlsWhenLoadList
    // shows and hides it.
    MakeCtrl(BtCtrlSpec{.id = kCtrlBookCover, .kind = &CtrlKindImage, .box = {0, 53, 191, 375}, .imageCount = 1,
                        .images = {212}, .after = BtCtrlAfter::EnableAndHide},
             m_uSubPageID);
    // Both calls look the keys up by id, so they must follow CreateSearchKeyboard. The first hides
    // and enables the keys; the second writes the digits and letters, as the keys are made without
    // captions.
    ShowKeyBD(0);
    SwitchBigCase(1);
}

void CPhonebookPage::CreateSearchKeyboard()
{
    if (IHVRCtrlBase* back = MakeCtrl(BtCtrlSpec{.id = kCtrlSearchBack, .kind = &CtrlKindImage,
                                                 .box = {0, 232, 800, 248}, .imageCount = 1, .images = {154}},
                                      m_uSubPageID))
        back->EnableCtrl(TRUE);
    MakeCtrl(BtCtrlSpec{.id = kCtrlSearchText, .kind = &CtrlKindText, .box = {20, 239, 584, 59}, .fontHeight = 30,
                        .fontWeight = 500, .format = 38, .colourCount = 1, .colours = {kWhite}},
             m_uSubPageID);
    for (const SearchRow& row : kSearchRows)
        for (int i = 0; i < row.count; ++i) {
            const UINT id = row.keys[static_cast<size_t>(i)];
            const int width = id == kCtrlSearchLayout ? kWideKeySize : kKeySize;
            const Box box = {row.lefts[static_cast<size_t>(i)], row.top, width, kKeySize};
            const int b = SearchKeyImage(id);
            // The images follow the pattern b, b - 1, b, b + 1, the same as 124, 123, 124, 125 on
            // the reload button.
            MakeCtrl(BtCtrlSpec{.id = id, .kind = &CtrlKindButton, .box = box, .imageCount = 4,
                                .images = {b, b - 1, b, b + 1}, .colourCount = 1, .colours = {kBlack},
                                .textBox = box},
                     m_uSubPageID);
        }
}

// Sets the starting state once the base class has done its part: list, animations, status and
// cover hidden, the keyboard closed, its button disabled, and the columns at the log widths
// instead of kBookColumnWidth.
int CPhonebookPage::InitPage()
{
    CBtBasePage::InitPage();
    CPageAutoLock lock(m_Lock);
    if (IHVRCtrlBase* open = GetCtrl(static_cast<int>(kCtrlOpenKeyboard)))
        open->EnableCtrl(FALSE);
    if (IHVRCtrlBase* list = GetCtrl(static_cast<int>(kCtrlBookList1))) {
        ListAddColumn(list, 0, kLogColumn0Width, kLogColumnFormat);
        ListAddColumn(list, 1, kLogColumn1Width, kLogColumnFormat);
        list->ShowCtrl(kHideCtrl);
        list->SetTextColors(4, kListText, kListMarked, kListMarked, kListMarked);
    }
    if (IHVRCtrlBase* bar = GetCtrl(static_cast<int>(kCtrlBookBar))) {
        bar->SendCtrlMsg(kScrollBarSetup, 1, 0);
        bar->SendCtrlMsg(kScrollBarSetup14, 0, 0);
        bar->EnableCtrl(FALSE);
    }
    for (UINT id : {kCtrlBookLoading, kCtrlBookLoadAnim, kCtrlBookStatus})
        ShowCtrlOf(id, false);
    if (IHVRCtrlBase* back = GetCtrl(static_cast<int>(kCtrlSearchBack)))
        back->EnableCtrl(TRUE);
    if (IHVRCtrlBase* cover = GetCtrl(static_cast<int>(kCtrlBookCover))) {
        cover->EnableCtrl(TRUE);
        cover->ShowCtrl(kHideCtrl);
    }
    ShowKeyBD(0);
    SwitchBigCase(1);
    return 1;
}

int CPhonebookPage::ShowPage(int show)
{
    // Leaving the page drops the typed text, so the next visit does not begin with an old filter.
    // ClearSearch goes first because ShowKeyBD(0) writes m_szSearch into the text line. The lock
    // ends before the base class is called.
    if (!show) {
        CPageAutoLock lock(m_Lock);
        ClearSearch();
        FindPhoneBook(u"");
        ShowKeyBD(0);
        SetCtrlTextOf(kCtrlSearchText, u"");
    }
    return CBtBasePage::ShowPage(show);
}

void CPhonebookPage::InqInfo()
{
    SelectTabButton(kCtrlTabPhoneBook);
    if (m_pPhoneLinkSvc) {
        m_pPhoneLinkSvc->SetCurPage(m_uSubPageID);
        // Asks for the phone book once the service knows which page is current.
        m_pPhoneLinkSvc->QueryBtInfo(kBtBookQuery, 0);
    }
    SetTitleText(EntryText(kTextDialTitle));
}

// 0 means loading: the list and keyboard buttons are disabled, reload gets its loading look, and
// the animations and the cover show. 1 reverses each of these. Controls that do not exist are
// passed over.
void CPhonebookPage::EnableCtrlsWhenLoadList(int enable)
{
    for (UINT id : {kCtrlBookShowList2, kCtrlBookShowList1, kCtrlOpenKeyboard})
        if (IHVRCtrlBase* control = GetCtrl(static_cast<int>(id)))
            control->EnableCtrl(enable ? TRUE : FALSE);
    if (IHVRCtrlBase* reload = GetCtrl(static_cast<int>(kCtrlBookReload))) {
        const int* look = enable ? kReloadIdle : kReloadLoading;
        reload->SetImages(m_szSkinPath, 4, look[0], look[1], look[2], look[3]);
    }
    for (UINT id : {kCtrlBookLoadAnim, kCtrlBookLoading, kCtrlBookCover})
        ShowCtrlOf(id, !enable);
}

void CPhonebookPage::AddPBtoRecordList(_pbinfo** entries, int count)
{
    CPageAutoLock lock(m_Lock);
    IHVRCtrlBase* list = GetCtrl(static_cast<int>(kCtrlBookList1));
    // A null array empties the list, and an array with a positive count replaces its rows. An
    // array with count 0 leaves the rows as they are.
    if (!entries || count > 0)
        ListClearRows(list);
    if (!entries)
        return;
    for (int i = 0; i < count; ++i) {
        const _pbinfo* entry = entries[i];
        if (!entry)
            continue;
        // If the row could not be added there is no place for the number, so that is skipped too.
        const int row = ListAppendRow(list, BoundedText(entry->szName, _pbinfo::kNameChars));
        if (row >= 0)
            ListSetCell(list, row, 1, BoundedText(entry->szNumber, _pbinfo::kNumberChars));
    }
}

// ---------------------------------------------------------------------------
// The search keyboard

void CPhonebookPage::SetCaption(UINT ctrlId, WCHAR ch)
{
    // The text setter takes a terminated string, so the single character gets a zero behind it.
    const WCHAR text[2] = {ch, 0};
    SetCtrlTextOf(ctrlId, text);
}

void CPhonebookPage::ShowKeyBD(int show)
{
    // On closing, the text line is set to what the search buffer holds.
    if (!show)
        SetCtrlTextOf(kCtrlSearchText, m_szSearch);
    size_t count = 0;
    const UINT* ids = SearchKeyboardCtrls(count);
    for (size_t i = 0; i < count; ++i)
        ShowCtrlOf(ids[i], show != 0);
    // Must follow the loop, which may just have shown these keys. Latin and Arabic do without the
    // extra keys, Hebrew does without three of them, and Russian keeps them.
    if (m_uKeyLanguage == kKeyLatin || m_uKeyLanguage == kKeyArabic) {
        for (UINT id : kCtrlSearchExtra)
            ShowCtrlOf(id, false);
    } else if (m_uKeyLanguage == kKeyHebrew && show) {
        for (UINT id : {5296u, 5297u, 5370u})
            ShowCtrlOf(id, false);
    }
    if (show)
        return;
    // Reached on closing only: the keys are made ready for the next opening.
    for (size_t i = 0; i < count; ++i)
        if (IHVRCtrlBase* control = GetCtrl(static_cast<int>(ids[i])))
            control->EnableCtrl(TRUE);
}

// The layout is stored before anything else because ShowKeyBD picks the extra keys by it. An
// unknown layout is logged and changes no captions, yet the keyboard still opens.
void CPhonebookPage::SetKeyboardLanguage(UINT layout)
{
    m_uKeyLanguage = layout;
    size_t count = 0;
    const SearchKeyChar* keys = nullptr;
    switch (layout) {
    case kKeyLatin:
        // Latin letters need no table, as their ids run in alphabetical order: the first letter's
        // id plus 2 gets C. The count stays 0, so the caption loop below does nothing for this
        // layout.
        for (int n = 0; n < kLetterCount; ++n)
            SetCaption(kCtrlSearchLetterA + static_cast<UINT>(n), static_cast<WCHAR>(u'A' + n));
        SetCaption(kCtrlSearchComma, u',');
        SetCaption(kCtrlSearchQuestion, u'?');
        break;
    case kKeyArabic: keys = ArabicKeys(count); break;
    case kKeyRussian: keys = RussianKeys(count); break;
    case kKeyHebrew: keys = HebrewKeys(count); break;
    default:
        NKDbgPrintfW(u"CPhonebookPage: keyboard layout %u has no captions\n", layout);
        break;
    }
    for (size_t i = 0; i < count; ++i)
        SetCaption(keys[i].keyId, keys[i].ch);
    ShowKeyBD(1);
}

// Writes captions and leaves the typed text as it is; TypedChar returns Latin capitals whichever
// case is shown.
void CPhonebookPage::SwitchBigCase(int big)
{
    m_bBigCase = big;
    for (int d = 0; d < kDigitCount; ++d)
        SetCaption(kCtrlSearchDigit0 + static_cast<UINT>(d), static_cast<WCHAR>(u'0' + d));
    for (int n = 0; n < kLetterCount; ++n)
        SetCaption(kCtrlSearchLetterA + static_cast<UINT>(n), static_cast<WCHAR>((big ? u'A' : u'a') + n));
    if (m_uKeyLanguage == kKeyLatin) {
        SetCaption(kCtrlSearchComma, u',');
        SetCaption(kCtrlSearchQuestion, u'?');
    }
}

// Returns 0 for a key that types nothing, which OnKeyBdEvent takes as no change. Digits are tested
// first and work in every layout: the id of digit 0 plus 7 gives '7'. Arabic accepts the letter
// keys alone, while Russian and Hebrew look up other keys as well.
WCHAR CPhonebookPage::TypedChar(UINT ctrlId) const
{
    if (ctrlId >= kCtrlSearchDigit0 && ctrlId < kCtrlSearchDigit0 + kDigitCount)
        return static_cast<WCHAR>(u'0' + (ctrlId - kCtrlSearchDigit0));
    const bool letter = ctrlId >= kCtrlSearchLetterA && ctrlId < kCtrlSearchLetterA + kLetterCount;
    switch (m_uKeyLanguage) {
    case kKeyLatin: return letter ? static_cast<WCHAR>(u'A' + (ctrlId - kCtrlSearchLetterA)) : 0;
    case kKeyArabic: return letter ? LayoutChar(kKeyArabic, ctrlId) : 0;
    case kKeyRussian:
    case kKeyHebrew: return LayoutChar(m_uKeyLanguage, ctrlId);
    default: return 0;
    }
}

void CPhonebookPage::CopySearch()
{
    const int length = m_strSearch.GetLength();
    // One place is kept for the terminator, so a text as long as the buffer loses its end instead
    // of running over. A negative length counts as 0.
    const size_t copied = std::min(static_cast<size_t>(length > 0 ? length : 0), kSearchBufferChars - 1);
    const WCHAR* text = m_strSearch;
    std::memcpy(m_szSearch, text, copied * sizeof(WCHAR));
    m_szSearch[copied] = 0;
}

void CPhonebookPage::ClearSearch()
{
    // Both copies are emptied together; if m_strSearch kept its text, the next key would be added
    // to the old search.
    m_strSearch = u"";
    m_szSearch[0] = 0;
}

void CPhonebookPage::OnKeyBdEvent(UINT ctrlId)
{
    // The limit counts what was typed (m_szSearch is emptied by code 61).
    if (static_cast<size_t>(m_strSearch.GetLength()) >= kSearchMaxChars && ctrlId != kCtrlSearchBack1)
        return;
    // Backspace passes the length limit above, so a full text can still be shortened. On an empty
    // text it changes nothing.
    if (ctrlId == kCtrlSearchBack1) {
        if (m_strSearch.GetLength() > 0)
            m_strSearch = m_strSearch.Left(m_strSearch.GetLength() - 1);
    } else if (const WCHAR ch = TypedChar(ctrlId)) {
        m_strSearch += ch;
    }
    // The buffer is renewed before the text line and the search read it. Typing C after AB makes
    // m_strSearch ABC, then the buffer, the line and the list follow. A key that types nothing
    // runs the same search again.
    CopySearch();
    SetCtrlTextOf(kCtrlSearchText, m_szSearch);
    FindPhoneBook(m_szSearch);
}

void CPhonebookPage::FindPhoneBook(const WCHAR* text)
{
    IHVRCtrlBase* list = GetCtrl(static_cast<int>(kCtrlBookList1));
    if (!list)
        return;
    // The rows go before the store is looked at, so without a store, or without a result, the list
    // ends up empty.
    ListClearRows(list);
    IPhoneBookStore* store = m_pPhoneBookStore.load();
    if (!store)
        return;
    // Needed before the lookup: OnAllPhoneBooks adds its entries and then comes here without a
    // commit of its own.
    store->CommitEntries();
    const std::u16string search = BoundedText(text, kSearchBufferChars);
    // For Arabic and Hebrew the store is not given the typed text; the names it returns are
    // compared here by their beginning. Latin and Russian searches are left to the store.
    const bool ownMatch = (m_uKeyLanguage == kKeyArabic || m_uKeyLanguage == kKeyHebrew) && !search.empty();
    int count = 0;
    _pbinfo** entries = store->FindEntries(ownMatch ? u"" : search.c_str(), &count);
    if (!entries)
        return;
    for (int i = 0; i < count; ++i) {
        const _pbinfo* entry = entries[i];
        // The rows are a selection of the store's entries, so a row number here is not an index
        // into them.
        if (!entry || (ownMatch && !NameStartsWith(entry->szName, _pbinfo::kNameChars, search)))
            continue;
        const int row = ListAppendRow(list, BoundedText(entry->szName, _pbinfo::kNameChars));
        if (row >= 0)
            ListSetCell(list, row, 1, BoundedText(entry->szNumber, _pbinfo::kNumberChars));
    }
}

// ---------------------------------------------------------------------------
// Reports

LONG CPhonebookPage::OnBluetoothInfo(UINT code, LPARAM value)
{
    switch (code) {
    case WPARAM_BT_STATE:
        OnCallState(value);
        break;
    case WPARAM_BT_PAIROTALLPBINFO:
        OnAllPhoneBooks(value);
        break;
    case kBtBookContact:
        OnContact(value);
        break;
    case PARAM_BT_LISTEND:
        OnListEnd();
        break;
    case WPARAM_BT_CLEARLIST:
        // The store belongs with the first list, so both are emptied together; a clear report for
        // another list changes nothing here.
        if (value == kBookListFirst) {
            ListClearRows(GetCtrl(static_cast<int>(kCtrlBookList1)));
            if (IPhoneBookStore* store = m_pPhoneBookStore.load())
                store->ClearEntries();
        }
        break;
    case kBtBookStatus:
        if (value == 0)
            SetCtrlEntry(kCtrlBookStatus, kTextBookStatus);
        // 0 brings the status line up with its text, and any other value hides it.
        ShowCtrlOf(kCtrlBookStatus, value == 0);
        break;
    case WPARAM_BT_PHONELOADSTATE:
        OnLoadState(value);
        break;
    default:
        break;
    }
    return 0;
}

void CPhonebookPage::OnCallState(LPARAM state)
{
    ApplyCallState(state);
    // States 2 to 5 and 15 keep the phone book. Any other state, such as 6, empties both lists and
    // the store, so entries do not outlive the state they were loaded in.
    if ((state >= 2 && state <= 5) || state == 15)
        return;
    ListClearRows(GetCtrl(static_cast<int>(kCtrlBookList2)));
    ListClearRows(GetCtrl(static_cast<int>(kCtrlBookList1)));
    if (IPhoneBookStore* store = m_pPhoneBookStore.load())
        store->ClearEntries();
}

// The bar is disabled from creation on; it becomes usable here, once a list has started to fill.
void CPhonebookPage::AttachToBar(IHVRCtrlBase* list)
{
    if (IHVRCtrlBase* bar = GetCtrl(static_cast<int>(kCtrlBookBar))) {
        bar->SendCtrlMsg(kSliderBindList, reinterpret_cast<WPARAM>(list), 0);
        bar->EnableCtrl(TRUE);
    }
}

void CPhonebookPage::OnAllPhoneBooks(LPARAM block)
{
    ShowCtrlOf(kCtrlBookStatus, false);
    IHVRCtrlBase* list = GetCtrl(static_cast<int>(kCtrlBookList1));
    ListClearRows(list);
    if (list)
        list->ShowCtrl(kShowCtrl);
    IHVRCtrlBase* bar = GetCtrl(static_cast<int>(kCtrlBookBar));
    if (bar && list) {
        AttachToBar(list);
        list->SendCtrlMsg(kCtrlBindPartner, reinterpret_cast<WPARAM>(bar), 0);
    }
    ShowCtrlOf(kCtrlBookList2, false);
    // The loading look set here stays until OnListEnd removes it.
    EnableCtrlsWhenLoadList(0);
    if (IHVRCtrlBase* second = GetCtrl(static_cast<int>(kCtrlBookShowList2)))
        second->EnableCtrl(FALSE);
    IPhoneBookStore* store = m_pPhoneBookStore.load();
    // Emptied before the block is tested, so a report without a block leaves an empty book, not
    // the old one.
    if (store)
        store->ClearEntries();
    if (!block)
        return;
    // This is a reference into the sender's block, which must stay valid until the method returns;
    // the texts are copied as they are read.
    const BTPBALLINFO& all = *reinterpret_cast<const BTPBALLINFO*>(block);
    const std::u16string unknown = EntryText(kTextUnknownName);
    // The numbers in the order the phone lists them: bytes 268, 524, 396, 652.
    static constexpr int kNumberOrder[] = {0, 2, 1, 3};
    // Stops at the smaller of the vector's size and m_nCount: three contacts with a count of 2
    // give two. The signed comparison makes a negative count give none, and without a store the
    // loop does not run.
    for (size_t j = 0; store && j < all.m_vtContacts.size() && static_cast<long long>(j) < all.m_nCount; ++j) {
        const BTPBCONTACT& contact = all.m_vtContacts[j];
        const std::u16string name = BoundedText(contact.m_szName, BTPBCONTACT::kNameChars);
        // Each number that is filled in becomes an entry of its own under the same name. A contact
        // with numbers in fields 1 and 2 gives two entries, field 2 first.
        for (int field : kNumberOrder) {
            std::u16string number = BoundedText(contact.m_szNumbers[field], BTPBCONTACT::kNumberChars);
            if (number.empty())
                continue;
            // A contact without a name is listed under its number. The marker for an unknown name
            // can stand in either text, so both are tested and replaced by the language's wording.
            std::u16string shown = name.empty() ? number : name;
            if (shown == kUnknownName)
                shown = unknown;
            if (number == kUnknownName)
                number = unknown;
            store->AddEntry(shown.c_str(), number.c_str());
        }
    }
    // Empties the buffer so that the new book is listed without a filter. m_strSearch keeps what
    // was typed, and the next key brings it back through CopySearch.
    m_szSearch[0] = 0;
    FindPhoneBook(m_szSearch);
}

void CPhonebookPage::OnContact(LPARAM block)
{
    if (!block)
        return;
    // The loading look comes on for any contact report, even one that turns out below to add no
    // row.
    EnableCtrlsWhenLoadList(0);
    BTLISTITEMINFO item;
    std::memcpy(&item, reinterpret_cast<const void*>(block), sizeof(item));
    UINT target = 0;
    if (item.m_CurList == kBookListFirst) {
        ShowCtrlOf(kCtrlBookStatus, false);
        ShowCtrlOf(kCtrlBookList1, true);
        // The bar is attached when the list changes, not again for every contact that arrives.
        if (m_nCurList != kBookListFirst) {
            m_nCurList = kBookListFirst;
            AttachToBar(GetCtrl(static_cast<int>(kCtrlBookList1)));
        }
        target = kCtrlBookList1;
    } else if (item.m_CurList == kBookListSecond) {
        ShowCtrlOf(kCtrlBookStatus, false);
        ShowCtrlOf(kCtrlBookList2, true);
        if (m_nCurList != kBookListSecond) {
            m_nCurList = kBookListSecond;
            AttachToBar(GetCtrl(static_cast<int>(kCtrlBookList2)));
            // The two lists share one bar, so the first is hidden as soon as contacts for the
            // second begin.
            ShowCtrlOf(kCtrlBookList1, false);
        }
        target = kCtrlBookList2;
    } else {
        return;
    }
    IHVRCtrlBase* list = GetCtrl(static_cast<int>(target));
    // An item without an entry has still chosen and shown its list above; it just adds no row.
    if (!list || item.m_nState != kBtItemHasEntry)
        return;
    if (IHVRCtrlBase* first = GetCtrl(static_cast<int>(kCtrlBookShowList1)))
        first->EnableCtrl(FALSE);
    if (!m_bLoadingLook) {
        if (IHVRCtrlBase* reload = GetCtrl(static_cast<int>(kCtrlBookReload)))
            reload->SetImages(m_szSkinPath, 4, kReloadLoading[0], kReloadLoading[1], kReloadLoading[2],
                              kReloadLoading[3]);
        m_bLoadingLook = 1;
    }
    ShowCtrlOf(kCtrlBookLoadAnim, true);
    InsertContact(list, item);
    if (IHVRCtrlBase* second = GetCtrl(static_cast<int>(kCtrlBookShowList2)))
        second->EnableCtrl(FALSE);
}

void CPhonebookPage::InsertContact(IHVRCtrlBase* list, const BTLISTITEMINFO& item)
{
    const std::u16string name = BoundedText(item.m_szName, BTLISTITEMINFO::kNameChars);
    const std::u16string number = BoundedText(item.m_szNumber, BTLISTITEMINFO::kNumberChars);
    const std::u16string shown = name.empty() ? number : name;
    if (IPhoneBookStore* store = m_pPhoneBookStore.load()) {
        // The entry goes into the store as well as the list, so a later FindPhoneBook can list it
        // again.
        store->AddEntry(shown.c_str(), number.c_str());
        const int count = ListRowCount(list);
        // The first row that does not sort before the contact. The rows
        // are in the store's order (inserted here, or listed from the
        // store), so halving the range finds the row the scan from the top
        // would, reading a handful of rows instead of every one.
        int low = 0;
        int high = count;
        std::u16string rowText;
        while (low < high) {
            const int middle = low + (high - low) / 2;
            ListReadCellInto(list, middle, 0, rowText);
            // Rows before low sort before the contact, and rows from high on do not. Putting D
            // into A, C, E: the middle row 1 is C, so low becomes 2; then row 2 is E, so high
            // becomes 2, and D goes in at row 2. An equal name moves high, so the new contact
            // lands above it; an empty list gives row 0.
            if (store->CompareNames(shown.c_str(), rowText.c_str()) > 0)
                low = middle + 1;
            else
                high = middle;
        }
        const int row = low;
        ListInsertRow(list, row, shown);
        ListSetCell(list, row, 1, number);
        return;
    }
    // Without a store there is no name order, and the row comes from the reported position, which
    // counts from 1.
    if (item.m_uIndex < 1) {
        NKDbgPrintfW(u"CPhonebookPage: contact at position %d ignored\n", item.m_uIndex);
        return;
    }
    // With two rows, position 3 is added at the end, and so is position 5, as no gaps are left.
    // Position 2 overwrites row 1.
    if (ListRowCount(list) < item.m_uIndex) {
        const int row = ListAppendRow(list, shown);
        if (row >= 0)
            ListSetCell(list, row, 1, number);
        return;
    }
    ListSetCell(list, item.m_uIndex - 1, 0, name);
    ListSetCell(list, item.m_uIndex - 1, 1, number);
}

// Ends a load begun by OnContact or OnAllPhoneBooks: the list and keyboard buttons work again, and
// the animations and the cover go.
void CPhonebookPage::OnListEnd()
{
    if (IHVRCtrlBase* first = GetCtrl(static_cast<int>(kCtrlBookShowList1)))
        first->EnableCtrl(TRUE);
    EnableCtrlsWhenLoadList(1);
    if (IHVRCtrlBase* reload = GetCtrl(static_cast<int>(kCtrlBookReload)))
        reload->SetImages(m_szSkinPath, 4, kReloadIdle[0], kReloadIdle[1], kReloadIdle[2], kReloadIdle[3]);
    ShowCtrlOf(kCtrlBookLoadAnim, false);
    // InsertContact adds entries one by one without a commit; this one closes the run.
    if (IPhoneBookStore* store = m_pPhoneBookStore.load())
        store->CommitEntries();
    if (IHVRCtrlBase* second = GetCtrl(static_cast<int>(kCtrlBookShowList2)))
        second->EnableCtrl(TRUE);
    m_bLoadingLook = 0;
}

void CPhonebookPage::OnLoadState(LPARAM state)
{
    if (state == kLoadStateDone) {
        SetCtrlEntry(kCtrlBookStatus, kTextBookStatus);
        IHVRCtrlBase* list = GetCtrl(static_cast<int>(kCtrlBookList1));
        // The status text stays hidden when a visible list has rows; after a finished load that
        // brought nothing, it tells the user so.
        const bool filled = list && list->IsCtrlShown() && ListRowCount(list) > 0;
        ShowCtrlOf(kCtrlBookStatus, !filled);
        return;
    }
    if (state == kLoadStateLoading) {
        SetCtrlTextOf(kCtrlBookStatus, GetLanguageFileText(kBluetoothLanguageFile, kTextBookLoading));
        ShowCtrlOf(kCtrlBookStatus, true);
        return;
    }
    // Any other load state clears the line as well as hiding it, so an old text cannot show up
    // later.
    SetCtrlTextOf(kCtrlBookStatus, u"");
    ShowCtrlOf(kCtrlBookStatus, false);
}

// ---------------------------------------------------------------------------
// Input

void CPhonebookPage::ShowList(UINT showId, UINT hideId)
{
    ShowCtrlOf(hideId, false);
    ShowCtrlOf(showId, true);
    // The bar has to follow the visible list, otherwise it would go on scrolling the one just
    // hidden.
    if (IHVRCtrlBase* bar = GetCtrl(static_cast<int>(kCtrlBookBar)))
        bar->SendCtrlMsg(kSliderBindList, reinterpret_cast<WPARAM>(GetCtrl(static_cast<int>(showId))), 0);
}

void CPhonebookPage::DialSelected()
{
    IHVRCtrlBase* list = GetCtrl(static_cast<int>(kCtrlBookList2));
    // The second list counts when it is on screen; in every other case the first one is used.
    if (!list || !list->IsCtrlShown())
        list = GetCtrl(static_cast<int>(kCtrlBookList1));
    if (!list || !m_pPhoneLinkSvc)
        return;
    const int row = ListCurrentRow(list);
    if (row < 0)
        return;
    // Column 1 holds the number, so a contact shown by name is dialled correctly; an empty number
    // is not sent.
    const std::u16string number = ListReadCell(list, row, 1);
    if (number.empty())
        return;
    m_pPhoneLinkSvc->PostBtInfo(kPostDial, reinterpret_cast<WPARAM>(number.c_str()),
                                static_cast<LPARAM>(m_uSubPageID));
}

LRESULT CPhonebookPage::DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND: {
        {
            // The inner braces end the lock before the base class gets the same command.
            CPageAutoLock lock(m_Lock);
            const UINT id = static_cast<UINT>(wParam);
            if (id == kCtrlBookShowList2) {
                ShowList(kCtrlBookList2, kCtrlBookList1);
            } else if (id == kCtrlBookShowList1) {
                ShowList(kCtrlBookList1, kCtrlBookList2);
            } else if (id == kCtrlBookReload) {
                // Clearing comes first, because closing the keyboard copies m_szSearch into the
                // text line.
                ClearSearch();
                ShowKeyBD(0);
            } else if (id == kCtrlBookUp || id == kCtrlBookDown) {
                // The slider takes 1 for a step up and 0 for a step down.
                if (IHVRCtrlBase* bar = GetCtrl(static_cast<int>(kCtrlBookBar)))
                    bar->SendCtrlMsg(kSliderStep, id == kCtrlBookUp ? 1 : 0, 0);
            } else if (IsTypingKey(id)) {
                OnKeyBdEvent(id);
            } else if (id == kCtrlSearchLayout) {
                // Steps to the next layout and from Hebrew back to Latin, so the layout values
                // must be consecutive with Hebrew as the highest.
                SetKeyboardLanguage(m_uKeyLanguage >= kKeyHebrew ? kKeyLatin : m_uKeyLanguage + 1);
            } else if (id == kCtrlSearchCase) {
                SwitchBigCase(m_bBigCase ? 0 : 1);
            } else if (id == kCtrlSearchRun) {
                // Uses the text already in the buffer, then closes the keyboard so that the
                // results can be seen.
                FindPhoneBook(m_szSearch);
                ShowKeyBD(0);
            } else if (id == kCtrlOpenKeyboard) {
                ShowKeyBD(1);
            }
        }
        return CBtBasePage::DefWindowProcW(message, wParam, lParam);
    }
    case WM_VSCROLL:
        // The low byte of wParam is the scroll code and the high word the control's id, so
        // dragging another bar does not count. Each drag message gives state 1 and then 0 for the
        // same key.
        if ((wParam & 0xFF) == kScrollThumbTrack && ((wParam >> 16) & 0xFFFF) == kCtrlBookBar && m_pICommSvc) {
            m_pICommSvc->SendKeyState1(kCommKeyScroll);
            m_pICommSvc->SendKeyState0(kCommKeyScroll);
        }
        return CBtBasePage::DefWindowProcW(message, wParam, lParam);
    case WM_BTNSTATE:
        // Dialling hangs on the button's state message, not on WM_COMMAND. Other button states are
        // answered with 0 and do not reach the base class.
        if (wParam == kCtrlBookDial && lParam == kBtnState1) {
            CPageAutoLock lock(m_Lock);
            DialSelected();
        }
        return 0;
    case WM_PAGEBROADCAST:
        // Broadcasts go straight to CHVRPage, passing over CBtBasePage, and are answered with 0.
        CHVRPage::DefWindowProcW(message, wParam, lParam);
        return 0;
    default:
        return CBtBasePage::DefWindowProcW(message, wParam, lParam);
    }
}
