// Acquisition throughput, consumer side included (GetNextImage and Release):
//   - the simulated camera free-running at 640 x 480 and 2448 x 2048 Mono8;
//   - Aravis's GigE Vision fake camera on 127.0.0.1 (opened by address, never by broadcast),
//     once through our Camera and once through Aravis alone (arv_stream_timeout_pop_buffer and
//     arv_stream_push_buffer), with the process's CPU time per frame for each.
#include <arv.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "Tavrin.h"

// Handed to posix_spawn so the fake camera starts with this process's environment.
extern char** environ;

namespace
{
    using namespace Tavrin;
    using Clock = std::chrono::steady_clock;

    // Sums the user and system CPU time of the whole process, every thread included, in seconds;
    // for example 1 s 250000 us user plus 0 s 500000 us system gives 1.75.
    double CpuSeconds()
    {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    }

    // A value-initialized Rate, with both fields zero, is what the GigE Vision paths return when
    // no camera could be opened.
    struct Rate
    {
        double framesPerSecond;
        double cpuMicrosPerFrame;
    };

    // Times `frames` calls of `next`, after a few frames to settle.
    template <typename Next>
    Rate Measure(int frames, Next next)
    {
        for (int i = 0; i < 5; ++i)
            next();
        const double cpu = CpuSeconds();
        const auto start = Clock::now();
        for (int i = 0; i < frames; ++i)
            next();
        const std::chrono::duration<double> wall = Clock::now() - start;
        // Frames per second come from wall time and CPU microseconds per frame from process CPU
        // time; 200 frames in 0.5 s using 0.02 s of CPU give 400 and 100.
        return {frames / wall.count(), (CpuSeconds() - cpu) * 1e6 / frames};
    }

    // Reconfigures the already initialized camera for each size while acquisition is stopped, then
    // streams with a 10 us exposure and the frame-rate limit off, so the consumer loop sets the
    // pace.
    Rate Simulated(CameraPtr camera, int64_t width, int64_t height, int frames)
    {
        camera->PixelFormat.SetValue(PixelFormat_Mono8);
        // Offsets go to zero before the size is set, so the region starts at the sensor's corner.
        camera->OffsetX.SetValue(0);
        camera->OffsetY.SetValue(0);
        camera->Width.SetValue(width);
        camera->Height.SetValue(height);
        camera->ExposureTime.SetValue(10.0);
        camera->AcquisitionFrameRateEnable.SetValue(false);
        camera->BeginAcquisition();
        const Rate rate = Measure(frames, [&] { camera->GetNextImage(2000)->Release(); });
        camera->EndAcquisition();
        return rate;
    }

