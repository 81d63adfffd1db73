// Libraries the SDK loads on first use (the video codecs, the imaging library) ship beside the
// library that loads them.
#pragma once

#include <string>

namespace Tavrin::Detail
{
    // The entry point `entry` of the library `name` in the folder of the library that holds
    // `anchor` (an address in the caller's own library), or null with the loader's reason in
    // `failure`. The library stays loaded for the life of the process.
    void* EntryOfLibraryBeside(const void* anchor, const char* name, const char* entry, std::string& failure);
}
