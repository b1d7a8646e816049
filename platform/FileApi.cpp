#include "platform/FileApi.h"
