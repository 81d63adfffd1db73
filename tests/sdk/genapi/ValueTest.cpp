// Values through every interface: registers behind them, limits, increments, text forms.
#include <cstring>

#include "TestCamera.h"
#include "Tavrin/CameraDefs.h"

namespace GenApiTest
{
    // Width is backed by register 0x100 of the Device port, and every read goes back to that
    // register.
    TEST_F(TestCamera, IntegerWritesReachTheRegister)
    {
        auto& width = Get<IInteger>("Width");
        width.SetValue(640);
        EXPECT_EQ(ReadRegister(0x100), 640u);
        EXPECT_EQ(width.GetValue(), 640);
        // operator(), operator* and assignment are shorthands for GetValue and SetValue.
        EXPECT_EQ(width(), 640);
        // The next GetValue sees 1024 at once, which shows the node kept no earlier value.
        SetRegister(0x100, 1024); // the device changes it: not cached
        EXPECT_EQ(width.GetValue(), 1024);
        width = 512;
        EXPECT_EQ(*width, 512);
        EXPECT_EQ(width.GetMin(), 16);
        EXPECT_EQ(width.GetInc(), 8);
        EXPECT_EQ(width.GetIncMode(), fixedIncrement);
        EXPECT_EQ(width.GetUnit(), "px");
        EXPECT_TRUE(width.GetListOfValidValues().empty());
    }

    // The two limits derive from each other. With Width at 1024, OffsetX may go up to 1024; with
    // OffsetX at 512, Width may go up to 2048 - 512 = 1536, which WidthMax also reports.
    TEST_F(TestCamera, LimitsFollowTheNodesTheyDependOn)
    {
        auto& width = Get<IInteger>("Width");
        auto& offset = Get<IInteger>("OffsetX");
        width.SetValue(1024);
        EXPECT_EQ(offset.GetMax(), 1024);
        offset.SetValue(512);
        EXPECT_EQ(width.GetMax(), 2048 - 512);
        EXPECT_EQ(Get<IInteger>("WidthMax").GetValue(), 1536);
    }

    // A verified SetValue checks the minimum, the dynamic maximum and the increment before
    // anything is written.
    TEST_F(TestCamera, IntegerWritesAreVerified)
    {
        auto& width = Get<IInteger>("Width");
        // OffsetX at 1024 caps Width at 1024, so 1032 below lies over the cap.
        Get<IInteger>("OffsetX").SetValue(1024);
        width.SetValue(1024);
        EXPECT_TAVRIN_ERROR(width.SetValue(8), Tavrin::GENICAM_ERR_OUT_OF_RANGE);     // below the minimum
        EXPECT_TAVRIN_ERROR(width.SetValue(1032), Tavrin::GENICAM_ERR_OUT_OF_RANGE);  // above the dynamic maximum
        // With minimum 16 and increment 8, 100 - 16 = 84 is no multiple of 8.
        EXPECT_TAVRIN_ERROR(width.SetValue(100), Tavrin::GENICAM_ERR_OUT_OF_RANGE);   // 16 + 84 is off the increment
        EXPECT_EQ(width.GetValue(), 1024) << "a refused write leaves the value";
        // GetValue(true) verifies the stored value, so the off-increment 100 now makes it throw.
        width.SetValue(100, false); // unverified: the increment is not checked
        EXPECT_EQ(width.GetValue(), 100);
        EXPECT_TAVRIN_ERROR(width.GetValue(true), Tavrin::GENICAM_ERR_OUT_OF_RANGE);
        // 4096 lies beyond the range, so even the unverified path refuses it.
        EXPECT_TAVRIN_ERROR(width.SetValue(4096, false), Tavrin::GENICAM_ERR_OUT_OF_RANGE); // the engine's range check
    }

