// The simulated camera's image follows its settings: checked on the pixels, not the registers.
// At the default exposure (5 ms, 0 dB) a Mono8 pixel is the scene's ramp step itself:
// (sensor x + sensor y + 4 * frame id) mod 256.
#include <algorithm>
#include <cmath>

#include "SimulatedCameraFixture.h"

using namespace Tavrin::Sim;
using namespace SimTest;

namespace
{
    // The little-endian samples of an image with `bytes` bytes per sample.
    std::vector<uint32_t> Samples(const std::vector<uint8_t>& pixels, unsigned bytes)
    {
        // The sample count rounds down, so a trailing odd byte is ignored; only 1 and 2 bytes per
        // sample are handled.
        std::vector<uint32_t> samples(pixels.size() / bytes);
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = bytes == 1 ? pixels[i] : pixels[2 * i] | pixels[2 * i + 1] << 8;
        return samples;
    }

    // One setting applied after a reference grab, and the sign of the mean change it must cause.
    struct ToneCase
    {
        const char* feature;
        double value;
        int direction; // +1: brighter than the reference, -1: darker
    };

    class ToneTest : public SimulatedCameraTest, public ::testing::WithParamInterface<ToneCase>
    {
    };

    struct SaturationCase
    {
        const char* format;
        unsigned bytes;
        // The largest sample value of the format, which strong gain must reach.
        uint32_t fullScale;
    };

    class SaturationTest : public SimulatedCameraTest, public ::testing::WithParamInterface<SaturationCase>
    {
    };

    struct MirrorCase
    {
        const char* feature;
        // Region size chosen so that the mirrored axis spans the whole sensor: 2448 columns or
        // 2048 rows.
        int64_t width, height;
    };

    class MirrorTest : public SimulatedCameraTest, public ::testing::WithParamInterface<MirrorCase>
    {
    };

    struct ReductionCase
    {
        const char* feature;
        // True when the feature reduces the width, false when it reduces the height.
        bool horizontal;
    };

    class ReductionTest : public SimulatedCameraTest, public ::testing::WithParamInterface<ReductionCase>
    {
    };

    struct MosaicCase
    {
        const char* format;
        const char* filter; // the 2x2 cell, row by row
    };

    class MosaicTest : public SimulatedCameraTest, public ::testing::WithParamInterface<MosaicCase>
    {
    };

    // Names each instance after its feature; used only where every case has a distinct feature.
    auto ParamName = [](const auto& info) { return std::string(info.param.feature); };
}

TEST_P(ToneTest, ChangesTheBrightness)
{
    SetFloat("ExposureTime", 2500); // half scale: room both ways
    const double reference = Mean(Grab());
    const ToneCase& c = GetParam();
    SetFloat(c.feature, c.value);
    // Multiplying by the direction makes both brighter and darker cases require a shift of more
    // than 10 grey levels the expected way.
    EXPECT_GT(c.direction * (Mean(Grab()) - reference), 10.0) << "reference mean " << reference;
}

INSTANTIATE_TEST_SUITE_P(Settings, ToneTest,
                         ::testing::Values(ToneCase{"ExposureTime", 5000, +1}, ToneCase{"ExposureTime", 1000, -1},
                                           ToneCase{"Gain", 6, +1}, ToneCase{"BlackLevel", 10, +1},
                                           ToneCase{"Gamma", 0.5, +1}, ToneCase{"Gamma", 2, -1}),
                         [](const auto& info) {
                             // ExposureTime and Gamma each appear twice, so the index keeps names
                             // unique, e.g. case 5 becomes GammaDarker5.
                             return std::string(info.param.feature) + (info.param.direction > 0 ? "Brighter" : "Darker") +
                                    std::to_string(info.index);
                         });

TEST_P(SaturationTest, StrongGainClipsAtFullScale)
{
    const SaturationCase& c = GetParam();
    SetEnum("PixelFormat", c.format);
    SetFloat("Gain", 48);
    const auto samples = Samples(Grab(), c.bytes);
    EXPECT_EQ(*std::max_element(samples.begin(), samples.end()), c.fullScale);
    // Only the ramp's black step stays below full scale.
    const auto clipped = std::count(samples.begin(), samples.end(), c.fullScale);
    // The black step is one ramp value in 256, about 0.4% of pixels, so the 98% bound leaves
    // margin.
    EXPECT_GT(clipped, static_cast<long>(samples.size() * 0.98));
}

INSTANTIATE_TEST_SUITE_P(Formats, SaturationTest,
                         ::testing::Values(SaturationCase{"Mono8", 1, 255}, SaturationCase{"Mono12", 2, 4095},
                                           SaturationCase{"Mono16", 2, 65535}),
                         [](const auto& info) { return std::string(info.param.format); });

