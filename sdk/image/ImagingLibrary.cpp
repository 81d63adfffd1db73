// Finds the imaging library: linked into the program itself (the SDK's own test programs link it
// whole), or else beside the library this code is linked into.
#include <dlfcn.h>

#include <mutex>
#include <string>

#include "Tavrin/Exception.h"
#include "sdk/core/internal/LibraryBeside.h"
#include "sdk/image/internal/Imaging.h"

namespace Tavrin::Detail
{
namespace
{
    const ImagingFunctions* Load(std::string& failure)
    {
        auto entry = reinterpret_cast<ImagingEntry>(dlsym(RTLD_DEFAULT, kImagingEntry));
        if (!entry)
            entry = reinterpret_cast<ImagingEntry>(
                EntryOfLibraryBeside(reinterpret_cast<const void*>(&Load), kImagingLibrary, kImagingEntry, failure));
        if (!entry)
            failure = "Images cannot load their imaging library: " + failure +
                      ". Conversion and image files need OpenCV, libpng, TurboJPEG, libtiff and OpenJPEG "
                      "(Debian: libopencv-imgproc406 libpng16-16 libturbojpeg0 libtiff6 libopenjp2-7).";
        return entry ? entry() : nullptr;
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
