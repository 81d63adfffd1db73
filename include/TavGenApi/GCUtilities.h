// GenICam helper functions: environment, URLs, tokens, files and the runtime's folders.
#pragma once

#include "TavGenApi/GCString.h"
#include "TavGenApi/GCTypes.h"

// Source-location texts that the GenICam headers have always published. Their values are
// part of the published interface and kept verbatim.
#define __LINE_STR__ "242"
#define __LOCATION__ "..\\..\\include\\TavGenApi\\GCUtilities(243)"
#define __WARN__ "..\\..\\include\\TavGenApi\\GCUtilities(247) : WARNING : "
#define __ERR__ "..\\..\\include\\TavGenApi\\GCUtilities(248) : ERROR : "
#define __TODO__ "..\\..\\include\\TavGenApi\\GCUtilities(249) : TBD : "

// Node maps may be cached in a temporary file while they are being loaded.
#define USE_TEMP_CACHE_FILE 1
