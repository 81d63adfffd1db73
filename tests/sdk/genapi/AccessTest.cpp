// Access modes (implemented, available, locked, imposed), the access predicates, node
// metadata and the node reference classes.
#include "TestCamera.h"

namespace GenApiTest
{
    // TriggerSoftware is not available until TriggerMode is On; since its access mode follows
    // another node's value it is not cacheable, while ReverseX's is.
    TEST_F(TestCamera, AvailabilityFollowsPIsAvailable)
    {
        auto& trigger = Get<ICommand>("TriggerSoftware");
        EXPECT_EQ(trigger.GetAccessMode(), NA);
        EXPECT_TAVRIN_ERROR(trigger.Execute(), Tavrin::GENICAM_ERR_ACCESS);
        Get<IEnumeration>("TriggerMode").FromString("On");
        EXPECT_TRUE(IsWritable(trigger));
        EXPECT_EQ(trigger.IsAccessModeCacheable(), No);
        EXPECT_EQ(Get<INode>("ReverseX").IsAccessModeCacheable(), Yes);
    }

    // While TLParamsLocked is 1, Width turns read-only and a write is refused, keeping 64; once
    // unlocked, a write reaches the register at 0x100.
    TEST_F(TestCamera, LockedFeaturesBecomeReadOnly)
    {
        auto& width = Get<IInteger>("Width");
        width.SetValue(64);
        EXPECT_EQ(width.GetAccessMode(), RW);
        Get<IInteger>("TLParamsLocked").SetValue(1);
        EXPECT_EQ(width.GetAccessMode(), RO);
        EXPECT_TAVRIN_ERROR(width.SetValue(128), Tavrin::GENICAM_ERR_ACCESS);
        EXPECT_EQ(width.GetValue(), 64);
        Get<IInteger>("TLParamsLocked").SetValue(0);
        width.SetValue(128);
        EXPECT_EQ(ReadRegister(0x100), 128u);
    }

    // Some nodes are read-only by their description; ImposeAccessMode narrows Gain to RO at run
    // time so writes are refused, and ImposeVisibility changes its visibility the same way.
    TEST_F(TestCamera, ImposedAndDescribedAccessModes)
    {
        EXPECT_EQ(Get<INode>("DeviceTemperature").GetAccessMode(), RO);
        EXPECT_EQ(Get<INode>("DeviceModelName").GetAccessMode(), RO);
        EXPECT_EQ(Get<INode>("Root").GetAccessMode(), RO);
        EXPECT_EQ(Get<INode>("Device").GetAccessMode(), RW);
        auto& gain = Get<IInteger>("Gain");
        gain.ImposeAccessMode(RO);
        EXPECT_EQ(gain.GetAccessMode(), RO);
        EXPECT_TAVRIN_ERROR(gain.SetValue(3), Tavrin::GENICAM_ERR_ACCESS);
        gain.ImposeVisibility(Guru);
        EXPECT_EQ(gain.GetVisibility(), Guru);
        EXPECT_EQ(Get<INode>("OffsetX").GetVisibility(), Expert);
    }

    // The predicates take modes, node pointers or null pointers; an out-of-range value and the
    // undefined mode count as available, a null node never does.
    TEST(AccessPredicates, ModesPointersAndCombinations)
    {
        EXPECT_TRUE(IsReadable(RW));
        EXPECT_TRUE(IsWritable(RW));
        EXPECT_FALSE(IsWritable(RO));
        EXPECT_TRUE(IsImplemented(NA));
        EXPECT_FALSE(IsAvailable(NA));
        EXPECT_TRUE(IsAvailable(static_cast<EAccessMode>(-1)));
        EXPECT_TRUE(IsAvailable(_UndefinedAccesMode));
        EXPECT_FALSE(IsAvailable(static_cast<const IBase*>(nullptr)));
        EXPECT_FALSE(IsReadable(CIntegerPtr()));

        // Combine keeps the more restrictive mode: RO with WO gives NA, RW with RO gives RO, NI
        // beats NA, WO with RW stays WO, and an unknown value such as 5 leaves the other side
        // unchanged.
        EXPECT_EQ(Combine(RO, WO), NA);
        EXPECT_EQ(Combine(RW, RO), RO);
        EXPECT_EQ(Combine(RW, static_cast<EAccessMode>(5)), RW);
        EXPECT_EQ(Combine(NI, NA), NI);
        EXPECT_EQ(Combine(WO, RW), WO);
        // A feature of Expert visibility is hidden at the Beginner level, while a Beginner feature
        // shows at Guru.
        EXPECT_FALSE(IsVisible(Expert, Beginner));
        EXPECT_TRUE(IsVisible(Beginner, Guru));
        // WriteThrough counts as cacheable, NoCache does not.
        EXPECT_TRUE(IsCacheable(WriteThrough));
        EXPECT_FALSE(IsCacheable(NoCache));
    }

