// Acquisition from the simulated camera through the public API.
#include <pthread.h>

#include <atomic>
#include <cstring>
#include <future>
#include <mutex>
#include <string>
#include <vector>

#include "DevicesFixture.h"
#include "Tavrin/PixelHold.h"

using namespace TavrinTest;

// Pulls 100 frames in continuous mode. Each must be complete, keep the fixture's 64x48 Mono8
// format and carry a frame ID and timestamp strictly above the previous ones. The in-use count
// reads 1 while the image is held and 0 once it is released.
TEST_F(DevicesTest, ContinuousAcquisitionDeliversIncreasingFrames)
{
    InitCamera();
    camera->BeginAcquisition();
    EXPECT_TRUE(camera->IsStreaming());
    uint64_t lastId = 0, lastTime = 0;
    for (int i = 0; i < 100; ++i)
    {
        ImagePtr image = camera->GetNextImage(1000);
        ASSERT_FALSE(image->IsIncomplete());
        EXPECT_EQ(image->GetWidth(), 64u);
        EXPECT_EQ(image->GetHeight(), 48u);
        EXPECT_EQ(image->GetPixelFormat(), PixelFormat_Mono8);
        // The first frame has nothing to compare with, so the zero starting values are never
        // checked.
        if (i > 0)
        {
            EXPECT_GT(image->GetFrameID(), lastId);
            EXPECT_GT(image->GetTimeStamp(), lastTime);
        }
        lastId = image->GetFrameID();
        lastTime = image->GetTimeStamp();
        EXPECT_EQ(camera->GetNumImagesInUse(), 1u);
        image->Release();
        EXPECT_EQ(camera->GetNumImagesInUse(), 0u);
    }
    EXPECT_TRUE(camera->TLStream.StreamIsGrabbing.GetValue());
    // GE rather than EQ: in continuous mode the stream can deliver more frames than the loop
    // fetched.
    EXPECT_GE(camera->TLStream.StreamDeliveredFrameCount.GetValue(), 100);
    camera->EndAcquisition();
    EXPECT_FALSE(camera->IsStreaming());
    EXPECT_FALSE(camera->TLStream.StreamIsGrabbing.GetValue());
}

// An image fetched before EndAcquisition must still expose its 64*48 = 3072 bytes of Mono8 data
// after the stream stops. Dropping it and streaming again must still work.
TEST_F(DevicesTest, ImagesHeldAcrossEndAcquisitionStayReadable)
{
    InitCamera();
    camera->BeginAcquisition();
    ImagePtr kept = camera->GetNextImage(1000);
    camera->EndAcquisition();
    const auto* pixels = static_cast<const uint8_t*>(kept->GetData());
    EXPECT_NE(pixels, nullptr);
    EXPECT_EQ(kept->GetImageSize(), 64u * 48u);
    // Nulling the pointer drops the last reference before the next BeginAcquisition.
    kept = nullptr;
    camera->BeginAcquisition(); // reuses the pooled memory
    EXPECT_NO_THROW(camera->GetNextImage(1000)->Release());
    camera->EndAcquisition();
}

// SingleFrame mode gives one frame per BeginAcquisition, so the second wait expires with
// TAVRIN_ERR_TIMEOUT after 150 ms.
TEST_F(DevicesTest, SingleFrameGivesOneImageThenTimesOut)
{
    InitCamera();
    camera->AcquisitionMode.SetValue(AcquisitionMode_SingleFrame);
    camera->BeginAcquisition();
    camera->GetNextImage(1000)->Release();
    ExpectError(TAVRIN_ERR_TIMEOUT, [&] { camera->GetNextImage(150); });
    camera->EndAcquisition();
}

