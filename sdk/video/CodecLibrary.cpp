// Finds and loads the codec library: FFmpeg and x264 cost more to load than the rest of a
// program's start, so only the first recording pays for them.
#include <mutex>
#include <string>

#include "Tavrin/Exception.h"
#include "sdk/core/internal/LibraryBeside.h"
#include "sdk/video/internal/Recording.h"

namespace Tavrin::Video::Detail
{
namespace
{
    const RecordingFactory* Load(std::string& failure)
    {
        auto factory = reinterpret_cast<FactoryFunction>(Tavrin::Detail::EntryOfLibraryBeside(
            reinterpret_cast<const void*>(&Load), kCodecLibrary, kFactorySymbol, failure));
        if (!factory)
        {
            failure = "The video recorder cannot load its codec library: " + failure +
                      ". Recording needs FFmpeg's libavformat, libavcodec and libswscale, x264 and TurboJPEG "
                      "(Debian: libavformat59 libavcodec59 libswscale6 libx264-164 libturbojpeg0).";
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
