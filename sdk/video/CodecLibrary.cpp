// Finds and loads the codec library: FFmpeg and x264 cost more to load than the rest of a
// program's start, so only the first recording pays for them.
#include <dlfcn.h>

#include <mutex>
#include <string>

#include "Tavrin/Exception.h"
#include "video/internal/Recording.h"

namespace Tavrin::Video::Detail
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

    const RecordingFactory* Load(std::string& failure)
    {
        const std::string path = OwnFolder() + kCodecLibrary;
        // Kept loaded for the life of the process: recordings and FFmpeg's own state live in it.
        void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!library)
        {
            const char* reason = dlerror();
            failure = "The video recorder cannot load its codec library: " + std::string(reason ? reason : path) +
                      ". Recording needs FFmpeg's libavformat, libavcodec and libswscale, x264 and TurboJPEG "
                      "(Debian: libavformat59 libavcodec59 libswscale6 libx264-164 libturbojpeg0).";
            return nullptr;
        }
        auto factory = reinterpret_cast<FactoryFunction>(dlsym(library, kFactorySymbol));
        if (!factory)
        {
            failure = "The video codec library '" + path + "' lacks its entry point " + kFactorySymbol + ".";
            return nullptr;
        }
        return factory();
    }
}

const RecordingFactory& CodecLibrary()
{
    static std::once_flag once;
    static const RecordingFactory* factory = nullptr;
    static std::string failure;
    std::call_once(once, [] { factory = Load(failure); });
    if (!factory)
        TAVRIN_THROW(TAVRIN_ERR_NOT_AVAILABLE, failure);
    return *factory;
}
}
