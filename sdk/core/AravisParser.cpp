/*
 * Provides one process-wide mutex, created on its first call and shared by every caller.
 */
#include "sdk/core/internal/AravisParser.h"

namespace Tavrin::Detail
{
    std::mutex& AravisParserLock()
    {
        static std::mutex lock;
        return lock;
    }
}