TEST_F(DevicesTest, SoftwareTriggerGivesOneImagePerTrigger)
{
    InitCamera();
    camera->TriggerMode.SetValue(TriggerMode_On);
    camera->TriggerSource.SetValue(TriggerSource_Software);
    camera->BeginAcquisition();
    // With the trigger on, nothing arrives until TriggerSoftware runs, so the first wait times
    // out.
    ExpectError(TAVRIN_ERR_TIMEOUT, [&] { camera->GetNextImage(150); });
    for (uint64_t expectedId = 0; expectedId < 3; ++expectedId)
    {
        camera->TriggerSoftware.Execute();
        ImagePtr image = camera->GetNextImage(1000);
        // Frame IDs count the triggers from 0, so the three triggers give 0, 1 and 2.
        EXPECT_EQ(image->GetFrameID(), expectedId);
    }
    ExpectError(TAVRIN_ERR_TIMEOUT, [&] { camera->GetNextImage(150); });
    // An action command reaches the simulated camera's trigger too.
    unsigned int expected = 2;
    ActionCommandResult results[2] = {};
    // expected is passed by pointer with a two-entry results array and must still read 2
    // afterwards. Only the first result's status is checked.
    system->SendActionCommand(1, 1, 1, 0, &expected, results);
    EXPECT_EQ(expected, 2u);
    EXPECT_EQ(results[0].Status, ACTION_COMMAND_STATUS_OK);
    // The action-triggered frame follows the three software ones, so its ID is 3.
    EXPECT_EQ(camera->GetNextImage(1000)->GetFrameID(), 3u);
    camera->EndAcquisition();
}

TEST_F(DevicesTest, ImageEventsArriveOnTheStreamThread)
{
    // Counts 64-pixel-wide images and records whether the callback ran on the thread named
    // tavrin-sim. Atomics, because the test thread reads what the stream thread writes.
    class Counter : public ImageEventHandler
    {
    public:
        void OnImageEvent(ImagePtr image) override
        {
            if (image->GetWidth() == 64)
                ++count;
            char name[16] = {};
            // The 16-byte buffer fits the Linux thread-name limit, terminator included.
            pthread_getname_np(pthread_self(), name, sizeof name);
            // This is overwritten on every event, so the last event decides what is checked after
            // EndAcquisition.
            onStreamThread = std::string(name) == "tavrin-sim";
        }
        std::atomic<int> count{0};
        std::atomic<bool> onStreamThread{false};
    } counter;

    InitCamera();
    camera->RegisterEventHandler(counter);
    // Registering the same handler twice is refused with TAVRIN_ERR_INVALID_PARAMETER, and so is
    // unregistering it twice.
    ExpectError(TAVRIN_ERR_INVALID_PARAMETER, [&] { camera->RegisterEventHandler(counter); });
    camera->BeginAcquisition();
    // Polls for up to 5 s, since the events arrive asynchronously.
    EXPECT_TRUE(Eventually([&] { return counter.count >= 20; }));
    camera->EndAcquisition();
    EXPECT_TRUE(counter.onStreamThread);
    EXPECT_EQ(camera->GetNumImagesInUse(), 0u); // the handler kept none
    camera->UnregisterEventHandler(counter);
    ExpectError(TAVRIN_ERR_INVALID_PARAMETER, [&] { camera->UnregisterEventHandler(counter); });
}

// With chunk mode on, the image carries the feature values set before acquisition: exposure 1234,
// gain 2.5, width 64 and OffsetX 32. The chunk frame ID and timestamp must match the image's own.
TEST_F(DevicesTest, ChunkValuesEqualTheFeaturesAtCapture)
{
    InitCamera();
    camera->ChunkModeActive.SetValue(true);
    camera->ExposureTime.SetValue(1234.0);
    camera->Gain.SetValue(2.5);
    camera->OffsetX.SetValue(32);
    camera->BeginAcquisition();
    ImagePtr image = camera->GetNextImage(1000);
    const ChunkData& chunks = image->GetChunkData();
    EXPECT_DOUBLE_EQ(chunks.GetExposureTime(), 1234.0);
    EXPECT_DOUBLE_EQ(chunks.GetGain(), 2.5);
    EXPECT_EQ(chunks.GetWidth(), 64);
    EXPECT_EQ(chunks.GetOffsetX(), 32);
    // The chunk values are cast to uint64_t to compare with the image's frame ID and timestamp.
    EXPECT_EQ(static_cast<uint64_t>(chunks.GetFrameID()), image->GetFrameID());
    EXPECT_EQ(static_cast<uint64_t>(chunks.GetTimestamp()), image->GetTimeStamp());
    camera->EndAcquisition();
}

