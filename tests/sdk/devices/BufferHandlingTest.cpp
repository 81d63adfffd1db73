// The stream's buffer handling modes, driven frame by frame with the software trigger, and the
// counters of the transport-layer stream map that account for every frame.
#include "DevicesFixture.h"

using namespace TavrinTest;

namespace
{
    // One scenario: buffer count, number of triggers, the frame IDs expected in GetNextImage
    // order, and the stream counters expected afterwards.
    struct ModeCase
    {
        const char* name;
        StreamBufferHandlingModeEnum mode;
        int64_t buffers;
        int triggers;
        std::vector<uint64_t> expectedIds;
        struct
        {
            int64_t started, delivered, lost, dropped; // lost: no buffer; dropped: overwritten while queued
        } counters;
    };

    class BufferHandlingTest : public DevicesTest, public ::testing::WithParamInterface<ModeCase>
    {
    };
}

// Each trigger waits until delivered plus lost reaches the trigger count, so every frame is
// settled before the next trigger. All queued frames are then read and held, and one more read
// must time out.
TEST_P(BufferHandlingTest, DeliversFramesInTheModesOrder)
{
    const ModeCase& c = GetParam();
    InitCamera();
    camera->TLStream.StreamBufferCountMode.SetValue(StreamBufferCountMode_Manual);
    camera->TLStream.StreamBufferCountManual.SetValue(c.buffers);
    camera->TLStream.StreamBufferHandlingMode.SetValue(c.mode);
    camera->TriggerMode.SetValue(TriggerMode_On);
    camera->BeginAcquisition();
    EXPECT_EQ(camera->TLStream.StreamBufferCountResult.GetValue(), c.buffers);
    for (int i = 0; i < c.triggers; ++i)
    {
        camera->TriggerSoftware.Execute();
        const int64_t target = i + 1;
        ASSERT_TRUE(Eventually([&] {
            return camera->TLStream.StreamDeliveredFrameCount.GetValue() + camera->TLStream.StreamLostFrameCount.GetValue() >= target;
        }));
    }
    TransportLayerStream& stream = camera->TLStream;
    EXPECT_EQ(stream.StreamStartedFrameCount.GetValue(), c.counters.started);
    EXPECT_EQ(stream.StreamDeliveredFrameCount.GetValue(), c.counters.delivered);
    EXPECT_EQ(stream.StreamLostFrameCount.GetValue(), c.counters.lost);
    EXPECT_EQ(stream.StreamDroppedFrameCount.GetValue(), c.counters.dropped);
    // The output count equals the expected ID count, so after that many reads the queue is empty.
    EXPECT_EQ(stream.StreamOutputBufferCount.GetValue(), static_cast<int64_t>(c.expectedIds.size()));
    std::vector<uint64_t> ids;
    std::vector<ImagePtr> held; // holding them keeps the queue from reusing their buffers
    for (size_t i = 0; i < c.expectedIds.size(); ++i)
    {
        held.push_back(camera->GetNextImage(1000));
        ids.push_back(held.back()->GetFrameID());
    }
    EXPECT_EQ(ids, c.expectedIds);
    ExpectError(TAVRIN_ERR_TIMEOUT, [&] { camera->GetNextImage(50); });
    held.clear();
    camera->EndAcquisition();
    // Settings go back to the defaults for the next test.
    camera->TLStream.StreamBufferCountManual.SetValue(10);
    camera->TLStream.StreamBufferHandlingMode.SetValue(StreamBufferHandlingMode_OldestFirst);
}

// OldestFirst, 3 buffers, 5 triggers: frames 0 to 2 fill the buffers, 3 and 4 find none and are
// lost unstarted, giving 3, 3, 2, 0. OldestFirstOverwrite drops queued frames 0 and 1 and keeps 2,
// 3, 4. NewestOnly keeps only frame 3 of 4. NewestFirst returns 2, 1, 0.
INSTANTIATE_TEST_SUITE_P(
    Modes, BufferHandlingTest,
    ::testing::Values(ModeCase{"OldestFirst", StreamBufferHandlingMode_OldestFirst, 3, 5, {0, 1, 2}, {3, 3, 2, 0}},
                      ModeCase{"OldestFirstOverwrite", StreamBufferHandlingMode_OldestFirstOverwrite, 3, 5, {2, 3, 4}, {5, 5, 0, 2}},
                      ModeCase{"NewestOnly", StreamBufferHandlingMode_NewestOnly, 3, 4, {3}, {4, 4, 0, 3}},
                      ModeCase{"NewestFirst", StreamBufferHandlingMode_NewestFirst, 3, 3, {2, 1, 0}, {3, 3, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// Stream settings refuse changes while streaming, and a manual buffer count of 0 is refused even
// when stopped.
TEST_F(DevicesTest, StreamSettingsAreRefusedWhileStreaming)
{
    InitCamera();
    camera->BeginAcquisition();
    EXPECT_THROW(camera->TLStream.StreamBufferCountManual.SetValue(4), Exception);
    camera->EndAcquisition();
    EXPECT_THROW(camera->TLStream.StreamBufferCountManual.SetValue(0), Exception);
}

// The delivered counter keeps growing across two acquisitions instead of restarting at each
// BeginAcquisition. GE allows frames beyond the five fetched.
TEST_F(DevicesTest, StreamIsGrabbingFollowsTheAcquisitionAndCountersAccumulate)
{
    InitCamera();
    TransportLayerStream& stream = camera->TLStream;
    EXPECT_FALSE(stream.StreamIsGrabbing.GetValue());
    int64_t delivered = stream.StreamDeliveredFrameCount.GetValue();
    for (int run = 0; run < 2; ++run)
    {
        camera->BeginAcquisition();
        EXPECT_TRUE(stream.StreamIsGrabbing.GetValue());
        for (int i = 0; i < 5; ++i)
            camera->GetNextImage(1000)->Release();
        camera->EndAcquisition();
        EXPECT_FALSE(stream.StreamIsGrabbing.GetValue());
        EXPECT_GE(stream.StreamDeliveredFrameCount.GetValue(), delivered + 5) << "run " << run;
        delivered = stream.StreamDeliveredFrameCount.GetValue();
    }
}
