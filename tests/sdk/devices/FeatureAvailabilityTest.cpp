// Quick properties of the simulated camera: the standard features it has are available and
// read sensible values; the ones it lacks are not available (and never read as garbage).
#include "DevicesFixture.h"

using namespace TavrinTest;

namespace
{
    // A feature name, whether the simulated camera should have it, and a function returning the
    // camera's member for it. This lets the typed member and the node looked up by name both be
    // checked.
    struct FeatureCase
    {
        const char* name;
        bool available;
        GenApi::IBase& (*quick)(Camera&);
    };

    class FeatureAvailabilityTest : public DevicesTest, public ::testing::WithParamInterface<FeatureCase>
    {
    };

// A lambda without captures converts to the plain function pointer that quick holds.
#define QUICK(Name) [](Camera& c) -> GenApi::IBase& { return c.Name; }
    const FeatureCase Features[] = {
        {"BinningHorizontal", true, QUICK(BinningHorizontal)},   {"DecimationVertical", true, QUICK(DecimationVertical)},
        {"ReverseX", true, QUICK(ReverseX)},                     {"BlackLevel", true, QUICK(BlackLevel)},
        {"Gamma", true, QUICK(Gamma)},                           {"TestPattern", true, QUICK(TestPattern)},
        {"Timestamp", true, QUICK(Timestamp)},                   {"DeviceTemperature", true, QUICK(DeviceTemperature)},
        {"AcquisitionResultingFrameRate", true, QUICK(AcquisitionResultingFrameRate)},
        {"LUTEnable", false, QUICK(LUTEnable)},                  {"GammaEnable", false, QUICK(GammaEnable)},
        {"BalanceRatio", false, QUICK(BalanceRatio)},            {"TriggerDelay", false, QUICK(TriggerDelay)},
        {"CounterValue", true, QUICK(CounterValue)},             {"TimerDuration", false, QUICK(TimerDuration)},
        {"DeviceReset", false, QUICK(DeviceReset)},
    };
#undef QUICK
}

// Availability must agree between the typed member and the node-map lookup by name. An unavailable
// feature must also report access mode NI.
TEST_P(FeatureAvailabilityTest, IsAvailableExactlyWhenTheCameraHasIt)
{
    InitCamera();
    const FeatureCase& c = GetParam();
    GenApi::IBase& feature = c.quick(*camera);
    EXPECT_EQ(GenApi::IsAvailable(feature), c.available);
    EXPECT_EQ(GenApi::IsAvailable(camera->GetNodeMap().GetNode(c.name)), c.available);
    if (!c.available)
    {
        EXPECT_EQ(feature.GetAccessMode(), GenApi::NI);
    }
}

INSTANTIATE_TEST_SUITE_P(Simulated, FeatureAvailabilityTest, ::testing::ValuesIn(Features),
                         [](const auto& info) { return std::string(info.param.name); });

// Reading an unavailable feature throws instead of returning a value; GevTotalPacketCount lives on
// the stream map.
TEST_F(DevicesTest, UnavailableFeaturesRefuseToBeRead)
{
    InitCamera();
    EXPECT_THROW(camera->LUTEnable.GetValue(), Exception);
    EXPECT_THROW(camera->TLStream.GevTotalPacketCount.GetValue(), Exception); // no packets on this transport
    EXPECT_FALSE(GenApi::IsAvailable(camera->TLStream.GevTotalPacketCount));
}

TEST_F(DevicesTest, SimulatedImageFollowsTheQuickProperties)
{
    InitCamera(256, 64);
    camera->AcquisitionMode.SetValue(AcquisitionMode_SingleFrame);
    camera->ExposureTime.SetValue(5000.0); // full scale: a pixel is the ramp's step
    // Binning by 2 halves the 256 width to 128, so WidthMax 1224 leaves OffsetX up to 1224 - 128 =
    // 1096.
    camera->BinningHorizontal.SetValue(2);
    camera->ReverseX.SetValue(true);
    camera->TestPattern.SetValue(TestPattern_Off);
    EXPECT_EQ(camera->Width.GetValue(), 128);
    EXPECT_EQ(camera->WidthMax.GetValue(), 1224);
    EXPECT_EQ(camera->OffsetX.GetMax(), 1224 - 128);
    camera->BeginAcquisition();
    ImagePtr image = camera->GetNextImage(1000);
    EXPECT_EQ(image->GetWidth(), 128u);
    const auto* pixels = static_cast<const uint8_t*>(image->GetData());
    // Binned by two and mirrored: the ramp falls by two steps a pixel.
    EXPECT_EQ(static_cast<uint8_t>(pixels[0] - pixels[1]), 2);
    image->Release();
    camera->EndAcquisition();
    // InitCamera does not reset binning or mirroring, so the test restores them itself.
    camera->BinningHorizontal.SetValue(1);
    camera->ReverseX.SetValue(false);
}
