// Aravis's parser of GenICam descriptions is not safe on two threads at once: two descriptions
// parsed together corrupt each other's nodes. Every arv_gc_new of the SDK holds this lock.
#pragma once

#include <mutex>

namespace Tavrin::Detail
{
    std::mutex& AravisParserLock();
}
