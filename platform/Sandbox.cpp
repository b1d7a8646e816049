#include "platform/Sandbox.h"
