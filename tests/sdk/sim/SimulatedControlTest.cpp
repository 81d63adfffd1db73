// The simulated camera's timing and control features: frame rate, trigger sources, clocks and
// user sets.
#include "SimulatedCameraFixture.h"

using namespace Tavrin::Sim;
using namespace SimTest;
using namespace std::chrono_literals;

// With a 1 ms exposure the 20 Hz limit alone sets the rate; a 100 ms exposure then caps it at 10
// Hz whether or not the limit is enabled.
TEST_F(SimulatedCameraTest, FrameRateLimitsTheStreamAndExposureBoundsIt)
{
    SetFloat("ExposureTime", 1000);
    SetBool("AcquisitionFrameRateEnable", true);
    SetFloat("AcquisitionFrameRate", 20);
    EXPECT_DOUBLE_EQ(GetFloat("AcquisitionResultingFrameRate"), 20);

    const auto start = std::chrono::steady_clock::now();
    Execute("AcquisitionStart");
    ASSERT_TRUE(sink.WaitFor(10));
    const auto elapsed = std::chrono::steady_clock::now() - start;
    Execute("AcquisitionStop");
    // Ten frames span nine 50 ms periods, 450 ms, so 400 ms still holds even if the first frame
    // arrives at once.
    EXPECT_GE(elapsed, 400ms); // ten frames at 20 Hz; a loaded machine is only ever slower

    SetFloat("ExposureTime", 100000); // a frame cannot start before the last exposure ended
    // 100000 microseconds is 0.1 s per exposure, so at most 10 frames a second, below the 20 Hz
    // limit.
    EXPECT_DOUBLE_EQ(GetFloat("AcquisitionResultingFrameRate"), 10);
    SetBool("AcquisitionFrameRateEnable", false);
    EXPECT_DOUBLE_EQ(GetFloat("AcquisitionResultingFrameRate"), 10);
}

TEST_F(SimulatedCameraTest, AHardwareTriggerSourceIgnoresTheSoftwareTrigger)
{
    SetEnum("TriggerMode", "On");
    SetEnum("TriggerSource", "Line0");
    Execute("AcquisitionStart");
    Execute("TriggerSoftware");
    // Gives a wrongly accepted software trigger time to deliver a frame before the count is
    // checked.
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(sink.Count(), 0u);
    camera->FireTrigger(); // the line, or an action command
    EXPECT_TRUE(sink.WaitFor(1));
    Execute("AcquisitionStop");
}

TEST_F(SimulatedCameraTest, TimestampRunsAndResetRestartsIt)
{
    const int64_t first = GetInt("Timestamp");
    std::this_thread::sleep_for(10ms);
    const int64_t later = GetInt("Timestamp");
    EXPECT_GE(later - first, 10'000'000); // nanoseconds
    Execute("TimestampReset");
    Execute("TimestampLatch");
    const int64_t latched = GetInt("TimestampLatchValue");
    // After the reset the clock restarts near zero, so the latched value falls below the earlier
    // reading.
    EXPECT_LT(latched, later);
    EXPECT_GE(GetInt("Timestamp"), latched);
}

TEST_F(SimulatedCameraTest, RegionLimitsFollowOffsetsAndReduction)
{
    SetInt("Width", 256);
    SetInt("OffsetX", 64);
    // WidthMax is the sensor width less OffsetX, and OffsetXMaxReg is the sensor width less Width.
    EXPECT_EQ(GetInt("WidthMax"), 2448 - 64);
    EXPECT_EQ(GetInt("OffsetXMaxReg"), 2448 - 256);
    SetInt("DecimationHorizontal", 2);
    // Decimation by 2 halves the offset into reduced pixels, 64 to 32, and the readout to 1224,
    // leaving WidthMax 1192.
    EXPECT_EQ(GetInt("OffsetX"), 32);
    EXPECT_EQ(GetInt("WidthMax"), 1224 - 32);
    EXPECT_TRUE(Refused("Width", 1224)); // beyond the readout at this offset
    EXPECT_TRUE(Refused("BinningHorizontal", 5));
    Execute("AcquisitionStart");
    EXPECT_TRUE(Refused("BinningVertical", 2)); // the payload size is fixed while acquiring
    Execute("AcquisitionStop");
}

TEST_F(SimulatedCameraTest, UserSetsKeepTheImageSettings)
{
    SetEnum("UserSetSelector", "UserSet2");
    SetInt("BinningHorizontal", 2);
    SetBool("ReverseY", true);
    SetFloat("BlackLevel", 5);
    SetFloat("Gamma", 2.5);
    SetEnum("TestPattern", "Increment");
    Execute("UserSetSave");
    SetEnum("UserSetSelector", "Default");
    Execute("UserSetLoad");
    // The default set restores binning 1 and the full 2448-pixel width.
    EXPECT_EQ(GetInt("BinningHorizontal"), 1);
    EXPECT_EQ(GetInt("Width"), 2448);
    SetEnum("UserSetSelector", "UserSet2");
    Execute("UserSetLoad");
    EXPECT_EQ(GetInt("BinningHorizontal"), 2);
    EXPECT_EQ(GetInt("Width"), 32); // as saved: halved by the binning
    EXPECT_EQ(GetInt("WidthMax"), 1224);
    EXPECT_TRUE(GetBool("ReverseY"));
    EXPECT_DOUBLE_EQ(GetFloat("BlackLevel"), 5);
    EXPECT_DOUBLE_EQ(GetFloat("Gamma"), 2.5);
    EXPECT_EQ(GetString("TestPattern"), "Increment");
}

TEST_F(SimulatedCameraTest, CounterCountsExposuresUntilReset)
{
    SetEnum("CounterEventSource", "ExposureEnd");
    SetEnum("AcquisitionMode", "MultiFrame");
    SetInt("AcquisitionFrameCount", 3);
    Execute("AcquisitionStart");
    ASSERT_TRUE(sink.WaitFor(3));
    // MultiFrame with a count of 3 ends three exposures, each counted once.
    EXPECT_EQ(GetInt("CounterValue"), 3);
    Execute("CounterReset");
    EXPECT_EQ(GetInt("CounterValueAtReset"), 3);
    EXPECT_EQ(GetInt("CounterValue"), 0);
    SetEnum("CounterEventSource", "Off");
    // With the event source off, a further exposure leaves the counter at zero.
    Grab();
    EXPECT_EQ(GetInt("CounterValue"), 0);
}

