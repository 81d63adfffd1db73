// Finds the imaging library: linked into the program itself (the SDK's own test programs link it
// whole), or else beside the library this code is linked into.
#include <dlfcn.h>

#include <mutex>
#include <string>

#include "Tavrin/Exception.h"
#include "image/internal/Imaging.h"

namespace Tavrin::Detail
{
namespace
{
    // The folder of the library this function is linked into.
    std::string OwnFolder()
    {
        Dl_info info{};
        if (!dladdr(reinterpret_cast<void*>(&OwnFolder), &info) || !info.dli_fname)
            return {};
        const std::string path = info.dli_fname;
        const auto slash = path.rfind('/');
        return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    }

    const ImagingFunctions* Load(std::string& failure)
    {
        if (auto entry = reinterpret_cast<ImagingEntry>(dlsym(RTLD_DEFAULT, kImagingEntry)))
            return entry();
        const std::string path = OwnFolder() + kImagingLibrary;
        // Kept loaded for the life of the process.
        void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!library)
        {
            const char* reason = dlerror();
            failure = "Images cannot load their imaging library: " + std::string(reason ? reason : path) +
                      ". Conversion and image files need OpenCV, libpng, TurboJPEG, libtiff and OpenJPEG "
                      "(Debian: libopencv-imgproc406 libpng16-16 libturbojpeg0 libtiff6 libopenjp2-7).";
            return nullptr;
        }
        auto entry = reinterpret_cast<ImagingEntry>(dlsym(library, kImagingEntry));
        if (!entry)
        {
            failure = "The imaging library '" + path + "' lacks its entry point " + kImagingEntry + ".";
            return nullptr;
        }
        return entry();
    }
}

const ImagingFunctions& Imaging()
{
    static std::once_flag once;
    static const ImagingFunctions* functions = nullptr;
    static std::string failure;
    std::call_once(once, [] { functions = Load(failure); });
    if (!functions)
        TAVRIN_THROW(TAVRIN_ERR_NOT_AVAILABLE, failure);
    return *functions;
}
}
