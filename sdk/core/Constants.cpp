/*
 * Defines the two event timeouts: zero for no wait, and the largest uint64_t value for an
 * unbounded wait.
 */
#include "Tavrin/TavrinDefs.h"

namespace Tavrin
{
    const uint64_t EVENT_TIMEOUT_NONE = 0;
    const uint64_t EVENT_TIMEOUT_INFINITE = 0xFFFFFFFFFFFFFFFFULL;
}