    // Each enum class converts values to names and back; a value outside the enum prints as
    // "(undefined value)".
    TEST(EnumClasses, NamesBothWays)
    {
        EXPECT_EQ(EAccessModeClass::ToString(RW), "RW");
        EXPECT_EQ(EVisibilityClass::ToString(Guru), "Guru");
        EXPECT_EQ(ERepresentationClass::ToString(HexNumber), "HexNumber");
        EXPECT_EQ(EAccessModeClass::ToString(static_cast<EAccessMode>(42)), "(undefined value)");
        ECachingMode caching = NoCache;
        EXPECT_TRUE(ECachingModeClass::FromString("WriteAround", &caching));
        EXPECT_EQ(caching, WriteAround);
        // A name that is not in the enum returns false and leaves the output as it was.
        EXPECT_FALSE(ECachingModeClass::FromString("Sometimes", &caching));
        EXPECT_EQ(caching, WriteAround);
        Tavrin::GenICam::gcstring name;
        EYesNo yes = Yes;
        EYesNoClass::ToString(name, &yes);
        EXPECT_EQ(name, "Yes");
    }

    // GetName(true) adds the namespace prefix, Std for standard and Cust for custom; a node
    // without a display name shows its plain name.
    TEST_F(TestCamera, MetadataOfANode)
    {
        auto& width = Get<INode>("Width");
        EXPECT_EQ(width.GetName(), "Width");
        EXPECT_EQ(width.GetName(true), "Std::Width");
        EXPECT_EQ(Get<INode>("WidthReg").GetName(true), "Cust::WidthReg");
        EXPECT_EQ(width.GetNameSpace(), Standard);
        EXPECT_EQ(width.GetDisplayName(), "Image Width");
        EXPECT_EQ(width.GetToolTip(), "Width of the image in pixels.");
        EXPECT_EQ(width.GetDescription(), "Width of the region of interest.");
        EXPECT_EQ(Get<INode>("WidthReg").GetDisplayName(), "WidthReg");
        EXPECT_TRUE(width.IsStreamable());
        EXPECT_FALSE(Get<INode>("WidthReg").IsStreamable());
        EXPECT_TRUE(width.IsFeature());
        EXPECT_FALSE(Get<INode>("WidthReg").IsFeature());
        EXPECT_EQ(Get<INode>("WidthReg").GetCachingMode(), NoCache);
        EXPECT_EQ(Get<INode>("DeviceTemperature").GetPollingTime(), 100);
        // A node with no polling time reports -1.
        EXPECT_EQ(width.GetPollingTime(), -1);
        EXPECT_EQ(width.GetDeviceName(), "Device");
        EXPECT_EQ(width.GetNodeMap(), map._Ptr);
        EXPECT_FALSE(width.IsDeprecated());
        EXPECT_EQ(width.GetAlias(), nullptr);
        // Comparing a node with 0 is a null test that yields false; comparing with any other
        // integer is a logic error.
        EXPECT_FALSE(width == 0);
        EXPECT_TAVRIN_ERROR((void)(width == 1), Tavrin::GENICAM_ERR_LOGICAL);
    }

    // Property names come in description order; a property with several values, such as pVariable,
    // joins its values and their attributes with tabs.
    TEST_F(TestCamera, PropertiesAsTheDescriptionGivesThem)
    {
        auto& knife = Get<INode>("WidthMax");
        Tavrin::GenICam::gcstring_vector names;
        knife.GetPropertyNames(names);
        EXPECT_EQ(names, (Tavrin::GenICam::gcstring_vector{"Name", "pVariable", "Formula"}));
        Tavrin::GenICam::gcstring value, attributes;
        ASSERT_TRUE(knife.GetProperty("pVariable", value, attributes));
        EXPECT_EQ(value, "SensorWidth\tOffsetX");
        EXPECT_EQ(attributes, "Name=SENSOR\tName=OFFSET");
        EXPECT_TRUE(knife.GetProperty("Formula", value, attributes));
        EXPECT_EQ(value, "SENSOR - OFFSET");
        // A property the node does not carry returns false.
        EXPECT_FALSE(knife.GetProperty("Unit", value, attributes));
        EXPECT_TRUE(Get<INode>("Width").GetProperty("NameSpace", value, attributes));
        EXPECT_EQ(value, "Standard");
    }

