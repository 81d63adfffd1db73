// The video recorder: appends images to AVI (uncompressed or Motion JPEG) or MP4 (H.264) files.
//
// File names: the name given to Open gets the container's extension (".avi" or ".mp4") unless
// it already ends in it. With a maximum file size set, the recording is split into numbered
// files "<name>-0000.avi", "<name>-0001.avi", ... each starting with a key frame and each
// staying under the limit.
//
// Every image of one recording must have the size of the first (H.264 scales to the option's
// size when one is given). Mono images are recorded as grey, every other format as colour;
// Bayer images are demosaiced with the default colour processing.
//
// The encoders (FFmpeg, x264, TurboJPEG) live in a codec library of their own that the first
// Open loads; Open throws TAVRIN_ERR_NOT_AVAILABLE, saying what is missing, when it cannot.
#pragma once

#include <memory>

#include "TavVideo/VideoOptions.h"
#include "Tavrin/ImagePtr.h"

namespace Tavrin
{
    namespace Video
    {
        namespace Detail
        {
            class Recording;
        }

        class TavVideo
        {
        public:
            TavVideo();
            virtual ~TavVideo();
            TavVideo(const TavVideo&) = delete;
            TavVideo& operator=(const TavVideo&) = delete;

            // Throws TAVRIN_ERR_IO when the file cannot be created and TAVRIN_ERR_RESOURCE_IN_USE
            // while a recording is open.
            virtual void Open(const char* pFileName, AVIOption& pOption);
            virtual void Open(const char* pFileName, MJPGOption& pOption);
            // The MP4 file size is limited to 2 GB; larger recordings continue in numbered files.
            virtual void Open(const char* pFileName, H264Option& pOption);

            // Throws TAVRIN_ERR_NOT_INITIALIZED without an open recording and
            // TAVRIN_ERR_INVALID_PARAMETER for an image of another size.
            virtual void Append(ImagePtr pImage);

            // Finishes the AVI/MP4 file. Closing a closed recorder does nothing.
            virtual void Close();

            // Largest size of one file in megabytes (2^20 bytes); 0, the default, sets no limit.
            virtual void SetMaximumFileSize(unsigned int size);

        private:
            std::unique_ptr<Detail::Recording> m_recorder;
            unsigned int m_maximumFileSize = 0;
        };
    }
}
