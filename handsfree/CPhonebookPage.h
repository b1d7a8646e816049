#pragma once
// CPhonebookPage: the sub page of the phone book; for now the frame and its tab only.

#include "handsfree/CBtStubPage.h"
#include "handsfree/HandsfreeIds.h"

class CPhonebookPage final : public CBtStubPage {
public:
    CPhonebookPage() : CBtStubPage(handsfree::kSubPagePhoneBook, handsfree::kCtrlTabPhoneBook, handsfree::kPhoneBookLayoutFile) {}
};
