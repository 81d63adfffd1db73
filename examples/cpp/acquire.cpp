// Acquires from the first camera (the simulated one when no other is present): a run of
// free-running images, then three software-triggered ones, and prints what it got.
//
//     build/examples/cpp/acquire [frames]
#include <cstdio>
#include <cstdlib>

#include "Tavrin.h"

using namespace Tavrin;

namespace
{
    // Each field is cast to unsigned long long so that it matches its %llu conversion, whatever
    // integer width the image getter returns.
    void PrintImage(const ImagePtr& image)
    {
        std::printf("  frame %3llu  %llux%llu %-10s  time stamp %llu ns%s\n",
                    static_cast<unsigned long long>(image->GetFrameID()),
                    static_cast<unsigned long long>(image->GetWidth()),
                    static_cast<unsigned long long>(image->GetHeight()), image->GetPixelFormatName().c_str(),
                    static_cast<unsigned long long>(image->GetTimeStamp()), image->IsIncomplete() ? "  (incomplete)" : "");
    }

    // Trigger mode off lets the camera deliver frames on its own; GetNextImage is given a timeout
    // of 2000 for each one.
    void FreeRunning(Camera& camera, int frames)
    {
        camera.TriggerMode.SetValue(TriggerMode_Off);
        camera.AcquisitionMode.SetValue(AcquisitionMode_Continuous);
        std::printf("Free-running, %d images:\n", frames);
        camera.BeginAcquisition();
        for (int i = 0; i < frames; ++i)
        {
            ImagePtr image = camera.GetNextImage(2000);
            PrintImage(image);
            // Released before the next GetNextImage, so this loop holds at most one image at a
            // time.
            image->Release();
        }
        camera.EndAcquisition();
    }

    void SoftwareTriggered(Camera& camera, int frames)
    {
        // The trigger mode is set while the camera is idle; a frame starts at every trigger.
        camera.TriggerSelector.SetValue(TriggerSelector_FrameStart);
        camera.TriggerSource.SetValue(TriggerSource_Software);
        camera.TriggerMode.SetValue(TriggerMode_On);
        std::printf("Software trigger, %d images:\n", frames);
        camera.BeginAcquisition();
        try
        {
            // No trigger has been sent yet, so this short wait is expected to throw an Exception;
            // getting an image means the trigger setting did not take effect.
            camera.GetNextImage(200);
            std::printf("  unexpected: an image without a trigger\n");
        }
        catch (const Exception& e)
        {
            std::printf("  no trigger, no image: %s\n", e.GetErrorMessage());
        }
        for (int i = 0; i < frames; ++i)
        {
            // Each Execute starts one frame, which the following GetNextImage collects.
            camera.TriggerSoftware.Execute();
            ImagePtr image = camera.GetNextImage(2000);
            PrintImage(image);
            image->Release();
        }
        camera.EndAcquisition();
        // Trigger mode goes back to off only after acquisition has ended, leaving the camera
        // free-running.
        camera.TriggerMode.SetValue(TriggerMode_Off);
    }
}

int main(int argc, char** argv)
{
    // With no argument five free-running frames are taken; atoi gives 0 for text that is not a
    // number, and the free-running loop then takes none.
    const int frames = argc > 1 ? std::atoi(argv[1]) : 5;
    SystemPtr system = System::GetInstance();
    const LibraryVersion version = system->GetLibraryVersion();
    std::printf("Tavrin SDK %u.%u.%u.%u\n", version.major, version.minor, version.type, version.build);
    try
    {
        CameraList cameras = system->GetCameras();
        std::printf("%u camera(s)\n", cameras.GetSize());
        // With no camera, the system instance is still released before returning 1, as it is on
        // every exit path.
        if (cameras.GetSize() == 0)
        {
            system->ReleaseInstance();
            return 1;
        }
        CameraPtr camera = cameras.GetByIndex(0);
        // Clearing the list drops its references, leaving camera as the only handle taken from it.
        cameras.Clear();
        // Init comes before the first feature access below, and DeInit is its pair after both
        // acquisitions.
        camera->Init();
        std::printf("Using %s (%s %s)\n", camera->GetUniqueID().c_str(), camera->DeviceVendorName.GetValue().c_str(),
                    camera->DeviceModelName.GetValue().c_str());
        // The 640 by 480 size is set once and holds for both the free-running and the triggered
        // runs.
        camera->Width.SetValue(640);
        camera->Height.SetValue(480);
        FreeRunning(*camera, frames);
        SoftwareTriggered(*camera, 3);
        camera->DeInit();
    }
    catch (const Exception& e)
    {
        std::fprintf(stderr, "Error: %s\n", e.what());
        system->ReleaseInstance();
        return 2;
    }
    system->ReleaseInstance(); // every camera handle is gone by now
    return 0;
}