TEST_F(SimulatedCameraTest, BlackLevelIsTheFloorOfADarkImage)
{
    // At 10 microseconds, against the 5 ms default, the ramp is scaled down to at most 1.
    SetFloat("ExposureTime", 10);
    const auto dark = Grab();
    EXPECT_LE(*std::max_element(dark.begin(), dark.end()), 1);
    SetFloat("BlackLevel", 10); // percent of full scale
    const auto lifted = Grab();
    // 10% of 255 is 25.5, so the floor is 25 or 26 and the dim ramp above it reaches at most 27.
    EXPECT_GE(*std::min_element(lifted.begin(), lifted.end()), 25);
    EXPECT_LE(*std::max_element(lifted.begin(), lifted.end()), 27);
}

TEST_P(MirrorTest, MirrorsTheWholeSensor)
{
    const MirrorCase& c = GetParam();
    SetInt("Width", c.width);
    SetInt("Height", c.height);
    const auto normal = Grab();
    SetBool(c.feature, true);
    const auto mirrored = Grab();
    ASSERT_EQ(mirrored.size(), normal.size());
    EXPECT_NE(mirrored, normal); // the ramp is not symmetric
    const bool horizontal = std::string(c.feature) == "ReverseX";
    for (int64_t y = 0; y < c.height; ++y)
        for (int64_t x = 0; x < c.width; ++x)
        {
            // Source index of each mirrored pixel: for ReverseX at width 2448, column 0 reads
            // column 2447 of the same row; for ReverseY, row 0 reads row 2047.
            const int64_t from = horizontal ? y * c.width + (c.width - 1 - x) : (c.height - 1 - y) * c.width + x;
            ASSERT_EQ(mirrored[y * c.width + x], normal[from]) << "at " << x << ", " << y;
        }
}

INSTANTIATE_TEST_SUITE_P(Axes, MirrorTest,
                         ::testing::Values(MirrorCase{"ReverseX", 2448, 16}, MirrorCase{"ReverseY", 16, 2048}), ParamName);

// The region's pixel (x, y) must equal the full frame's pixel (x + 32, y + 8), showing the offset
// moves the cut and not the scene.
TEST_F(SimulatedCameraTest, TheRegionOfInterestCutsTheSamePicture)
{
    SetInt("Width", 128);
    SetInt("Height", 32);
    const auto full = Grab();
    SetInt("Width", 64);
    SetInt("Height", 16);
    SetInt("OffsetX", 32);
    SetInt("OffsetY", 8);
    const auto region = Grab();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ(region[y * 64 + x], full[(y + 8) * 128 + x + 32]) << "at " << x << ", " << y;
}

TEST_P(ReductionTest, HalvesTheImageAndStridesThroughTheScene)
{
    const ReductionCase& c = GetParam();
    SetInt("Width", 256);
    SetInt("Height", 128);
    SetInt(c.feature, 2);
    FrameInfo frame;
    const auto pixels = Grab(&frame);
    // Reducing by 2 halves only the chosen axis: 256 to 128 wide or 128 to 64 high.
    EXPECT_EQ(frame.width, c.horizontal ? 128u : 256u);
    EXPECT_EQ(frame.height, c.horizontal ? 128u : 64u);
    // The maxima halve on the same axis: 2448 to 1224, or 2048 to 1024.
    EXPECT_EQ(GetInt("WidthMax"), c.horizontal ? 1224 : 2448);
    EXPECT_EQ(GetInt("HeightMax"), c.horizontal ? 2048 : 1024);
    // In the default Mono8 the payload is one byte per pixel.
    EXPECT_EQ(GetInt("PayloadSize"), static_cast<int64_t>(frame.width * frame.height));
    // Neighbours along the reduced axis lie two sensor pixels apart on the ramp.
    const size_t next = c.horizontal ? 1 : frame.width;
    // The uint8_t cast absorbs the ramp's wrap at 256: from 255 to 1 still reads 2.
    for (size_t i : {size_t{0}, size_t{frame.width + 5}, size_t{7 * frame.width + 3}})
        EXPECT_EQ(static_cast<uint8_t>(pixels[i + next] - pixels[i]), 2) << "at pixel " << i;
    SetInt(c.feature, 1);
    EXPECT_EQ(GetInt("Width"), 256); // the region keeps its place on the sensor
    EXPECT_EQ(GetInt("Height"), 128);
}

INSTANTIATE_TEST_SUITE_P(Features, ReductionTest,
                         ::testing::Values(ReductionCase{"BinningHorizontal", true}, ReductionCase{"BinningVertical", false},
                                           ReductionCase{"DecimationHorizontal", true},
                                           ReductionCase{"DecimationVertical", false}),
                         ParamName);

