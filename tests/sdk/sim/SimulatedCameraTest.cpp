// The simulated camera through Aravis's own feature API, as any GenICam host drives it.
#include "SimulatedCameraFixture.h"

#include <cmath>
#include <string>

#include "sdk/sim/internal/Registers.h"

using namespace Tavrin::Sim;
using namespace SimTest;
using namespace std::chrono_literals;

// Worked geometry: a sensor 2448 wide at offset 160 leaves WidthMax 2448 - 160 = 2288, and the
// payload follows SetUp's 64 x 32 at one byte per pixel.
TEST_F(SimulatedCameraTest, ServesIdentityAndDerivedGeometry)
{
    EXPECT_EQ(GetString("DeviceSerialNumber"), "24000001");
    EXPECT_EQ(GetString("DeviceVendorName"), "Tavrin");
    EXPECT_EQ(GetInt("SensorWidth"), 2448);
    SetInt("OffsetX", 160);
    EXPECT_EQ(GetInt("WidthMax"), 2448 - 160);
    EXPECT_EQ(GetInt("PayloadSize"), 64 * 32);
    EXPECT_TRUE(Refused("Width", 2448)); // beyond WidthMax at this offset
    // SensorWidth is not writable, so any write is refused.
    EXPECT_TRUE(Refused("SensorWidth", 100));
}

struct FormatCase
{
    const char* name;
    size_t payload; // for 64 x 32
};

// Runs the camera fixture once for each FormatCase.
class PixelFormatTest : public SimulatedCameraTest, public ::testing::WithParamInterface<FormatCase>
{
};

// A positive mean shows that the camera wrote the frame, because AcquireBuffer fills the buffer
// with zeros.
TEST_P(PixelFormatTest, SetsPayloadSizeAndRendersFullFrames)
{
    SetEnum("PixelFormat", GetParam().name);
    EXPECT_EQ(GetInt("PayloadSize"), static_cast<int64_t>(GetParam().payload));
    Execute("AcquisitionStart");
    ASSERT_TRUE(sink.WaitFor(1));
    Execute("AcquisitionStop");
    const FrameInfo frame = sink.Frames().front();
    EXPECT_EQ(frame.payloadSize, GetParam().payload);
    EXPECT_GT(Mean(sink.Pixels(0)), 0.0);
}