    // ExposureTime 12.5 is stored in register 0x10C as 125, ten times the value. FrameTime is
    // computed from it and shows 125.0.
    TEST_F(TestCamera, FloatsThroughConvertersAndFormulas)
    {
        auto& exposure = Get<IFloat>("ExposureTime");
        exposure.SetValue(12.5);
        EXPECT_EQ(ReadRegister(0x10C), 125u);
        EXPECT_DOUBLE_EQ(exposure.GetValue(), 12.5);
        EXPECT_DOUBLE_EQ(Get<IFloat>("FrameTime").GetValue(), 125.0);
        EXPECT_EQ(exposure.GetUnit(), "us");
        EXPECT_DOUBLE_EQ(exposure.GetMin(), 1.0);
        // With no increment only the range applies, and 0.5 falls below the minimum 1.0.
        EXPECT_FALSE(exposure.HasInc());
        EXPECT_EQ(exposure.GetIncMode(), noIncrement);
        EXPECT_TAVRIN_ERROR(exposure.SetValue(0.5), Tavrin::GENICAM_ERR_OUT_OF_RANGE);
        // FrameTime is read-only, so writing it is an access error, not a range error.
        EXPECT_EQ(Get<IFloat>("FrameTime").GetAccessMode(), RO);
        EXPECT_TAVRIN_ERROR(Get<IFloat>("FrameTime").SetValue(1.0), Tavrin::GENICAM_ERR_ACCESS);
        // The alias of ExposureTime is the raw integer.
        EXPECT_EQ(CFloatPtr(&exposure).GetIntAlias(), &Get<IInteger>("ExposureTimeRaw"));
        // The node has no enumeration alias, so that lookup gives null.
        EXPECT_EQ(CFloatPtr(&exposure).GetEnumAlias(), nullptr);
    }

    TEST_F(TestCamera, FloatIncrementsAndDisplay)
    {
        // BlackLevel steps by 0.25. 2.75 lies on a step and 2.8 does not; EXPECT_FLOAT_EQ allows
        // for the converted read-back.
        auto& black = Get<IFloat>("BlackLevel");
        black.SetValue(2.75);
        EXPECT_FLOAT_EQ(black.GetValue(), 2.75);
        EXPECT_TRUE(black.HasInc());
        EXPECT_DOUBLE_EQ(black.GetInc(), 0.25);
        EXPECT_TAVRIN_ERROR(black.SetValue(2.8), Tavrin::GENICAM_ERR_OUT_OF_RANGE);
        EXPECT_TAVRIN_ERROR(black.SetValue(10.25), Tavrin::GENICAM_ERR_OUT_OF_RANGE);
        // The node asks for fixed notation with two digits after the point.
        EXPECT_EQ(black.GetDisplayNotation(), fnFixed);
        EXPECT_EQ(black.GetDisplayPrecision(), 2);
    }

    TEST_F(TestCamera, BooleansStringsAndRegisters)
    {
        // True is stored as 1 in register 0x108.
        auto& reverse = Get<IBoolean>("ReverseX");
        reverse.SetValue(true);
        EXPECT_EQ(ReadRegister(0x108), 1u);
        EXPECT_TRUE(reverse());
        reverse = false;
        EXPECT_FALSE(reverse.GetValue());

        auto& id = Get<IString>("DeviceUserID");
        id.SetValue("left camera");
        EXPECT_EQ(id.GetValue(), "left camera");
        // A value longer than the 16-character maximum is refused rather than cut short.
        EXPECT_EQ(id.GetMaxLength(), 16);
        EXPECT_TAVRIN_ERROR(id.SetValue("a name longer than sixteen"), Tavrin::GENICAM_ERR_OUT_OF_RANGE);
        EXPECT_EQ(Get<IString>("DeviceModelName").GetValue(), "TestCamera");
        // DeviceModelName is read-only, so writing it is an access error.
        EXPECT_TAVRIN_ERROR(Get<IString>("DeviceModelName").SetValue("x"), Tavrin::GENICAM_ERR_ACCESS);

        // LUTValueAll is an eight-byte register at 0x400. Get returns the bytes in the order Set
        // gave them, and ToString shows them as one hex number with 0x in front.
        auto& lut = Get<IRegister>("LUTValueAll");
        EXPECT_EQ(lut.GetAddress(), 0x400);
        EXPECT_EQ(lut.GetLength(), 8);
        const uint8_t written[8] = {1, 2, 3, 4, 5, 6, 7, 8};
        lut.Set(written, 8);
        uint8_t read[8] = {};
        lut.Get(read, 8);
        EXPECT_EQ(std::memcmp(read, written, 8), 0);
        EXPECT_EQ(lut.ToString(), "0x0102030405060708");
    }

