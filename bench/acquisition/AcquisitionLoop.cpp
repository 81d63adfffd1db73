// The C++ side of the acquisition benchmark: the loop a Python program runs with
// GetNextImage + GetNDArray + Release, written against libtavrin directly (the copy stands for
// the array's private copy). Prints frames per second.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Tavrin.h"

int main(int argc, char** argv)
{
    using namespace Tavrin;
    const int frames = argc > 1 ? std::atoi(argv[1]) : 200;
    const double exposureUs = argc > 2 ? std::atof(argv[2]) : 10.0;
    const int warmUp = argc > 3 ? std::atoi(argv[3]) : 50;
    SystemPtr system = System::GetInstance();
    CameraList cameras = system->GetCameras();
    CameraPtr camera = cameras.GetByIndex(0);
    cameras.Clear();
    camera->Init();
    camera->PixelFormat.SetValue(PixelFormat_Mono8);
    camera->Width.SetValue(camera->WidthMax.GetValue());
    camera->Height.SetValue(camera->HeightMax.GetValue());
    camera->AcquisitionFrameRateEnable.SetValue(false);
    camera->ExposureTime.SetValue(exposureUs); // the loop, not the simulated sensor, sets the pace
    camera->BeginAcquisition();
    std::vector<unsigned char> copy;
    for (int i = 0; i < warmUp; ++i) // the first frames pay for the buffer pool
        camera->GetNextImage(2000)->Release();
    const auto started = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i)
    {
        ImagePtr image = camera->GetNextImage(2000);
        copy.resize(image->GetImageSize());
        std::memcpy(copy.data(), image->GetData(), copy.size());
        image->Release();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    camera->EndAcquisition();
    camera->DeInit();
    std::printf("%.2f\n", frames / seconds);
    return 0;
}
