// A system over two simulated cameras and nothing else, released after each test.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "TavGenApi/GenApi.h"
#include "Tavrin/Image.h"
#include "Tavrin/TavrinDevices.h"

namespace TavrinTest
{
    using namespace Tavrin;
    using namespace std::chrono_literals;

    // Runs `call` and checks that it throws Tavrin::Exception with `code`.
    inline void ExpectError(Error code, const std::function<void()>& call)
    {
        // A normal return fails the test. An exception of another type is not caught and
        // propagates out of the test.
        try
        {
            call();
            ADD_FAILURE() << "no exception, expected error " << code;
        }
        catch (const Exception& e)
        {
            EXPECT_EQ(e.GetError(), code) << e.what();
        }
    }

    // Polls `condition` until it holds or the time-out passes.
    inline bool Eventually(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 5s)
    {
        // The condition is tested before the deadline, so one already true passes even with a zero
        // timeout. It is then polled every 5 ms.
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (!condition())
        {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(5ms);
        }
        return true;
    }

    class DevicesTest : public ::testing::Test
    {
    protected:
        // Overwrites the variables that choose the simulated cameras, transports and GEV
        // addresses. A null address list unsets its variable, so a value left from earlier cannot
        // carry over.
        static void Configure(const char* simulatedCameras, const char* transports, const char* gevAddresses)
        {
            setenv("TAVRIN_SIMULATED_CAMERAS", simulatedCameras, 1);
            setenv("TAVRIN_TRANSPORTS", transports, 1);
            if (gevAddresses)
                setenv("TAVRIN_GEV_ADDRESSES", gevAddresses, 1);
            else
                unsetenv("TAVRIN_GEV_ADDRESSES");
        }

        void SetUp() override
        {
            // Two simulated cameras on the sim transport only; Configure runs before GetInstance.
            Configure("2", "sim", nullptr);
            system = System::GetInstance();
        }

        void TearDown() override
        {
            // The camera and the list are dropped first and the system released last.
            camera = nullptr;
            cameras.Clear();
            if (system)
                system->ReleaseInstance();
        }

        // The first camera, initialised, with a small frame so tests stay fast.
        CameraPtr InitCamera(int64_t width = 64, int64_t height = 48)
        {
            cameras = system->GetCameras();
            camera = cameras.GetByIndex(0);
            // After Init, resets the features tests commonly change, so each test starts
            // continuous, untriggered, unchunked, Mono8, at the given size with exposure 1000.
            camera->Init();
            camera->AcquisitionMode.SetValue(AcquisitionMode_Continuous);
            camera->TriggerMode.SetValue(TriggerMode_Off);
            camera->ChunkModeActive.SetValue(false);
            camera->OffsetX.SetValue(0);
            camera->OffsetY.SetValue(0);
            camera->Width.SetValue(width);
            camera->Height.SetValue(height);
            camera->PixelFormat.SetValue(PixelFormat_Mono8);
            camera->ExposureTime.SetValue(1000.0);
            camera->AcquisitionFrameRateEnable.SetValue(false);
            return camera;
        }

        SystemPtr system;
        CameraList cameras;
        CameraPtr camera;
    };
}