// Each call made in the wrong state throws its own code. Before Init and before streaming it is
// NOT_INITIALIZED; while streaming, a second start or an ownership change gives RESOURCE_IN_USE.
TEST_F(DevicesTest, CallsInTheWrongStateThrowTheirCodes)
{
    cameras = system->GetCameras();
    camera = cameras.GetByIndex(0);
    ExpectError(TAVRIN_ERR_NOT_INITIALIZED, [&] { camera->BeginAcquisition(); });
    ExpectError(TAVRIN_ERR_NOT_INITIALIZED, [&] { camera->GetNextImage(10); });
    InitCamera();
    ExpectError(TAVRIN_ERR_NOT_INITIALIZED, [&] { camera->GetNextImage(10); });
    ExpectError(TAVRIN_ERR_NOT_INITIALIZED, [&] { camera->EndAcquisition(); });
    camera->BeginAcquisition();
    ExpectError(TAVRIN_ERR_RESOURCE_IN_USE, [&] { camera->BeginAcquisition(); });
    // GetNextImage with a second argument of 1 is refused as an invalid parameter.
    ExpectError(TAVRIN_ERR_INVALID_PARAMETER, [&] { camera->GetNextImage(10, 1); });
    ExpectError(TAVRIN_ERR_RESOURCE_IN_USE, [&] { camera->SetBufferOwnership(BUFFER_OWNERSHIP_USER); });
    // A throw is all that is checked here, not its code.
    EXPECT_THROW(camera->Width.SetValue(128), Exception); // locked while streaming
    camera->EndAcquisition();
    // On the simulated camera, ForceIP reports not implemented and DiscoverMaxPacketSize reports
    // not available.
    ExpectError(TAVRIN_ERR_NOT_IMPLEMENTED, [&] { camera->ForceIP(); });
    ExpectError(TAVRIN_ERR_NOT_AVAILABLE, [&] { camera->DiscoverMaxPacketSize(); });
}

// With the trigger on and never fired, a GetNextImage without a timeout blocks. EndAcquisition
// from another thread must wake it with NOT_INITIALIZED, and the 5 s bound turns a hang into a
// failure.
TEST_F(DevicesTest, EndAcquisitionWakesABlockedGetNextImage)
{
    InitCamera();
    camera->TriggerMode.SetValue(TriggerMode_On);
    camera->BeginAcquisition();
    auto waiting = std::async(std::launch::async, [&] {
        try
        {
            camera->GetNextImage(); // forever, until the stream stops
            return TAVRIN_ERR_SUCCESS;
        }
        catch (const Exception& e)
        {
            return e.GetError();
        }
    });
    // The pause lets the thread reach the blocking call first, so the test covers waking a waiter
    // rather than a call made after the stop.
    std::this_thread::sleep_for(50ms);
    camera->EndAcquisition();
    ASSERT_EQ(waiting.wait_for(5s), std::future_status::ready);
    EXPECT_EQ(waiting.get(), TAVRIN_ERR_NOT_INITIALIZED);
}

TEST_F(DevicesTest, UserBuffersReceiveTheFrames)
{
    InitCamera(64, 48);
    // 64*48*4 + 10 bytes split into 3072-byte frames gives 4 buffers; the 10 spare bytes are too
    // few for a fifth.
    std::vector<uint8_t> memory(64 * 48 * 4 + 10);
    camera->SetUserBuffers(memory.data(), memory.size());
    EXPECT_EQ(camera->GetUserBufferCount(), 4u);
    EXPECT_EQ(camera->GetUserBufferSize(), 64u * 48u);
    camera->SetBufferOwnership(BUFFER_OWNERSHIP_USER);
    camera->BeginAcquisition();
    ImagePtr image = camera->GetNextImage(1000);
    const auto* data = static_cast<const uint8_t*>(image->GetData());
    // The frame's data must lie inside the user's memory, showing that the stream wrote into it.
    EXPECT_GE(data, memory.data());
    EXPECT_LT(data, memory.data() + memory.size());
    image->Release();
    camera->EndAcquisition();
    // Ownership goes back to system so later tests get system-owned buffers.
    camera->SetBufferOwnership(BUFFER_OWNERSHIP_SYSTEM);
}

// A pixel hold keeps a frame's buffer out of the stream after the image lets go: the stream tops
// its own buffers up meanwhile (the user's are all there are) and frees the surplus when the hold
// goes; the held pixels are never written again.
class PixelHoldTest : public DevicesTest, public ::testing::WithParamInterface<BufferOwnership>
{
};