TEST_F(SimulatedCameraTest, SummingBinnedPixelsBrightensAndAveragingDoesNot)
{
    SetFloat("ExposureTime", 1000);
    const double unbinned = Mean(Grab());
    SetInt("BinningHorizontal", 2);
    SetInt("BinningVertical", 2);
    // Averaging a 2x2 cell of a smooth ramp keeps the mean within 2 grey levels.
    EXPECT_NEAR(Mean(Grab()), unbinned, 2.0);
    SetEnum("BinningHorizontalMode", "Sum");
    SetEnum("BinningVerticalMode", "Sum");
    // Summing four pixels in each cell multiplies the mean by about 4.
    EXPECT_NEAR(Mean(Grab()) / unbinned, 4.0, 0.2);
}

TEST_F(SimulatedCameraTest, DeeperFormatsCarryTheSamePicture)
{
    const auto mono8 = Grab();
    for (auto [format, fullScale] : {std::pair{"Mono10", 1023}, std::pair{"Mono12", 4095}, std::pair{"Mono16", 65535}})
    {
        SetEnum("PixelFormat", format);
        const auto deep = Samples(Grab(), 2);
        ASSERT_EQ(deep.size(), mono8.size());
        for (size_t i = 0; i < deep.size(); ++i)
            ASSERT_EQ(deep[i], static_cast<uint32_t>(std::lround(mono8[i] * fullScale / 255.0))) << format << " at " << i;
    }
}

TEST_F(SimulatedCameraTest, BGR8IsRGB8WithItsChannelsSwapped)
{
    SetEnum("PixelFormat", "RGB8");
    const auto rgb = Grab();
    SetEnum("PixelFormat", "BGR8");
    const auto bgr = Grab();
    ASSERT_EQ(rgb.size(), bgr.size());
    // Without differing channels a swap could not be told from the identity.
    EXPECT_NE(rgb[0], rgb[2]); // the channels differ
    for (size_t i = 0; i < rgb.size(); i += 3)
        ASSERT_TRUE(rgb[i] == bgr[i + 2] && rgb[i + 1] == bgr[i + 1] && rgb[i + 2] == bgr[i]) << "at pixel " << i / 3;
}

TEST_P(MosaicTest, SamplesTheRGBPictureThroughItsColourFilter)
{
    SetEnum("PixelFormat", "RGB8");
    const auto rgb = Grab();
    SetEnum("PixelFormat", GetParam().format);
    const auto mosaic = Grab();
    const std::string channels = "RGB";
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x)
        {
            // The cell position (y % 2) * 2 + x % 2 picks the filter letter and find gives its RGB
            // channel: for RGGB at x = 1, y = 0 it is G, channel 1.
            const size_t channel = channels.find(GetParam().filter[(y % 2) * 2 + x % 2]);
            ASSERT_EQ(mosaic[y * 64 + x], rgb[(y * 64 + x) * 3 + channel]) << "at " << x << ", " << y;
        }
}

INSTANTIATE_TEST_SUITE_P(Formats, MosaicTest,
                         ::testing::Values(MosaicCase{"BayerRG8", "RGGB"}, MosaicCase{"BayerGR8", "GRBG"},
                                           MosaicCase{"BayerGB8", "GBRG"}, MosaicCase{"BayerBG8", "BGGR"}),
                         [](const auto& info) { return std::string(info.param.format); });

TEST_F(SimulatedCameraTest, YUV422CarriesTheLumaOfTheRGBPicture)
{
    SetEnum("PixelFormat", "RGB8");
    const auto rgb = Grab();
    SetEnum("PixelFormat", "YUV422_8");
    const auto yuv = Grab(); // Y0 U Y1 V
    for (size_t pixel = 0; pixel < 64 * 32; ++pixel)
    {
        // BT.601 luma weights; the extra 0.5 tolerance allows the stored Y to be rounded to an
        // integer.
        const double luma = 0.299 * rgb[pixel * 3] + 0.587 * rgb[pixel * 3 + 1] + 0.114 * rgb[pixel * 3 + 2];
        ASSERT_NEAR(yuv[pixel * 2], luma, 0.5 + 1e-9) << "at pixel " << pixel;
    }
}

TEST_F(SimulatedCameraTest, TheIncrementPatternCountsUpAndIgnoresTheExposure)
{
    // A 100 microsecond exposure would darken the scene, so an undimmed pattern shows the exposure
    // is ignored.
    SetFloat("ExposureTime", 100);
    SetEnum("TestPattern", "Increment");
    const auto pixels = Grab();
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ(pixels[y * 64 + x], (x + y) & 0xFF) << "at " << x << ", " << y;
}
