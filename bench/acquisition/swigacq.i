// SWIG 4's binding of the two handle operations the acquisition benchmark times per call, over
// the same libtavrin objects. The handle types are the benchmark's own (sharing _PyTav's type
// names would make the two modules share proxy classes too); like PyTav's, a program holds a
// subclass of the class that declares the operation, so a call pays one cast.
%module swigacq
%{
#include "Tavrin.h"
%}
%include <stdint.i>

%inline %{
namespace SwigAcq
{
    struct CameraHandle
    {
        Tavrin::CameraPtr camera;
        bool IsStreaming() { return camera->IsStreaming(); }
    };
    struct Camera : CameraHandle {};

    struct ImageHandle
    {
        Tavrin::ImagePtr image;
        uint64_t GetWidth() const { return image->GetWidth(); }
    };
    struct Image : ImageHandle {};

    // Full sensor, Mono8, free-running at the shortest exposure, so that the consumer, not the
    // simulated sensor, sets the pace. Node maps reach Python in a later release.
    void ConfigureFirstCamera(double exposureUs)
    {
        Tavrin::CameraList cameras = Tavrin::System::GetInstance()->GetCameras();
        Tavrin::CameraPtr camera = cameras.GetByIndex(0);
        cameras.Clear();
        camera->Init();
        camera->PixelFormat.SetValue(Tavrin::PixelFormat_Mono8);
        camera->Width.SetValue(camera->WidthMax.GetValue());
        camera->Height.SetValue(camera->HeightMax.GetValue());
        camera->AcquisitionFrameRateEnable.SetValue(false);
        camera->ExposureTime.SetValue(exposureUs);
    }

    // The first camera, streaming, and one image of it.
    Camera* StreamingCamera()
    {
        Tavrin::CameraList cameras = Tavrin::System::GetInstance()->GetCameras();
        auto* handle = new Camera;
        handle->camera = cameras.GetByIndex(0);
        cameras.Clear();
        handle->camera->Init();
        handle->camera->BeginAcquisition();
        return handle;
    }
    Image* NextImage(Camera* handle)
    {
        auto* image = new Image;
        image->image = handle->camera->GetNextImage(2000);
        return image;
    }
    void StopCamera(Camera* handle)
    {
        handle->camera->EndAcquisition();
        handle->camera->DeInit();
        delete handle;
    }
}
%}
