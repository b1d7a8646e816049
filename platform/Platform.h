#pragma once
// Everything the stand-in platform offers, for code that wants it all at once.

#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/Debug.h"
#include "platform/FileApi.h"
#include "platform/KernelObject.h"
#include "platform/Rect.h"
#include "platform/Sync.h"
#include "platform/Timer.h"
#include "platform/Types.h"
#include "platform/WideFormat.h"
#include "platform/WideText.h"
#include "platform/Window.h"