    TEST_F(TestCamera, ChildrenAndParentsByLinkType)
    {
        auto names = [](const NodeList_t& nodes) {
            std::vector<std::string> result;
            for (INode* node : nodes)
                result.push_back(node->GetName().str());
            std::sort(result.begin(), result.end());
            return result;
        };
        NodeList_t nodes;
        auto& width = Get<INode>("Width");
        // Reading children, the default, include TLParamsLocked, which gates access, and WidthMax,
        // the limit; the writing children and the terminal nodes are only the register.
        width.GetChildren(nodes); // reading children by default
        EXPECT_EQ(names(nodes), (std::vector<std::string>{"TLParamsLocked", "WidthMax", "WidthReg"}));
        width.GetChildren(nodes, ctWritingChildren);
        EXPECT_EQ(names(nodes), (std::vector<std::string>{"WidthReg"}));
        width.GetChildren(nodes, ctTerminalNodes);
        EXPECT_EQ(names(nodes), (std::vector<std::string>{"WidthReg"}));
        // Depending nodes are those whose values OffsetX feeds: its own maximum, Width and
        // WidthMax.
        Get<INode>("OffsetX").GetChildren(nodes, ctDependingNodes);
        EXPECT_EQ(names(nodes), (std::vector<std::string>{"OffsetXMax", "Width", "WidthMax"}));
        Get<INode>("WidthReg").GetParents(nodes);
        EXPECT_EQ(names(nodes), (std::vector<std::string>{"Width"}));

        // Selection is seen from both sides: GainSelector selects Gain and Gain is selected by
        // GainSelector; a category lists its six features in description order, Width first.
        FeatureList_t features;
        Get<INode>("GainSelector").GetSelectedFeatures(features);
        ASSERT_EQ(features.size(), 1u);
        EXPECT_EQ(features[0]->GetName(), "Gain");
        Get<INode>("Gain").GetSelectingFeatures(features);
        ASSERT_EQ(features.size(), 1u);
        EXPECT_EQ(features[0]->GetName(), "GainSelector");
        EXPECT_TRUE(Get<INode>("GainSelector").IsSelector());
        EXPECT_FALSE(Get<INode>("Gain").IsSelector());
        Get<ICategory>("ImageFormatControl").GetFeatures(features);
        EXPECT_EQ(features.size(), 6u);
        EXPECT_EQ(features[0]->GetName(), "Width");
    }

    // An unbound reference reports NI and refuses reads; once bound it forwards calls to the node,
    // a copy shares the binding, and a reference of the wrong kind still refuses access.
    TEST_F(TestCamera, ReferencesForwardOrReportNotImplemented)
    {
        IntegerNode width;
        EXPECT_EQ(width.GetAccessMode(), NI);
        EXPECT_FALSE(IsImplemented(width));
        EXPECT_TAVRIN_ERROR(width.GetValue(), Tavrin::GENICAM_ERR_ACCESS);
        width.SetReference(map.GetNode("Width"));
        width.SetValue(256);
        EXPECT_EQ(ReadRegister(0x100), 256u);
        EXPECT_EQ(width.GetName(), "Width");
        EXPECT_EQ(width.GetMin(), 16);
        IntegerNode copy(width);
        EXPECT_EQ(copy.GetValue(), 256);

        FloatNode wrongKind;
        wrongKind.SetReference(map.GetNode("Width"));
        EXPECT_TAVRIN_ERROR(wrongKind.GetValue(), Tavrin::GENICAM_ERR_ACCESS);

        IntRegNode reg;
        reg.SetReference(map.GetNode("WidthReg"));
        EXPECT_EQ(reg.GetValue(), 256);
        EXPECT_EQ(reg.GetAddress(), 0x100);

        // A node handle moves the binding to another reference; a null handle is refused as an
        // invalid argument.
        auto handle = width.GetNodeHandle();
        IntegerNode shared;
        shared.SetNodeHandle(handle);
        EXPECT_EQ(shared.GetValue(), 256);
        EXPECT_TAVRIN_ERROR(shared.SetNodeHandle(nullptr), Tavrin::GENICAM_ERR_INVALID_ARGUMENT);
    }

    // Each lookup returns the node when it exists with the asked interface; otherwise it returns
    // an absent node that reports NI and refuses writes, the same object each time for the same
    // name.
    TEST_F(TestCamera, LookupsGiveStandInsForMissingFeatures)
    {
        IInteger& width = IntegerOrAbsent(map, "Width");
        EXPECT_EQ(&width, &Get<IInteger>("Width"));
        IInteger& missing = IntegerOrAbsent(map, "Height");
        EXPECT_EQ(&missing, &IntegerOrAbsent(map, "Height"));
        EXPECT_FALSE(IsAvailable(missing));
        EXPECT_EQ(missing.GetAccessMode(), NI);
        EXPECT_TAVRIN_ERROR(missing.SetValue(1), Tavrin::GENICAM_ERR_ACCESS);
        // A node of another kind is as good as missing.
        EXPECT_EQ(FloatOrAbsent(map, "Width").GetAccessMode(), NI);
        EXPECT_EQ(BooleanOrAbsent(map, "ReverseX").GetAccessMode(), RW);
        EXPECT_EQ(CommandOrAbsent(map, "Nothing").GetAccessMode(), NI);
        EXPECT_EQ(StringOrAbsent(map, "Nothing").GetAccessMode(), NI);
        // An existing register comes back as is, with its described length.
        EXPECT_EQ(RegisterOrAbsent(map, "LUTValueAll").GetLength(), 8);
        EXPECT_EQ(EnumerationOrAbsent(map, "Nothing").GetAccessMode(), NI);
        EXPECT_EQ(CategoryOrAbsent(map, "Root").GetAccessMode(), RO);
    }
}
