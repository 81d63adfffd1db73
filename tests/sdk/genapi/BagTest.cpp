// Feature bags and selector sets.
#include <sstream>

#include "TestCamera.h"

namespace GenApiTest
{
    // Gives the bags a known map state that includes a selector-dependent Gain.
    class Bags : public TestCamera
    {
    protected:
        // Sets Gain under the Red selector and then returns GainSelector to All, so storing must
        // visit each selector value and restoring must put the selector back.
        void Configure(int64_t width, int64_t offset, double exposure, const char* mode, int64_t gainRed)
        {
            Get<IInteger>("Width").SetValue(width);
            Get<IInteger>("OffsetX").SetValue(offset);
            Get<IFloat>("ExposureTime").SetValue(exposure);
            Get<IEnumeration>("AcquisitionMode").FromString(mode);
            Get<IEnumeration>("GainSelector").FromString("Red");
            Get<IInteger>("Gain").SetValue(gainRed);
            Get<IEnumeration>("GainSelector").FromString("All");
            Get<IString>("DeviceUserID").SetValue("cam");
        }

        // Leaves GainSelector set to the given entry.
        int64_t GainOf(const char* selector)
        {
            Get<IEnumeration>("GainSelector").FromString(selector);
            return Get<IInteger>("Gain").GetValue();
        }
    };

    TEST_F(Bags, RoundTripRestoresAChangedMap)
    {
        Configure(1024, 512, 20.0, "SingleFrame", 42);
        CFeatureBag bag;
        // StoreToBag returns the number of entries it wrote.
        const int64_t stored = bag.StoreToBag(&map);
        EXPECT_EQ(stored, static_cast<int64_t>(bag.Entries().size()));
        // Gain is stored once per selector value, each after its selector.
        int gains = 0;
        for (size_t i = 0; i < bag.Entries().size(); ++i)
            if (bag.Entries()[i].name == "Gain")
            {
                ++gains;
                ASSERT_GT(i, 0u);
                EXPECT_EQ(bag.Entries()[i - 1].name, "GainSelector");
            }
        // Three stored gains, one per GainSelector entry: All, Red and Blue.
        EXPECT_EQ(gains, 3);
        EXPECT_EQ(Get<IEnumeration>("GainSelector").ToString(), "All") << "storing leaves the selectors as they were";

        // Width and OffsetX limit each other: the bag must get the order right on its own.
        Get<IInteger>("OffsetX").SetValue(0);
        Get<IInteger>("Width").SetValue(2048);
        Get<IFloat>("ExposureTime").SetValue(1.0);
        Get<IEnumeration>("AcquisitionMode").FromString("Continuous");
        Get<IEnumeration>("GainSelector").FromString("Red");
        Get<IInteger>("Gain").SetValue(1);
        Get<IString>("DeviceUserID").SetValue("other");

        // Loading puts the values back whatever order they were changed in, and puts the selector
        // back to All while Red's gain returns to 42.
        EXPECT_TRUE(bag.LoadFromBag(&map));
        EXPECT_EQ(Get<IInteger>("Width").GetValue(), 1024);
        EXPECT_EQ(Get<IInteger>("OffsetX").GetValue(), 512);
        EXPECT_DOUBLE_EQ(Get<IFloat>("ExposureTime").GetValue(), 20.0);
        EXPECT_EQ(Get<IEnumeration>("AcquisitionMode").ToString(), "SingleFrame");
        EXPECT_EQ(Get<IString>("DeviceUserID").GetValue(), "cam");
        EXPECT_EQ(Get<IEnumeration>("GainSelector").ToString(), "All");
        EXPECT_EQ(GainOf("Red"), 42);
    }

