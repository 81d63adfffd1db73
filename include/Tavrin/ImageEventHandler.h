// Receives every image a camera's stream completes, on the stream's thread, before the image
// is queued for GetNextImage.
#pragma once

#include "Tavrin/EventHandler.h"
#include "Tavrin/ImagePtr.h"

namespace Tavrin
{
    class IImageEventHandler : public virtual EventHandler
    {
    public:
        virtual ~IImageEventHandler() = default;
        virtual void OnImageEvent(ImagePtr image) = 0;

    protected:
        IImageEventHandler() { SetEventType(TAVRIN_EVENT_NEW_BUFFER); }
    };

    class ImageEventHandler : public IImageEventHandler
    {
    public:
        virtual ~ImageEventHandler() = default;
        void OnImageEvent(ImagePtr image) override = 0;

    protected:
        ImageEventHandler() { SetEventType(TAVRIN_EVENT_NEW_BUFFER); }
    };
}
