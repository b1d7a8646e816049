#pragma once
// IHostXmlReader: the host's layout reader, held by the page base in
// m_pXmlReader. Also known to the phone, notice and connectivity pages as
// IXmlCtrlReader with the operation GetXmlCtrlList.

#include "platform/Unknown.h"

struct stCtrlData;

// One node of the chain of layout records that the reader hands out; the
// chain and its records belong to the reader.
struct stCtrlNode {
    stCtrlData* pData;
    stCtrlNode* pNext;
};

struct IHostXmlReader : IUnknown {
    // slot 3: the records of a layout file (full path). Non-zero with a
    // non-empty chain in *head on success; *head is null otherwise. The chain
    // stays valid until the reader reads that file again or goes.
    virtual int STDMETHODCALLTYPE ReadXmlCtrls(const WCHAR* xmlPath, stCtrlNode** head) = 0;

    int GetXmlCtrlList(const WCHAR* xmlPath, stCtrlNode** head) { return ReadXmlCtrls(xmlPath, head); }

protected:
    ~IHostXmlReader() = default;
};
using IXmlCtrlReader = IHostXmlReader;