// Worked payloads for 64 x 32 = 2048 pixels: 8-bit and Bayer formats give 2048 bytes; Mono16 and
// YUV422_8 give 4096 at two bytes; RGB8 and BGR8 give 6144 at three bytes; Mono10p gives 2048*10/8
// = 2560 and Mono12p gives 2048*12/8 = 3072. The lambda names each test after its format.
INSTANTIATE_TEST_SUITE_P(Formats, PixelFormatTest,
                         ::testing::Values(FormatCase{"Mono8", 2048}, FormatCase{"Mono16", 4096},
                                           FormatCase{"BayerRG8", 2048}, FormatCase{"BayerGR8", 2048},
                                           FormatCase{"BayerBG8", 2048}, FormatCase{"BayerGB8", 2048},
                                           FormatCase{"RGB8", 6144}, FormatCase{"BGR8", 6144},
                                           FormatCase{"Mono10p", 2560}, FormatCase{"Mono12p", 3072},
                                           FormatCase{"YUV422_8", 4096}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SimulatedCameraTest, ContinuousModeRunsUntilStoppedWithIncreasingIdsAndTimes)
{
    Execute("AcquisitionStart");
    ASSERT_TRUE(sink.WaitFor(20));
    EXPECT_TRUE(Refused("Width", 128)); // locked while acquiring
    Execute("AcquisitionStop");
    const size_t stoppedAt = sink.Count();
    // After the stop, waiting 50 ms and finding the same count shows that no frame follows.
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(sink.Count(), stoppedAt);

    const auto frames = sink.Frames();
    // Frame ids must be consecutive, and timestamps must strictly increase.
    for (size_t i = 1; i < frames.size(); ++i)
    {
        EXPECT_EQ(frames[i].frameId, frames[i - 1].frameId + 1);
        EXPECT_GT(frames[i].timestampNs, frames[i - 1].timestampNs);
    }
}

TEST_F(SimulatedCameraTest, ASingleFrameAcquisitionHasEndedWhenItsFrameArrives)
{
    // A host that starts the next single frame as soon as one arrives gets every one.
    SetEnum("AcquisitionMode", "SingleFrame");
    // Runs on the generator's thread. The camera must already report it is not acquiring when a
    // frame arrives, or the restart from inside the callback would fail; starting only while count
    // < 3 ends the chain at the third frame.
    sink.onArrival = [&](size_t count) {
        EXPECT_FALSE(camera->IsAcquiring());
        if (count < 3)
            Execute("AcquisitionStart");
    };
    Execute("AcquisitionStart");
    EXPECT_TRUE(sink.WaitFor(3));
}

TEST_F(SimulatedCameraTest, SingleAndMultiFrameEndByThemselves)
{
    // AcquisitionFrameCount 3 is set in both modes: SingleFrame still gives one frame and
    // MultiFrame gives three. Counts are taken relative to before, because the sink keeps frames
    // across iterations.
    for (auto [mode, expected] : {std::pair{"SingleFrame", 1}, std::pair{"MultiFrame", 3}})
    {
        SetEnum("AcquisitionMode", mode);
        SetInt("AcquisitionFrameCount", 3);
        const size_t before = sink.Count();
        Execute("AcquisitionStart");
        ASSERT_TRUE(sink.WaitFor(before + expected));
        std::this_thread::sleep_for(50ms);
        EXPECT_EQ(sink.Count(), before + expected) << mode;
        EXPECT_FALSE(camera->IsAcquiring()) << mode;
    }
}

TEST_F(SimulatedCameraTest, SoftwareTriggerGivesOneFramePerTriggerAndNoneWithout)
{
    SetEnum("TriggerMode", "On");
    SetEnum("TriggerSource", "Software");
    Execute("AcquisitionStart");
    // With the trigger on and no trigger sent, 100 ms passes without a frame.
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(sink.Count(), 0u);
    // Each trigger must add exactly one frame to the running total n.
    for (size_t n = 1; n <= 3; ++n)
    {
        Execute("TriggerSoftware");
        ASSERT_TRUE(sink.WaitFor(n));
    }
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(sink.Count(), 3u);
    Execute("AcquisitionStop");
}

TEST_F(SimulatedCameraTest, ExposureAndGainBrightenTheImage)
{
    SetEnum("AcquisitionMode", "SingleFrame");
    // Each sample takes a fresh single frame and reads the pixels at the index recorded before the
    // start.
    auto meanAt = [&](double exposure, double gain) {
        SetFloat("ExposureTime", exposure);
        SetFloat("Gain", gain);
        const size_t index = sink.Count();
        Execute("AcquisitionStart");
        EXPECT_TRUE(sink.WaitFor(index + 1));
        return Mean(sink.Pixels(index));
    };
    const double dark = meanAt(1000, 0);
    const double brighter = meanAt(2000, 0);
    const double gained = meanAt(1000, 6);
    // Doubling the exposure from 1000 to 2000 and adding 6 dB of gain (10^(6/20), about 2) should
    // each roughly double the mean, within 0.1 of the ratio.
    EXPECT_NEAR(brighter / dark, 2.0, 0.1);
    EXPECT_NEAR(gained / dark, 2.0, 0.1);
}

TEST_F(SimulatedCameraTest, FrameCarriesTheSettingsItWasTakenWith)
{
    SetFloat("ExposureTime", 1234);
    SetFloat("Gain", 3.5);
    SetInt("OffsetX", 32);
    GError* error = nullptr;
    // Chunk mode is switched on so that the frame carries its settings as chunks.
    arv_device_set_boolean_feature_value(device, "ChunkModeActive", TRUE, &error);
    ASSERT_EQ(error, nullptr);
    SetEnum("AcquisitionMode", "SingleFrame");
    Execute("AcquisitionStart");
    ASSERT_TRUE(sink.WaitFor(1));
    const FrameInfo frame = sink.Frames().front();
    EXPECT_TRUE(frame.HasChunk(Chunk::ExposureTime));
    EXPECT_DOUBLE_EQ(frame.exposureTime, 1234);
    EXPECT_DOUBLE_EQ(frame.gain, 3.5);
    EXPECT_EQ(frame.offsetX, 32u);
    // The test waits briefly, then expects the device's ChunkFrameID to equal the delivered
    // frame's id.
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(GetInt("ChunkFrameID"), static_cast<int64_t>(frame.frameId));
}

TEST_F(SimulatedCameraTest, UserSetRoundTrip)
{
    SetEnum("UserSetSelector", "UserSet1");
    SetFloat("ExposureTime", 777);
    SetInt("Width", 128);
    Execute("UserSetSave");
    SetFloat("ExposureTime", 999);
    SetInt("Width", 256);
    Execute("UserSetLoad");
    GError* error = nullptr;
    EXPECT_DOUBLE_EQ(arv_device_get_float_feature_value(device, "ExposureTime", &error), 777);
    EXPECT_EQ(GetInt("Width"), 128);
    SetEnum("UserSetSelector", "Default");
    Execute("UserSetLoad");
    // The Default set restores the full sensor width of 2448.
    EXPECT_EQ(GetInt("Width"), 2448);
    arv_device_execute_command(device, "UserSetSave", &error); // the factory set is read-only
    EXPECT_NE(error, nullptr);
    g_clear_error(&error);
}

TEST_F(SimulatedCameraTest, FileAccessWritesAndReadsBack)
{
    const std::vector<uint8_t> data = {1, 2, 3, 4, 5, 6, 7, 8};
    auto run = [&](const char* operation) {
        SetEnum("FileOperationSelector", operation);
        Execute("FileOperationExecute");
        return GetString("FileOperationStatus");
    };
    SetEnum("FileSelector", "UserFile1");
    SetEnum("FileOpenMode", "Write");
    ASSERT_EQ(run("Open"), "Success");
    GError* error = nullptr;
    ArvGcNode* buffer = arv_device_get_feature(device, "FileAccessBuffer");
    // The eight bytes are put straight into the FileAccessBuffer register, and the Write operation
    // then takes offset 0 and length 8 from it.
    arv_gc_register_set(ARV_GC_REGISTER(buffer), data.data(), data.size(), &error);
    ASSERT_EQ(error, nullptr);
    SetInt("FileAccessOffset", 0);
    SetInt("FileAccessLength", data.size());
    EXPECT_EQ(run("Write"), "Success");
    EXPECT_EQ(GetInt("FileOperationResult"), 8);
    EXPECT_EQ(run("Close"), "Success");
    EXPECT_EQ(GetInt("FileSize"), 8);
    // FileContents(1) is expected to hold what was written to UserFile1.
    EXPECT_EQ(camera->FileContents(1), data);
    EXPECT_EQ(run("Read"), "Failure"); // closed
}

// Every range row bounds its register whatever writes it (the description's bounds come from the
// same rows): the bounds themselves are taken, a step beyond them and NaN are refused.
TEST_F(SimulatedCameraTest, RegistersTakeTheValuesOfTheirRangeRowsOnly)
{
    // Writes go directly to camera->Write by register address, not through Aravis: float rows as
    // an 8-byte double, other rows as a 4-byte uint32.
    for (const RegisterRange& range : RegisterRanges)
    {
        SCOPED_TRACE(std::string(range.name));
        auto write = [&](double value) {
            std::string error;
            if (range.kind == RegisterRange::Float)
                return camera->Write(range.address, 8, &value, error);
            const auto integer = static_cast<uint32_t>(value);
            return camera->Write(range.address, 4, &integer, error);
        };
        EXPECT_TRUE(write(range.min));
        // For rows whose maximum is UINT32_MAX, no larger 32-bit value exists, so the upper-bound
        // probes are skipped.
        if (range.max < UINT32_MAX)
        {
            EXPECT_TRUE(write(range.max));
            EXPECT_FALSE(write(range.max + 1));
        }
        if (range.min > 0)
        {
            // The probe below the minimum halves it for floats (min 10 gives 5) and steps one
            // below it for integers; it is skipped when the minimum is 0.
            EXPECT_FALSE(write(range.kind == RegisterRange::Float ? range.min / 2 : range.min - 1));
        }
        if (range.kind == RegisterRange::Float)
        {
            // NaN fails every comparison, so it must be refused even though it is not beyond
            // either bound by comparison.
            EXPECT_FALSE(write(std::nan("")));
        }
        write(range.min);  // leaves the camera with sensible settings for the next row
    }
}
