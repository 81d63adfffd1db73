// A real GigE Vision camera over the network path: Aravis's fake camera on loopback, reached
// by unicast to its address, streamed, then killed mid-stream.
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>

#include <atomic>

#include "DevicesFixture.h"

extern char** environ;

using namespace TavrinTest;

namespace
{
    // The fake camera process, killed when the test ends however it ends.
    class FakeCamera
    {
    public:
        bool Start()
        {
#ifdef ARV_FAKE_GV_CAMERA
            const char* argv[] = {ARV_FAKE_GV_CAMERA, "-i", "127.0.0.1", "-s", "GV42", nullptr};
            return posix_spawn(&m_pid, ARV_FAKE_GV_CAMERA, nullptr, nullptr, const_cast<char**>(argv), environ) == 0;
#else
            return false;
#endif
        }
        void Kill()
        {
            if (m_pid > 0)
            {
                ::kill(m_pid, SIGKILL);
                ::waitpid(m_pid, nullptr, 0);
                m_pid = -1;
            }
        }
        ~FakeCamera() { Kill(); }

    private:
        pid_t m_pid = -1;
    };

    class ArrivalCounter : public DeviceArrivalEventHandler
    {
    public:
        void OnDeviceArrival(uint64_t) override { ++count; }
        std::atomic<int> count{0};
    };

    class RemovalCounter : public DeviceRemovalEventHandler
    {
    public:
        void OnDeviceRemoval(uint64_t serialNumber) override
        {
            lastSerial = serialNumber;
            ++count;
        }
        std::atomic<int> count{0};
        std::atomic<uint64_t> lastSerial{0};
    };

    class GigEVisionTest : public DevicesTest
    {
    protected:
        void SetUp() override
        {
            Configure("0", "", "127.0.0.1");
            system = System::GetInstance();
        }
    };
}

TEST_F(GigEVisionTest, LoopbackCameraStreamsAndItsRemovalIsReported)
{
    // Nothing answers at the address yet; the camera that comes up there is an arrival.
    EXPECT_EQ(system->GetCameras().GetSize(), 0u);
    ArrivalCounter arrivals;
    system->RegisterEventHandler(arrivals);
    FakeCamera fake;
    if (!fake.Start())
    {
        system->UnregisterEventHandler(arrivals);
        GTEST_SKIP() << "arv-fake-gv-camera-0.8 is not installed";
    }
    EXPECT_TRUE(Eventually([&] { return arrivals.count == 1; }, 10s));
    system->UnregisterEventHandler(arrivals);

    ASSERT_TRUE(Eventually([&] {
        cameras = system->GetCameras();
        return cameras.GetSize() == 1;
    }));
    camera = cameras.GetByIndex(0);
    EXPECT_EQ(camera->TLDevice.DeviceSerialNumber.GetValue(), "GV42");
    EXPECT_EQ(camera->TLDevice.DeviceType.GetValue(), DeviceType_GigEVision);

    camera->Init();
    camera->Width.SetValue(256);
    camera->Height.SetValue(128);
    EXPECT_GT(camera->DiscoverMaxPacketSize(), 0u);
    camera->BeginAcquisition();
    uint64_t lastId = 0;
    for (int i = 0; i < 5; ++i)
    {
        ImagePtr image = camera->GetNextImage(3000);
        EXPECT_EQ(image->GetWidth(), 256u);
        if (i > 0)
        {
            EXPECT_GT(image->GetFrameID(), lastId);
        }
        lastId = image->GetFrameID();
    }

    RemovalCounter removals;
    system->RegisterEventHandler(removals);
    fake.Kill();
    // Aravis notices the silence by its heartbeat; consumers must not hang meanwhile.
    EXPECT_TRUE(Eventually([&] { return removals.count > 0; }, 20s));
    EXPECT_NE(removals.lastSerial, 0u); // "GV42" is not decimal: a hash of it
    EXPECT_FALSE(camera->IsValid());
    ExpectError(TAVRIN_ERR_NOT_AVAILABLE, [&] { camera->GetNextImage(100); });
    ExpectError(TAVRIN_ERR_NOT_AVAILABLE, [&] { camera->BeginAcquisition(); });
    EXPECT_NO_THROW(camera->EndAcquisition());
    system->UnregisterEventHandler(removals);
}
