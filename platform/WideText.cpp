#include "platform/WideText.h"