    // The text form writes one line per entry, name and value separated by a tab, escaping a tab
    // inside a value as backslash-t; reading it back gives an equal bag.
    TEST_F(Bags, TextFormRoundTrip)
    {
        Configure(512, 8, 3.5, "SingleFrame", 7);
        Get<IString>("DeviceUserID").SetValue("a\tb");
        CFeatureBag bag;
        bag.StoreToBag(&map);
        Tavrin::GenICam::gcstring info = "saved by a test";
        bag.SetInfo(info);
        std::stringstream text;
        text << bag;
        EXPECT_NE(text.str().find("Width\t512\n"), std::string::npos) << text.str();
        EXPECT_NE(text.str().find("DeviceUserID\ta\\tb\n"), std::string::npos);

        CFeatureBag read;
        text >> read;
        EXPECT_FALSE(text.fail());
        EXPECT_TRUE(read == bag);

        // EatComments skips lines starting with # and blank lines, leaving the stream at the first
        // entry.
        std::istringstream commented("# one\n\n# two\nWidth\t64\n");
        EatComments(commented);
        std::string line;
        std::getline(commented, line);
        EXPECT_EQ(line, "Width\t64");

        // A line without a tab separator sets failbit on the stream.
        std::istringstream broken("Width 64\n");
        CFeatureBag bad;
        broken >> bad;
        EXPECT_TRUE(broken.fail());
    }

    // A limit of 2 stops the store after two entries; of the five loaded lines, the unknown
    // feature, the read-only DeviceModelName and the rejected exposure make three errors, while
    // Width and ReverseX are still applied.
    TEST_F(Bags, LimitsAndErrors)
    {
        CFeatureBag bag;
        EXPECT_EQ(bag.StoreToBag(&map, 2), 2);
        EXPECT_EQ(bag.Entries().size(), 2u);

        std::istringstream text("Width\t64\nNoSuchFeature\t1\nDeviceModelName\tx\nExposureTime\t0.001\nReverseX\t1\n");
        CFeatureBag loaded;
        text >> loaded;
        Tavrin::GenICam::gcstring_vector errors;
        EXPECT_FALSE(loaded.LoadFromBag(&map, true, &errors));
        EXPECT_EQ(errors.size(), 3u);
        EXPECT_EQ(Get<IInteger>("Width").GetValue(), 64) << "loading goes on after an error";
        EXPECT_TRUE(Get<IBoolean>("ReverseX").GetValue());
        // Without an error vector, the first failure throws a run-time error instead of being
        // collected.
        EXPECT_TAVRIN_ERROR(loaded.LoadFromBag(&map), Tavrin::GENICAM_ERR_RUN_TIME);
        EXPECT_TAVRIN_ERROR(bag.StoreToBag(nullptr), Tavrin::GENICAM_ERR_INVALID_ARGUMENT);
    }

    // The set over Gain finds GainSelector, steps through its entries in order with SetFirst and
    // SetNext, and Restore puts back the value it had before, Blue here.
    TEST_F(Bags, SelectorSetsStepThroughEveryValue)
    {
        Get<IEnumeration>("GainSelector").FromString("Blue");
        CSelectorSet set(map.GetNode("Gain"));
        ASSERT_FALSE(set.IsEmpty());
        FeatureList_t selectors;
        set.GetSelectorList(selectors);
        ASSERT_EQ(selectors.size(), 1u);
        EXPECT_EQ(selectors[0]->GetName(), "GainSelector");

        std::vector<std::string> seen;
        for (bool more = set.SetFirst(); more; more = set.SetNext())
            seen.push_back(set.ToString().str());
        EXPECT_EQ(seen, (std::vector<std::string>{"GainSelector=All", "GainSelector=Red", "GainSelector=Blue"}));
        set.Restore();
        EXPECT_EQ(Get<IEnumeration>("GainSelector").ToString(), "Blue");

        // Width has no selector, so its set is empty; GetName gives the name of the selected
        // feature.
        EXPECT_TRUE(CSelectorSet(map.GetNode("Width")).IsEmpty());
        EXPECT_EQ(CSelectorSet(map.GetNode("Gain")).GetName(), "Gain");
    }
}
