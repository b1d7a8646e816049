/*
 * Turns a null text into an empty string before showing it.
 */
#include "common/DebugMessageBox.h"

#include "platform/Debug.h"

int DebugMessageBox(LPCWSTR text)
{
    LPCWSTR shown = text ? text : u"";
    return MessageBoxW(nullptr, shown, shown, MB_OK);
}