    // Keeps the fake camera running as a child process for the object's lifetime; if
    // ARV_FAKE_GV_CAMERA is not defined at build time or the spawn fails, the pid stays -1 and
    // Running reports false.
    class FakeCamera
    {
    public:
        FakeCamera()
        {
#ifdef ARV_FAKE_GV_CAMERA
            const char* argv[] = {ARV_FAKE_GV_CAMERA, "-i", "127.0.0.1", "-s", "BENCH1", nullptr};
            if (posix_spawn(&m_pid, ARV_FAKE_GV_CAMERA, nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
                m_pid = -1;
            // Gives the child half a second to start before anything connects to it.
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
#endif
        }
        ~FakeCamera()
        {
            if (m_pid > 0)
            {
                kill(m_pid, SIGTERM);
                // Reaps the terminated child so it does not linger as a zombie.
                waitpid(m_pid, nullptr, 0);
            }
        }
        bool Running() const { return m_pid > 0; }

    private:
        pid_t m_pid = -1;
    };

    // Shared by both GigE Vision paths, so they stream the same region for the same number of
    // frames.
    constexpr int GevWidth = 640, GevHeight = 480, GevFrames = 200;

    // Opens the first camera found; if there is none, it releases the system and returns a zero
    // Rate. The inner scope ends the camera and the list before ReleaseInstance.
    Rate ThroughTavrin()
    {
        SystemPtr system = System::GetInstance();
        Rate rate{};
        {
            CameraList cameras = system->GetCameras();
            if (cameras.GetSize() == 0)
            {
                cameras.Clear();
                system->ReleaseInstance();
                return rate;
            }
            CameraPtr camera = cameras.GetByIndex(0);
            camera->Init();
            camera->Width.SetValue(GevWidth);
            camera->Height.SetValue(GevHeight);
            // Both paths ask for the highest frame rate the camera allows, so the camera imposes
            // the same limit on either side.
            camera->AcquisitionFrameRate.SetValue(camera->AcquisitionFrameRate.GetMax());
            camera->BeginAcquisition();
            rate = Measure(GevFrames, [&] { camera->GetNextImage(2000)->Release(); });
            camera->EndAcquisition();
            camera->DeInit();
            // Drops the last camera reference before the list is cleared and the system released.
            camera = nullptr;
            cameras.Clear();
        }
        system->ReleaseInstance();
        return rate;
    }

    Rate ThroughAravis()
    {
        // Unicast from loopback to loopback, as our own transport opens it.
        GInetAddress* loopback = g_inet_address_new_loopback(G_SOCKET_FAMILY_IPV4);
        ArvDevice* device = arv_gv_device_new(loopback, loopback, nullptr);
        g_object_unref(loopback);
        // The device reference is dropped whether or not a camera was made from it; a null camera
        // yields a zero Rate.
        ArvCamera* camera = device ? arv_camera_new_with_device(device, nullptr) : nullptr;
        g_clear_object(&device);
        if (!camera)
            return {};
        arv_camera_set_region(camera, 0, 0, GevWidth, GevHeight, nullptr);
        double minRate = 0, maxRate = 0;
        arv_camera_get_frame_rate_bounds(camera, &minRate, &maxRate, nullptr);
        arv_camera_set_frame_rate(camera, maxRate, nullptr);
        ArvStream* stream = arv_camera_create_stream(camera, nullptr, nullptr, nullptr);
        g_object_set(stream, "socket-buffer", ARV_GV_STREAM_SOCKET_BUFFER_AUTO, nullptr);
        const guint payload = arv_camera_get_payload(camera, nullptr);
        // Ten payload-sized buffers are queued before acquisition starts, and each popped buffer
        // is pushed straight back, so the pool stays at ten.
        for (int i = 0; i < 10; ++i)
            arv_stream_push_buffer(stream, arv_buffer_new(payload, nullptr));
        arv_camera_start_acquisition(camera, nullptr);
        const Rate rate = Measure(GevFrames, [&] {
            // The timeout is in microseconds, so this is 2 s, the same as GetNextImage(2000) in
            // milliseconds. A pop that times out returns null and still counts as one call.
            ArvBuffer* buffer = arv_stream_timeout_pop_buffer(stream, 2000000);
            if (buffer)
                arv_stream_push_buffer(stream, buffer);
        });
        arv_camera_stop_acquisition(camera, nullptr);
        g_object_unref(stream);
        g_object_unref(camera);
        return rate;
    }
}

int main()
{
    setenv("TAVRIN_SIMULATED_CAMERAS", "1", 1);
    setenv("TAVRIN_TRANSPORTS", "sim", 1);
    unsetenv("TAVRIN_GEV_ADDRESSES");
    std::printf("%-46s %10s %14s\n", "simulated camera, Mono8, free-running", "frames/s", "CPU us/frame");
    {
        SystemPtr system = System::GetInstance();
        {
            CameraList cameras = system->GetCameras();
            CameraPtr camera = cameras.GetByIndex(0);
            camera->Init();
            for (auto [width, height, frames] : {std::tuple{640, 480, 2000}, std::tuple{2448, 2048, 300}})
            {
                const Rate rate = Simulated(camera, width, height, frames);
                std::printf("%4d x %-41d %10.1f %14.1f\n", width, height, rate.framesPerSecond, rate.cpuMicrosPerFrame);
            }
            camera->DeInit();
            camera = nullptr;
            cameras.Clear();
        }
        system->ReleaseInstance();
    }

    FakeCamera fake;
    if (!fake.Running())
    {
        std::printf("\narv-fake-gv-camera-0.8 is not installed: no GigE Vision figures\n");
        return 0;
    }
    setenv("TAVRIN_SIMULATED_CAMERAS", "0", 1);
    setenv("TAVRIN_TRANSPORTS", "", 1);
    setenv("TAVRIN_GEV_ADDRESSES", "127.0.0.1", 1);
    std::printf("\n%-46s %10s %14s\n", "GigE Vision fake camera on 127.0.0.1, 640 x 480", "frames/s", "CPU us/frame");
    // Runs first and releases its system before the Aravis path opens the same camera.
    const Rate ours = ThroughTavrin();
    const Rate bare = ThroughAravis();
    std::printf("%-46s %10.1f %14.1f\n", "Tavrin GetNextImage + Release", ours.framesPerSecond, ours.cpuMicrosPerFrame);
    std::printf("%-46s %10.1f %14.1f\n", "Aravis timeout_pop_buffer + push_buffer", bare.framesPerSecond, bare.cpuMicrosPerFrame);
    // The difference is printed only when the Aravis side measured some CPU time; for example 35.0
    // against 20.0 prints 15.0.
    if (bare.cpuMicrosPerFrame > 0)
        std::printf("%-46s %10s %14.1f\n", "our queue's CPU cost per frame", "", ours.cpuMicrosPerFrame - bare.cpuMicrosPerFrame);
    return 0;
}