    TEST_F(TestCamera, EnumerationsByValueNameAndEntry)
    {
        // The MultiFrame entry exists but is unavailable. GetSymbolics lists only the two usable
        // names, while GetEntries lists all three entries.
        auto& mode = Get<IEnumeration>("AcquisitionMode");
        Tavrin::GenICam::gcstring_vector symbolics;
        mode.GetSymbolics(symbolics);
        EXPECT_EQ(symbolics, (Tavrin::GenICam::gcstring_vector{"Continuous", "SingleFrame"})) << "MultiFrame is unavailable";
        NodeList_t entries;
        mode.GetEntries(entries);
        ASSERT_EQ(entries.size(), 3u);
        EXPECT_EQ(entries[2]->GetName(), "EnumEntry_AcquisitionMode_MultiFrame");

        // The entry's integer value is what goes into register 0x118, and ToString turns it back
        // into the symbolic name.
        mode.SetIntValue(1);
        EXPECT_EQ(ReadRegister(0x118), 1u);
        EXPECT_EQ(mode.ToString(), "SingleFrame");
        EXPECT_EQ(*mode, "SingleFrame");
        mode = "Continuous";
        EXPECT_EQ(mode.GetIntValue(), 0);
        EXPECT_EQ(mode.GetCurrentEntry()->GetSymbolic(), "Continuous");
        EXPECT_EQ(mode.GetEntryByName("SingleFrame")->GetValue(), 1);
        EXPECT_EQ(mode.GetEntry(1)->GetSymbolic(), "SingleFrame");
        // Looking up an unknown value or name gives null, while setting one throws below.
        EXPECT_EQ(mode.GetEntry(7), nullptr);
        EXPECT_EQ(mode.GetEntryByName("Nope"), nullptr);
        EXPECT_DOUBLE_EQ(mode.GetEntry(1)->GetNumericValue(), 1.0);

        // An unknown value or name is an invalid argument. A known but unavailable entry is an
        // access error instead.
        EXPECT_TAVRIN_ERROR(mode.SetIntValue(7), Tavrin::GENICAM_ERR_INVALID_ARGUMENT);
        EXPECT_TAVRIN_ERROR(mode.FromString("Nope"), Tavrin::GENICAM_ERR_INVALID_ARGUMENT);
        EXPECT_TAVRIN_ERROR(mode.FromString("MultiFrame"), Tavrin::GENICAM_ERR_ACCESS);
        // When the register holds a value with no matching entry, there is no current entry and
        // ToString reports out of range.
        SetRegister(0x118, 5); // a value without an entry
        EXPECT_EQ(mode.GetCurrentEntry(), nullptr);
        EXPECT_TAVRIN_ERROR(mode.ToString(), Tavrin::GENICAM_ERR_OUT_OF_RANGE);
    }