TEST_P(PixelHoldTest, AHeldFrameStaysOutOfTheStreamUntilTheHoldGoes)
{
    InitCamera(64, 48);
    // Three frames of 3072 bytes, matching the manual count of 3 set next.
    std::vector<uint8_t> memory(64 * 48 * 3);
    camera->TLStream.StreamBufferCountManual.SetValue(3);
    if (GetParam() == BUFFER_OWNERSHIP_USER)
        camera->SetUserBuffers(memory.data(), memory.size());
    camera->SetBufferOwnership(GetParam());
    camera->BeginAcquisition();
    ImagePtr image = camera->GetNextImage(1000);
    // Copies the pixels before release, to compare with the held buffer after ten more frames.
    const std::vector<uint8_t> expected(static_cast<const uint8_t*>(image->GetData()),
                                        static_cast<const uint8_t*>(image->GetData()) + image->GetImageSize());
    PixelHold hold = HoldPixels(*image);
    ASSERT_EQ(hold.data, image->GetData());
    image->Release();
    // The hold keeps the buffer counted as in use after Release.
    EXPECT_EQ(camera->GetNumImagesInUse(), 1u);
    // From 3 configured buffers, holding one makes the announced count 4 under system ownership
    // and leaves it at 3 under user ownership.
    const int64_t replaced = GetParam() == BUFFER_OWNERSHIP_SYSTEM ? 4 : 3;
    EXPECT_EQ(camera->TLStream.StreamAnnouncedBufferCount.GetValue(), replaced);
    for (int i = 0; i < 10; ++i)
    {
        ImagePtr next = camera->GetNextImage(1000);
        // No later frame may land in the held buffer.
        EXPECT_NE(next->GetData(), hold.data);
        next->Release();
    }
    EXPECT_EQ(std::memcmp(hold.data, expected.data(), expected.size()), 0);
    // Assigning an empty PixelHold drops the hold, and the announced count returns to 3.
    hold = {};
    EXPECT_EQ(camera->GetNumImagesInUse(), 0u);
    EXPECT_EQ(camera->TLStream.StreamAnnouncedBufferCount.GetValue(), 3);
    camera->GetNextImage(1000)->Release();
    camera->EndAcquisition();
    camera->SetBufferOwnership(BUFFER_OWNERSHIP_SYSTEM);
}

INSTANTIATE_TEST_SUITE_P(Ownership, PixelHoldTest, ::testing::Values(BUFFER_OWNERSHIP_SYSTEM, BUFFER_OWNERSHIP_USER));

// The held pixels must stay unchanged after the image, the acquisition, the camera and the camera
// list are all gone.
TEST_F(DevicesTest, AHoldOutlivesTheAcquisitionAndTheCamera)
{
    InitCamera(64, 48);
    camera->BeginAcquisition();
    ImagePtr image = camera->GetNextImage(1000);
    const std::vector<uint8_t> expected(static_cast<const uint8_t*>(image->GetData()),
                                        static_cast<const uint8_t*>(image->GetData()) + image->GetImageSize());
    PixelHold hold = HoldPixels(*image);
    image = nullptr;
    camera->EndAcquisition();
    camera->DeInit();
    camera = nullptr;
    cameras.Clear();
    EXPECT_EQ(std::memcmp(hold.data, expected.data(), expected.size()), 0);
}

TEST_F(DevicesTest, StoppingDoesNotWaitOnAHandlerThatUsesTheCamera)
{
    // A handler that reads features and asks the camera about itself, as a user's would, while
    // acquisition is stopped from another thread and then from inside the handler itself.
    class Reader : public ImageEventHandler
    {
    public:
        void OnImageEvent(ImagePtr) override
        {
            exposure = camera->ExposureTime.GetValue();
            std::this_thread::sleep_for(2ms); // widen the window in which the stop arrives
            if (camera->IsStreaming())
                camera->GetNodeMap().GetNode("Gain");
            ++count;
            if (stopFromHere)
                camera->EndAcquisition();
        }
        // The handler keeps its own CameraPtr to call back into the camera.
        CameraPtr camera;
        std::atomic<int> count{0};
        std::atomic<bool> stopFromHere{false};
        std::atomic<double> exposure{0};
    } reader;

    InitCamera();
    reader.camera = camera;
    camera->RegisterEventHandler(reader);
    // Ten rounds of stopping from another thread, each bounded by 5 s, so a deadlock between
    // EndAcquisition and a running handler fails a round instead of hanging.
    for (int round = 0; round < 10; ++round)
    {
        reader.count = 0;
        camera->BeginAcquisition();
        // Waiting for one event makes sure the handler has been running before the stop.
        ASSERT_TRUE(Eventually([&] { return reader.count > 0; }));
        auto stopped = std::async(std::launch::async, [&] { camera->EndAcquisition(); });
        ASSERT_EQ(stopped.wait_for(5s), std::future_status::ready) << "EndAcquisition hung in round " << round;
        EXPECT_FALSE(camera->IsStreaming());
    }
    // 1000.0 is the exposure InitCamera sets, read from inside the handler.
    EXPECT_DOUBLE_EQ(reader.exposure, 1000.0);

    // Now the handler calls EndAcquisition itself, from the thread delivering the events, and the
    // stream must still stop.
    reader.stopFromHere = true;
    camera->BeginAcquisition();
    EXPECT_TRUE(Eventually([&] { return !camera->IsStreaming(); }));
    camera->UnregisterEventHandler(reader);
    // Clears the handler's reference so it no longer holds the camera.
    reader.camera = nullptr;
    // The camera streams again afterwards.
    camera->BeginAcquisition();
    EXPECT_NO_THROW(camera->GetNextImage(1000)->Release());
    camera->EndAcquisition();
}

