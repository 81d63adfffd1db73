/*
 * Finds the caller's own library with dladdr and opens the named library from that same folder.
 * When that folder is unknown, it falls back to the bare name and the loader's search path. It
 * then resolves one symbol and reports any failure as text in the out argument.
 */
#include "sdk/core/internal/LibraryBeside.h"

#include <dlfcn.h>

namespace Tavrin::Detail
{
    void* EntryOfLibraryBeside(const void* anchor, const char* name, const char* entry, std::string& failure)
    {
        Dl_info info{};
        std::string path = name;
        if (dladdr(anchor, &info) && info.dli_fname)
        {
            const std::string own = info.dli_fname;
            const auto slash = own.rfind('/');
            if (slash != std::string::npos)
                path = own.substr(0, slash + 1) + name;
        }
        void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!library)
        {
            const char* reason = dlerror();
            failure = reason ? reason : path;
            return nullptr;
        }
        void* function = dlsym(library, entry);
        if (!function)
            failure = "'" + path + "' lacks its entry point " + entry;
        return function;
    }
}