    TEST_F(TestCamera, TypedEnumerations)
    {
        static const char* const names[] = {"Continuous", "SingleFrame", "MultiFrame"};
        // names gives the symbolic for each enumerator. A second call with the same map and node
        // returns the very same object.
        auto& mode = TypedEnumerationOrAbsent<Tavrin::AcquisitionModeEnums>(map, "AcquisitionMode", names);
        EXPECT_EQ(&mode, &TypedEnumerationOrAbsent<Tavrin::AcquisitionModeEnums>(map, "AcquisitionMode", names));
        mode.SetValue(Tavrin::AcquisitionMode_SingleFrame);
        EXPECT_EQ(ReadRegister(0x118), 1u);
        EXPECT_EQ(mode.GetValue(), Tavrin::AcquisitionMode_SingleFrame);
        mode = Tavrin::AcquisitionMode_Continuous;
        EXPECT_EQ(mode(), Tavrin::AcquisitionMode_Continuous);
        EXPECT_EQ(mode.GetEntry(Tavrin::AcquisitionMode_SingleFrame)->GetValue(), 1);
        EXPECT_EQ(mode.GetEntry(int64_t{1})->GetSymbolic(), "SingleFrame");
        // An enumerator with no matching entry gives null.
        EXPECT_EQ(mode.GetEntry(static_cast<Tavrin::AcquisitionModeEnums>(40)), nullptr);
        EXPECT_TAVRIN_ERROR(mode.SetValue(Tavrin::AcquisitionMode_MultiFrame), Tavrin::GENICAM_ERR_ACCESS);
        // The node stays writable even though one of its entries is refused.
        EXPECT_TRUE(IsWritable(&mode));

        // A feature the device lacks is there, but not implemented.
        static const char* const modes[] = {"Off", "On"};
        // For a node the map lacks, an object is still returned but reports itself unimplemented,
        // and reading it is an access error.
        auto& absent = TypedEnumerationOrAbsent<Tavrin::TriggerModeEnums>(map, "NoTriggerHere", modes);
        EXPECT_FALSE(IsImplemented(absent));
        EXPECT_TAVRIN_ERROR(absent.GetValue(), Tavrin::GENICAM_ERR_ACCESS);
    }

    TEST_F(TestCamera, CommandsAreDoneWhenTheDeviceClearsThem)
    {
        // TriggerMode is switched on before the command is used. Execute writes 1 to register
        // 0x120, and IsDone stays false until that register reads 0 again.
        Get<IEnumeration>("TriggerMode").FromString("On");
        auto& trigger = Get<ICommand>("TriggerSoftware");
        EXPECT_TRUE(trigger.IsDone());
        trigger.Execute();
        EXPECT_EQ(ReadRegister(0x120), 1u);
        EXPECT_FALSE(trigger.IsDone());
        // Clearing the register as the device would marks the command done.
        SetRegister(0x120, 0);
        EXPECT_TRUE(trigger.IsDone());
        trigger();
        EXPECT_EQ(trigger.ToString(), "0");
    }

    // Each case names a node, the text given to FromString, and the text ToString must return.
    struct TextCase
    {
        const char* node;
        const char* in;
        const char* out;
    };

    class TextForms : public TestCamera, public ::testing::WithParamInterface<TextCase>
    {
    };

    // The output is the node's own form: spaces are trimmed, hex integers come back as decimal,
    // and booleans come back as 1 or 0.
    TEST_P(TextForms, RoundTrip)
    {
        auto& value = Get<IValue>(GetParam().node);
        value.FromString(GetParam().in);
        EXPECT_EQ(value.ToString(), GetParam().out);
    }

    INSTANTIATE_TEST_SUITE_P(EveryKind, TextForms,
                             ::testing::Values(TextCase{"Width", " 640 ", "640"}, TextCase{"Width", "0x100", "256"},
                                               TextCase{"ExposureTime", "12.5", "12.5"},
                                               TextCase{"BlackLevel", "2.25", "2.25"},
                                               TextCase{"ReverseX", "true", "1"}, TextCase{"ReverseX", "0", "0"},
                                               TextCase{"GainSelector", "Blue", "Blue"},
                                               TextCase{"DeviceUserID", "cam 7", "cam 7"},
                                               TextCase{"LUTValueAll", "0xA0B0C0D0E0F00010", "0xA0B0C0D0E0F00010"}));

    TEST_F(TestCamera, BadTextIsRefused)
    {
        // Unparseable text is refused with an invalid argument by integer, float, boolean and
        // register nodes alike.
        for (const char* node : {"Width", "ExposureTime", "ReverseX", "LUTValueAll"})
            EXPECT_TAVRIN_ERROR(Get<IValue>(node).FromString("twelve"), Tavrin::GENICAM_ERR_INVALID_ARGUMENT);
    }
}