TEST_F(DevicesTest, ExposureEndEventsReachTheHandlersRegisteredForThem)
{
    // Records each event's name and ID under a mutex, because events arrive on another thread.
    // Only a recorder with camera set also reads the exposure-end frame ID.
    class Recorder : public DeviceEventHandler
    {
    public:
        void OnDeviceEvent(GenICam::gcstring eventName) override
        {
            std::lock_guard lock(mutex);
            names.push_back(eventName.c_str());
            ids.push_back(GetDeviceEventId());
            if (camera)
                frameIds.push_back(camera->EventExposureEndFrameID.GetValue());
        }
        size_t Count()
        {
            std::lock_guard lock(mutex);
            return names.size();
        }
        CameraPtr camera;
        std::mutex mutex;
        std::vector<std::string> names;
        std::vector<uint64_t> ids;
        std::vector<int64_t> frameIds;
    } exposureEnd, everything, other;

    InitCamera();
    exposureEnd.camera = camera;
    // exposureEnd gets only EventExposureEnd, everything gets every event, and other waits for
    // EventError.
    camera->RegisterEventHandler(exposureEnd, "EventExposureEnd");
    camera->RegisterEventHandler(everything);
    camera->RegisterEventHandler(other, "EventError");
    // everything is already registered, so registering it again under a name is refused.
    ExpectError(TAVRIN_ERR_INVALID_PARAMETER, [&] { camera->RegisterEventHandler(everything, "EventExposureEnd"); });

    // Off: frames, and no events.
    camera->BeginAcquisition();
    camera->GetNextImage(1000)->Release();
    camera->EndAcquisition();
    // Notification is still off, so even the catch-all handler has seen nothing.
    EXPECT_EQ(everything.Count(), 0u);

    camera->EventSelector.SetValue(EventSelector_ExposureEnd);
    camera->EventNotification.SetValue(EventNotification_On);
    camera->TriggerMode.SetValue(TriggerMode_On);
    camera->TriggerSource.SetValue(TriggerSource_Software);
    camera->BeginAcquisition();
    for (int i = 0; i < 3; ++i)
    {
        camera->TriggerSoftware.Execute();
        camera->GetNextImage(1000)->Release(); // the event comes before its frame
    }
    camera->EndAcquisition();
    camera->TriggerMode.SetValue(TriggerMode_Off);

    ASSERT_EQ(exposureEnd.Count(), 3u);
    EXPECT_EQ(exposureEnd.names[0], "EventExposureEnd");
    EXPECT_EQ(exposureEnd.ids[0], static_cast<uint64_t>(camera->EventExposureEnd.GetValue()));
    // One event per trigger, whose frame IDs 0, 1 and 2 match the triggered frames.
    EXPECT_EQ(exposureEnd.frameIds, (std::vector<int64_t>{0, 1, 2}));
    EXPECT_EQ(everything.Count(), 3u);
    EXPECT_EQ(other.Count(), 0u);

    camera->UnregisterEventHandler(exposureEnd);
    camera->UnregisterEventHandler(everything);
    camera->UnregisterEventHandler(other);
    ExpectError(TAVRIN_ERR_INVALID_PARAMETER, [&] { camera->UnregisterEventHandler(other); });
    // Clears the reference and turns notification back off for later tests.
    exposureEnd.camera = nullptr;
    camera->EventNotification.SetValue(EventNotification_Off);
}
