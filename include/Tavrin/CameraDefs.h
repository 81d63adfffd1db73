// Enumerations of the standard camera features (SFNC), one per enumeration feature.
// Enumerator values follow the order of the feature's entries; NUM_<FEATURE> counts them.
#pragma once

#include <cstdint>

namespace Tavrin
{
    // Gives each standard camera enumeration feature its own unscoped C++ enum with a fixed
    // int32_t base, so every value is a plain 32-bit integer and every enumerator converts to int
    // without a cast. No functions or shared state live here; the types only fix which integer
    // stands for which entry, counting from zero with no gaps. Because the enums are unscoped, all
    // enumerators sit directly in namespace Tavrin, and the Feature_ prefix on each name is what
    // keeps, say, TriggerMode_Off and ExposureAuto_Off apart. Entries with the same suffix in
    // different enums can carry different integers, so a value must never be carried from one type
    // to another by a cast.
    enum LUTSelectorEnums : int32_t
    {
        // The only entry, so 0 is the one valid value and NUM_LUTSELECTOR is 1; a loop from 0
        // while below NUM_LUTSELECTOR runs exactly once.
        LUTSelector_LUT1 = 0,
        NUM_LUTSELECTOR
    };

    // Timed is 0 and TriggerWidth is 1, so NUM_EXPOSUREMODE is 2. With a fixed base type,
    // static_cast<ExposureModeEnums>(5) is well defined and simply holds 5, matching no
    // enumerator, so a value read from outside should be checked against NUM_EXPOSUREMODE before
    // it indexes an array sized by that count.
    enum ExposureModeEnums : int32_t
    {
        ExposureMode_Timed = 0,
        ExposureMode_TriggerWidth,
        NUM_EXPOSUREMODE
    };

    // Continuous is 0, SingleFrame 1 and MultiFrame 2; a value-initialised AcquisitionModeEnums
    // member therefore reads as Continuous, not as an unset state.
    enum AcquisitionModeEnums : int32_t
    {
        AcquisitionMode_Continuous = 0,
        AcquisitionMode_SingleFrame,
        AcquisitionMode_MultiFrame,
        NUM_ACQUISITIONMODE
    };

    // Sixteen entries numbered 0 to 15, with Software at 0 and Line0 to Line3 at 1 to 4, so a line
    // index n from LineSelectorEnums becomes n + 1 here; for example LineSelector_Line2 is 2 while
    // TriggerSource_Line2 is 3.
    enum TriggerSourceEnums : int32_t
    {
        TriggerSource_Software = 0,
        TriggerSource_Line0,
        TriggerSource_Line1,
        TriggerSource_Line2,
        TriggerSource_Line3,
        // UserOutput0 to UserOutput3 take 5 to 8, the same numbers they have in LineSourceEnums,
        // LogicBlockLUTInputSourceEnums and CounterTriggerSourceEnums, but CounterEventSourceEnums
        // puts UserOutput0 at 6 because it inserts MHzTick at 1.
        TriggerSource_UserOutput0,
        TriggerSource_UserOutput1,
        TriggerSource_UserOutput2,
        TriggerSource_UserOutput3,
        // Starts and ends are grouped by kind, not by counter: Counter0Start 9, Counter1Start 10,
        // Counter0End 11, Counter1End 12, so a counter's end is its start plus 2, not plus 1.
        TriggerSource_Counter0Start,
        TriggerSource_Counter1Start,
        TriggerSource_Counter0End,
        TriggerSource_Counter1End,
        TriggerSource_LogicBlock0,
        TriggerSource_LogicBlock1,
        // Action0 is 15, the last real entry, which makes NUM_TRIGGERSOURCE 16; the same slot 15
        // is ExposureStart in LogicBlockLUTInputSourceEnums, so the two lists only line up from 0
        // to 14.
        TriggerSource_Action0,
        NUM_TRIGGERSOURCE
    };

    // LevelLow 0, LevelHigh 1, FallingEdge 2, RisingEdge 3, AnyEdge 4; the logic-block and counter
    // activation enums use this same order, but the sequencer, timer, encoder-reset and transfer
    // activation enums start with RisingEdge at 0, so RisingEdge is 3 here and 0 there.
    enum TriggerActivationEnums : int32_t
    {
        TriggerActivation_LevelLow = 0,
        TriggerActivation_LevelHigh,
        TriggerActivation_FallingEdge,
        TriggerActivation_RisingEdge,
        TriggerActivation_AnyEdge,
        NUM_TRIGGERACTIVATION
    };

    // Global 0, Rolling 1, GlobalReset 2; NUM_SENSORSHUTTERMODE is 3.
    enum SensorShutterModeEnums : int32_t
    {
        SensorShutterMode_Global = 0,
        SensorShutterMode_Rolling,
        SensorShutterMode_GlobalReset,
        NUM_SENSORSHUTTERMODE
    };

    // Off is 0 and On is 1, so here the value matches a bool: static_cast<TriggerModeEnums>(true)
    // gives TriggerMode_On. EventNotificationEnums reverses this order.
    enum TriggerModeEnums : int32_t
    {
        TriggerMode_Off = 0,
        TriggerMode_On,
        NUM_TRIGGERMODE
    };

    // Off 0, ReadOut 1, PreviousFrame 2, giving NUM_TRIGGEROVERLAP 3.
    enum TriggerOverlapEnums : int32_t
    {
        TriggerOverlap_Off = 0,
        TriggerOverlap_ReadOut,
        TriggerOverlap_PreviousFrame,
        NUM_TRIGGEROVERLAP
    };

    // AcquisitionStart 0, FrameStart 1, FrameBurstStart 2; the same words have other numbers in
    // TimerTriggerSourceEnums, where AcquisitionStart is 2 and FrameStart is 5.
    enum TriggerSelectorEnums : int32_t
    {
        TriggerSelector_AcquisitionStart = 0,
        TriggerSelector_FrameStart,
        TriggerSelector_FrameBurstStart,
        NUM_TRIGGERSELECTOR
    };

    // Off 0, Once 1, Continuous 2; BalanceWhiteAuto, GainAuto, GainAutoBalance, BlackLevelAuto and
    // BlackLevelAutoBalance repeat this order, so their integers agree, yet each is a distinct
    // type and assigning one to another still needs an explicit cast.
    enum ExposureAutoEnums : int32_t
    {
        ExposureAuto_Off = 0,
        ExposureAuto_Once,
        ExposureAuto_Continuous,
        NUM_EXPOSUREAUTO
    };

    // Error 0, ExposureEnd 1, SerialPortReceive 2; NUM_EVENTSELECTOR is 3.
    enum EventSelectorEnums : int32_t
    {
        EventSelector_Error = 0,
        EventSelector_ExposureEnd,
        EventSelector_SerialPortReceive,
        NUM_EVENTSELECTOR
    };

    // On is 0 and Off is 1, the reverse of TriggerModeEnums, so a value of this type tested as a
    // condition is true for Off and false for On; compare against the enumerators, not against
    // zero.
    enum EventNotificationEnums : int32_t
    {
        EventNotification_On = 0,
        EventNotification_Off,
        NUM_EVENTNOTIFICATION
    };

    // Two blocks, LogicBlock0 at 0 and LogicBlock1 at 1, while the same blocks appear as 13 and 14
    // in the trigger, LUT input and counter source enums.
    enum LogicBlockSelectorEnums : int32_t
    {
        LogicBlockSelector_LogicBlock0 = 0,
        LogicBlockSelector_LogicBlock1,
        NUM_LOGICBLOCKSELECTOR
    };

    // Same five entries in the same order as TriggerActivationEnums, so both map RisingEdge to 3
    // and AnyEdge to 4.
    enum LogicBlockLUTInputActivationEnums : int32_t
    {
        LogicBlockLUTInputActivation_LevelLow = 0,
        LogicBlockLUTInputActivation_LevelHigh,
        LogicBlockLUTInputActivation_FallingEdge,
        LogicBlockLUTInputActivation_RisingEdge,
        LogicBlockLUTInputActivation_AnyEdge,
        NUM_LOGICBLOCKLUTINPUTACTIVATION
    };

    // Input0 to Input3 map straight to 0 to 3, so the enumerator equals the input index and
    // NUM_LOGICBLOCKLUTINPUTSELECTOR is 4.
    enum LogicBlockLUTInputSelectorEnums : int32_t
    {
        LogicBlockLUTInputSelector_Input0 = 0,
        LogicBlockLUTInputSelector_Input1,
        LogicBlockLUTInputSelector_Input2,
        LogicBlockLUTInputSelector_Input3,
        NUM_LOGICBLOCKLUTINPUTSELECTOR
    };

    // Nineteen entries, 0 to 18. Positions 1 to 14 match TriggerSourceEnums entry for entry, while
    // 0 is Zero here instead of Software.
    enum LogicBlockLUTInputSourceEnums : int32_t
    {
        LogicBlockLUTInputSource_Zero = 0,
        LogicBlockLUTInputSource_Line0,
        LogicBlockLUTInputSource_Line1,
        LogicBlockLUTInputSource_Line2,
        LogicBlockLUTInputSource_Line3,
        LogicBlockLUTInputSource_UserOutput0,
        LogicBlockLUTInputSource_UserOutput1,
        LogicBlockLUTInputSource_UserOutput2,
        LogicBlockLUTInputSource_UserOutput3,
        LogicBlockLUTInputSource_Counter0Start,
        LogicBlockLUTInputSource_Counter1Start,
        LogicBlockLUTInputSource_Counter0End,
        LogicBlockLUTInputSource_Counter1End,
        LogicBlockLUTInputSource_LogicBlock0,
        LogicBlockLUTInputSource_LogicBlock1,
        // ExposureStart 15, ExposureEnd 16 and FrameTriggerWait 17 have the same numbers as in
        // CounterTriggerSourceEnums and CounterResetSourceEnums; AcquisitionActive at 18 exists
        // only here.
        LogicBlockLUTInputSource_ExposureStart,
        LogicBlockLUTInputSource_ExposureEnd,
        LogicBlockLUTInputSource_FrameTriggerWait,
        LogicBlockLUTInputSource_AcquisitionActive,
        NUM_LOGICBLOCKLUTINPUTSOURCE
    };

    // Value is 0 and Enable is 1; NUM_LOGICBLOCKLUTSELECTOR is 2.
    enum LogicBlockLUTSelectorEnums : int32_t
    {
        LogicBlockLUTSelector_Value = 0,
        LogicBlockLUTSelector_Enable,
        NUM_LOGICBLOCKLUTSELECTOR
    };

    // RGBtoRGB 0 and RGBtoYUV 1.
    enum ColorTransformationSelectorEnums : int32_t
    {
        ColorTransformationSelector_RGBtoRGB = 0,
        ColorTransformationSelector_RGBtoYUV,
        NUM_COLORTRANSFORMATIONSELECTOR
    };

    // General is 0, the six named light sources run 1 to 6 in the listed order, and Custom closes
    // the list at 7, giving NUM_RGBTRANSFORMLIGHTSOURCE 8.
    enum RgbTransformLightSourceEnums : int32_t
    {
        RgbTransformLightSource_General = 0,
        RgbTransformLightSource_Tungsten2800K,
        RgbTransformLightSource_WarmFluorescent3000K,
        RgbTransformLightSource_CoolFluorescent4000K,
        RgbTransformLightSource_Daylight5000K,
        RgbTransformLightSource_Cloudy6500K,
        RgbTransformLightSource_Shade8000K,
        RgbTransformLightSource_Custom,
        NUM_RGBTRANSFORMLIGHTSOURCE
    };

    // Nine gains then three offsets. A gain named GainRC sits at R * 3 + C, for example Gain12 is
    // 1 * 3 + 2 = 5, and OffsetK sits at 9 + K, so Offset2 is 11 and
    // NUM_COLORTRANSFORMATIONVALUESELECTOR is 12.
    enum ColorTransformationValueSelectorEnums : int32_t
    {
        ColorTransformationValueSelector_Gain00 = 0,
        ColorTransformationValueSelector_Gain01,
        ColorTransformationValueSelector_Gain02,
        ColorTransformationValueSelector_Gain10,
        ColorTransformationValueSelector_Gain11,
        ColorTransformationValueSelector_Gain12,
        ColorTransformationValueSelector_Gain20,
        ColorTransformationValueSelector_Gain21,
        ColorTransformationValueSelector_Gain22,
        ColorTransformationValueSelector_Offset0,
        ColorTransformationValueSelector_Offset1,
        ColorTransformationValueSelector_Offset2,
        NUM_COLORTRANSFORMATIONVALUESELECTOR
    };

    // Little is 0 and Big is 1, the opposite of DeviceStreamChannelEndiannessEnums, where Big is
    // 0.
    enum DeviceRegistersEndiannessEnums : int32_t
    {
        DeviceRegistersEndianness_Little = 0,
        DeviceRegistersEndianness_Big,
        NUM_DEVICEREGISTERSENDIANNESS
    };

    // One entry, Areascan at 0; NUM_DEVICESCANTYPE is 1.
    enum DeviceScanTypeEnums : int32_t
    {
        DeviceScanType_Areascan = 0,
        NUM_DEVICESCANTYPE
    };

    // UTF8 0 and ASCII 1.
    enum DeviceCharacterSetEnums : int32_t
    {
        DeviceCharacterSet_UTF8 = 0,
        DeviceCharacterSet_ASCII,
        NUM_DEVICECHARACTERSET
    };

    // Six entries, GigEVision 0 through Custom 5; NUM_DEVICETLTYPE is 6.
    enum DeviceTLTypeEnums : int32_t
    {
        DeviceTLType_GigEVision = 0,
        DeviceTLType_CameraLink,
        DeviceTLType_CameraLinkHS,
        DeviceTLType_CoaXPress,
        DeviceTLType_USB3Vision,
        DeviceTLType_Custom,
        NUM_DEVICETLTYPE
    };

    // External is the only entry, at 0.
    enum DevicePowerSupplySelectorEnums : int32_t
    {
        DevicePowerSupplySelector_External = 0,
        NUM_DEVICEPOWERSUPPLYSELECTOR
    };

    // Sensor is the only entry, at 0.
    enum DeviceTemperatureSelectorEnums : int32_t
    {
        DeviceTemperatureSelector_Sensor = 0,
        NUM_DEVICETEMPERATURESELECTOR
    };

    // Inactive 0, Active 1, ErrorStatus 2.
    enum DeviceIndicatorModeEnums : int32_t
    {
        DeviceIndicatorMode_Inactive = 0,
        DeviceIndicatorMode_Active,
        DeviceIndicatorMode_ErrorStatus,
        NUM_DEVICEINDICATORMODE
    };

    // Gain 0 and ExposureTime 1; NUM_AUTOEXPOSURECONTROLPRIORITY is 2.
    enum AutoExposureControlPriorityEnums : int32_t
    {
        AutoExposureControlPriority_Gain = 0,
        AutoExposureControlPriority_ExposureTime,
        NUM_AUTOEXPOSURECONTROLPRIORITY
    };

    // Five entries, Average 0 to HistgramPeak 4; the enumerator keeps that exact spelling, so any
    // code matching these by name must use it as written.
    enum AutoExposureMeteringModeEnums : int32_t
    {
        AutoExposureMeteringMode_Average = 0,
        AutoExposureMeteringMode_Spot,
        AutoExposureMeteringMode_Partial,
        AutoExposureMeteringMode_CenterWeighted,
        AutoExposureMeteringMode_HistgramPeak,
        NUM_AUTOEXPOSUREMETERINGMODE
    };

    // Indoor 0 and Outdoor 1.
    enum BalanceWhiteAutoProfileEnums : int32_t
    {
        BalanceWhiteAutoProfile_Indoor = 0,
        BalanceWhiteAutoProfile_Outdoor,
        NUM_BALANCEWHITEAUTOPROFILE
    };

    // Awb 0 and Ae 1; NUM_AUTOALGORITHMSELECTOR is 2.
    enum AutoAlgorithmSelectorEnums : int32_t
    {
        AutoAlgorithmSelector_Awb = 0,
        AutoAlgorithmSelector_Ae,
        NUM_AUTOALGORITHMSELECTOR
    };

    // Only Off and Continuous, so Continuous is 1 here but 2 in ExposureAutoEnums; the shared name
    // does not mean a shared value.
    enum AutoExposureTargetGreyValueAutoEnums : int32_t
    {
        AutoExposureTargetGreyValueAuto_Off = 0,
        AutoExposureTargetGreyValueAuto_Continuous,
        NUM_AUTOEXPOSURETARGETGREYVALUEAUTO
    };

    // AutoDetect 0, Backlight 1, Frontlight 2, Normal 3, so NUM_AUTOEXPOSURELIGHTINGMODE is 4 and
    // the default-initialised value is AutoDetect.
    enum AutoExposureLightingModeEnums : int32_t
    {
        AutoExposureLightingMode_AutoDetect = 0,
        AutoExposureLightingMode_Backlight,
        AutoExposureLightingMode_Frontlight,
        AutoExposureLightingMode_Normal,
        NUM_AUTOEXPOSURELIGHTINGMODE
    };

    // Nine states numbered 0 to 8 in the listed order, Initializing at 0 and Slave at 8;
    // NUM_GEVIEEE1588STATUS is 9.
    enum GevIEEE1588StatusEnums : int32_t
    {
        GevIEEE1588Status_Initializing = 0,
        GevIEEE1588Status_Faulty,
        GevIEEE1588Status_Disabled,
        GevIEEE1588Status_Listening,
        GevIEEE1588Status_PreMaster,
        GevIEEE1588Status_Master,
        GevIEEE1588Status_Passive,
        GevIEEE1588Status_Uncalibrated,
        GevIEEE1588Status_Slave,
        NUM_GEVIEEE1588STATUS
    };

    // Auto 0 and SlaveOnly 1.
    enum GevIEEE1588ModeEnums : int32_t
    {
        GevIEEE1588Mode_Auto = 0,
        GevIEEE1588Mode_SlaveOnly,
        NUM_GEVIEEE1588MODE
    };

    // Unknown is the only entry, at 0.
    enum GevIEEE1588ClockAccuracyEnums : int32_t
    {
        GevIEEE1588ClockAccuracy_Unknown = 0,
        NUM_GEVIEEE1588CLOCKACCURACY
    };

    // OpenAccess 0, ExclusiveAccess 1, ControlAccess 2.
    enum GevCCPEnums : int32_t
    {
        GevCCP_OpenAccess = 0,
        GevCCP_ExclusiveAccess,
        GevCCP_ControlAccess,
        NUM_GEVCCP
    };

    // Twenty-two entries numbered 0 to 21, UserDefinedName first and MessageChannelSourceSocket
    // last; the values are positions in this list, and nothing here ties them to any other
    // numbering.
    enum GevSupportedOptionSelectorEnums : int32_t
    {
        GevSupportedOptionSelector_UserDefinedName = 0,
        GevSupportedOptionSelector_SerialNumber,
        GevSupportedOptionSelector_HeartbeatDisable,
        GevSupportedOptionSelector_LinkSpeed,
        GevSupportedOptionSelector_CCPApplicationSocket,
        GevSupportedOptionSelector_ManifestTable,
        GevSupportedOptionSelector_TestData,
        GevSupportedOptionSelector_DiscoveryAckDelay,
        GevSupportedOptionSelector_DiscoveryAckDelayWritable,
        GevSupportedOptionSelector_ExtendedStatusCodes,
        GevSupportedOptionSelector_Action,
        GevSupportedOptionSelector_PendingAck,
        GevSupportedOptionSelector_EventData,
        GevSupportedOptionSelector_Event,
        GevSupportedOptionSelector_PacketResend,
        GevSupportedOptionSelector_WriteMem,
        GevSupportedOptionSelector_CommandsConcatenation,
        GevSupportedOptionSelector_IPConfigurationLLA,
        GevSupportedOptionSelector_IPConfigurationDHCP,
        GevSupportedOptionSelector_IPConfigurationPersistentIP,
        GevSupportedOptionSelector_StreamChannelSourceSocket,
        GevSupportedOptionSelector_MessageChannelSourceSocket,
        NUM_GEVSUPPORTEDOPTIONSELECTOR
    };

    // All 0, Analog 1, Digital 2; All comes first here, while in TransferComponentSelectorEnums
    // All comes last.
    enum BlackLevelSelectorEnums : int32_t
    {
        BlackLevelSelector_All = 0,
        BlackLevelSelector_Analog,
        BlackLevelSelector_Digital,
        NUM_BLACKLEVELSELECTOR
    };

    // Same Off, Once, Continuous order and numbers as ExposureAutoEnums.
    enum BalanceWhiteAutoEnums : int32_t
    {
        BalanceWhiteAuto_Off = 0,
        BalanceWhiteAuto_Once,
        BalanceWhiteAuto_Continuous,
        NUM_BALANCEWHITEAUTO
    };

    // Same Off, Once, Continuous order and numbers as ExposureAutoEnums.
    enum GainAutoEnums : int32_t
    {
        GainAuto_Off = 0,
        GainAuto_Once,
        GainAuto_Continuous,
        NUM_GAINAUTO
    };

    // Only Red 0 and Blue 1, with no green entry, so Blue is 1 here but 3 in
    // ChunkGainSelectorEnums and 2 in TransferComponentSelectorEnums.
    enum BalanceRatioSelectorEnums : int32_t
    {
        BalanceRatioSelector_Red = 0,
        BalanceRatioSelector_Blue,
        NUM_BALANCERATIOSELECTOR
    };

    // All is the only entry, at 0.
    enum GainSelectorEnums : int32_t
    {
        GainSelector_All = 0,
        NUM_GAINSELECTOR
    };

    // Average 0, Highlight 1, Zero 2.
    enum DefectCorrectionModeEnums : int32_t
    {
        DefectCorrectionMode_Average = 0,
        DefectCorrectionMode_Highlight,
        DefectCorrectionMode_Zero,
        NUM_DEFECTCORRECTIONMODE
    };

    // Default 0, UserSet0 1, UserSet1 2, the same order as UserSetDefaultEnums and the first three
    // FileSelectorEnums entries, so these three numbers agree across the three types.
    enum UserSetSelectorEnums : int32_t
    {
        UserSetSelector_Default = 0,
        UserSetSelector_UserSet0,
        UserSetSelector_UserSet1,
        NUM_USERSETSELECTOR
    };

    enum UserSetDefaultEnums : int32_t
    {
        UserSetDefault_Default = 0,
        UserSetDefault_UserSet0,
        UserSetDefault_UserSet1,
        NUM_USERSETDEFAULT
    };

    // Fourteen rates numbered 0 to 13; the value is a position, not a rate, so Baud9600 is 5 and
    // Baud921600 is 13.
    enum SerialPortBaudRateEnums : int32_t
    {
        SerialPortBaudRate_Baud300 = 0,
        SerialPortBaudRate_Baud600,
        SerialPortBaudRate_Baud1200,
        SerialPortBaudRate_Baud2400,
        SerialPortBaudRate_Baud4800,
        // Baud9600 is 5 here but 0 in DeviceSerialPortBaudRateEnums, and the gap is not constant
        // because Baud14400 at 6 exists only here, pushing Baud19200 to 7 against 1 there.
        SerialPortBaudRate_Baud9600,
        SerialPortBaudRate_Baud14400,
        SerialPortBaudRate_Baud19200,
        SerialPortBaudRate_Baud38400,
        SerialPortBaudRate_Baud57600,
        SerialPortBaudRate_Baud115200,
        SerialPortBaudRate_Baud230400,
        SerialPortBaudRate_Baud460800,
        SerialPortBaudRate_Baud921600,
        NUM_SERIALPORTBAUDRATE
    };

    // None 0, Odd 1, Even 2, Mark 3, Space 4.
    enum SerialPortParityEnums : int32_t
    {
        SerialPortParity_None = 0,
        SerialPortParity_Odd,
        SerialPortParity_Even,
        SerialPortParity_Mark,
        SerialPortParity_Space,
        NUM_SERIALPORTPARITY
    };

    // SerialPort0 is the only entry, at 0.
    enum SerialPortSelectorEnums : int32_t
    {
        SerialPortSelector_SerialPort0 = 0,
        NUM_SERIALPORTSELECTOR
    };

    // Bits1 0, Bits1AndAHalf 1, Bits2 2; the value is a position, so it is not the count of stop
    // bits.
    enum SerialPortStopBitsEnums : int32_t
    {
        SerialPortStopBits_Bits1 = 0,
        SerialPortStopBits_Bits1AndAHalf,
        SerialPortStopBits_Bits2,
        NUM_SERIALPORTSTOPBITS
    };

    // Line0 to Line3 take 0 to 3 and Off comes last at 4, unlike LineSourceEnums where Off is 0,
    // so a value-initialised member of this type reads as Line0, not as Off.
    enum SerialPortSourceEnums : int32_t
    {
        SerialPortSource_Line0 = 0,
        SerialPortSource_Line1,
        SerialPortSource_Line2,
        SerialPortSource_Line3,
        SerialPortSource_Off,
        NUM_SERIALPORTSOURCE
    };

    // Off 0 and On 1.
    enum SequencerModeEnums : int32_t
    {
        SequencerMode_Off = 0,
        SequencerMode_On,
        NUM_SEQUENCERMODE
    };

    // No 0 and Yes 1, so the value matches a bool.
    enum SequencerConfigurationValidEnums : int32_t
    {
        SequencerConfigurationValid_No = 0,
        SequencerConfigurationValid_Yes,
        NUM_SEQUENCERCONFIGURATIONVALID
    };

    // No 0 and Yes 1, like SequencerConfigurationValidEnums.
    enum SequencerSetValidEnums : int32_t
    {
        SequencerSetValid_No = 0,
        SequencerSetValid_Yes,
        NUM_SEQUENCERSETVALID
    };

    // RisingEdge 0, FallingEdge 1, AnyEdge 2, LevelHigh 3, LevelLow 4, the reverse grouping of
    // TriggerActivationEnums, where LevelLow is 0.
    enum SequencerTriggerActivationEnums : int32_t
    {
        SequencerTriggerActivation_RisingEdge = 0,
        SequencerTriggerActivation_FallingEdge,
        SequencerTriggerActivation_AnyEdge,
        SequencerTriggerActivation_LevelHigh,
        SequencerTriggerActivation_LevelLow,
        NUM_SEQUENCERTRIGGERACTIVATION
    };

    // Off 0 and On 1.
    enum SequencerConfigurationModeEnums : int32_t
    {
        SequencerConfigurationMode_Off = 0,
        SequencerConfigurationMode_On,
        NUM_SEQUENCERCONFIGURATIONMODE
    };

    // Off 0 and FrameStart 1.
    enum SequencerTriggerSourceEnums : int32_t
    {
        SequencerTriggerSource_Off = 0,
        SequencerTriggerSource_FrameStart,
        NUM_SEQUENCERTRIGGERSOURCE
    };

    // FirstInFirstOut is the only entry, at 0.
    enum TransferQueueModeEnums : int32_t
    {
        TransferQueueMode_FirstInFirstOut = 0,
        NUM_TRANSFERQUEUEMODE
    };

    // Continuous 0 and MultiBlock 1.
    enum TransferOperationModeEnums : int32_t
    {
        TransferOperationMode_Continuous = 0,
        TransferOperationMode_MultiBlock,
        NUM_TRANSFEROPERATIONMODE
    };

    // Basic 0, Automatic 1, UserControlled 2.
    enum TransferControlModeEnums : int32_t
    {
        TransferControlMode_Basic = 0,
        TransferControlMode_Automatic,
        TransferControlMode_UserControlled,
        NUM_TRANSFERCONTROLMODE
    };

    // All 0, then Red 1, Green 2 and Blue 3, so a colour here is one higher than in
    // TransferComponentSelectorEnums, where Red is 0 and All is 3.
    enum ChunkGainSelectorEnums : int32_t
    {
        ChunkGainSelector_All = 0,
        ChunkGainSelector_Red,
        ChunkGainSelector_Green,
        ChunkGainSelector_Blue,
        NUM_CHUNKGAINSELECTOR
    };

    // Fifteen entries, Image 0 to ExposureEndLineStatusAll 14; NUM_CHUNKSELECTOR is 15.
    enum ChunkSelectorEnums : int32_t
    {
        ChunkSelector_Image = 0,
        ChunkSelector_CRC,
        ChunkSelector_FrameID,
        ChunkSelector_OffsetX,
        ChunkSelector_OffsetY,
        ChunkSelector_Width,
        ChunkSelector_Height,
        ChunkSelector_ExposureTime,
        ChunkSelector_Gain,
        ChunkSelector_BlackLevel,
        ChunkSelector_PixelFormat,
        ChunkSelector_Timestamp,
        ChunkSelector_SequencerSetActive,
        ChunkSelector_SerialData,
        ChunkSelector_ExposureEndLineStatusAll,
        NUM_CHUNKSELECTOR
    };

    // All is the only entry, at 0.
    enum ChunkBlackLevelSelectorEnums : int32_t
    {
        ChunkBlackLevelSelector_All = 0,
        NUM_CHUNKBLACKLEVELSELECTOR
    };

    // Ten entries with their own numbering: of these names only Mono8 has the same value in
    // PixelFormatEnums, while Mono16 is 2 here and 1 there and Mono12Packed is 1 here and 11
    // there, so converting between the two needs a name-by-name mapping.
    enum ChunkPixelFormatEnums : int32_t
    {
        ChunkPixelFormat_Mono8 = 0,
        ChunkPixelFormat_Mono12Packed,
        ChunkPixelFormat_Mono16,
        ChunkPixelFormat_RGB8Packed,
        ChunkPixelFormat_YUV422Packed,
        ChunkPixelFormat_BayerGR8,
        ChunkPixelFormat_BayerRG8,
        ChunkPixelFormat_BayerGB8,
        ChunkPixelFormat_BayerBG8,
        ChunkPixelFormat_YCbCr601_422_8_CbYCrY,
        NUM_CHUNKPIXELFORMAT
    };

    // Success is 0, Failure 1, Overflow 2, so here a zero value means success.
    enum FileOperationStatusEnums : int32_t
    {
        FileOperationStatus_Success = 0,
        FileOperationStatus_Failure,
        FileOperationStatus_Overflow,
        NUM_FILEOPERATIONSTATUS
    };

    // Read 0, Write 1, ReadWrite 2.
    enum FileOpenModeEnums : int32_t
    {
        FileOpenMode_Read = 0,
        FileOpenMode_Write,
        FileOpenMode_ReadWrite,
        NUM_FILEOPENMODE
    };

    // Open 0, Close 1, Read 2, Write 3, Delete 4.
    enum FileOperationSelectorEnums : int32_t
    {
        FileOperationSelector_Open = 0,
        FileOperationSelector_Close,
        FileOperationSelector_Read,
        FileOperationSelector_Write,
        FileOperationSelector_Delete,
        NUM_FILEOPERATIONSELECTOR
    };

    // UserSetDefault 0, UserSet0 1, UserSet1 2 line up with UserSetSelectorEnums; UserFile1 3 and
    // SerialPort0 4 have no counterpart there.
    enum FileSelectorEnums : int32_t
    {
        FileSelector_UserSetDefault = 0,
        FileSelector_UserSet0,
        FileSelector_UserSet1,
        FileSelector_UserFile1,
        FileSelector_SerialPort0,
        NUM_FILESELECTOR
    };

    // All 0, Sensor 1, ISP 2.
    enum BinningSelectorEnums : int32_t
    {
        BinningSelector_All = 0,
        BinningSelector_Sensor,
        BinningSelector_ISP,
        NUM_BINNINGSELECTOR
    };

    // Sensor 0 and PipelineStart 1.
    enum TestPatternGeneratorSelectorEnums : int32_t
    {
        TestPatternGeneratorSelector_Sensor = 0,
        TestPatternGeneratorSelector_PipelineStart,
        NUM_TESTPATTERNGENERATORSELECTOR
    };

    // DropFrame 0 and ReduceFrameRate 1.
    enum CompressionSaturationPriorityEnums : int32_t
    {
        CompressionSaturationPriority_DropFrame = 0,
        CompressionSaturationPriority_ReduceFrameRate,
        NUM_COMPRESSIONSATURATIONPRIORITY
    };

    // Off 0, Increment 1, SensorTestPattern 2.
    enum TestPatternEnums : int32_t
    {
        TestPattern_Off = 0,
        TestPattern_Increment,
        TestPattern_SensorTestPattern,
        NUM_TESTPATTERN
    };

    // None 0, then BayerRG 1, BayerGB 2, BayerGR 3, BayerBG 4, an order that differs from the GR,
    // RG, GB, BG order of the Bayer entries in PixelFormatEnums.
    enum PixelColorFilterEnums : int32_t
    {
        PixelColorFilter_None = 0,
        PixelColorFilter_BayerRG,
        PixelColorFilter_BayerGB,
        PixelColorFilter_BayerGR,
        PixelColorFilter_BayerBG,
        NUM_PIXELCOLORFILTER
    };

    // Four entries, 0 to 3; the value is a position, so Bit12 is 2, not 12.
    enum AdcBitDepthEnums : int32_t
    {
        AdcBitDepth_Bit8 = 0,
        AdcBitDepth_Bit10,
        AdcBitDepth_Bit12,
        AdcBitDepth_Bit14,
        NUM_ADCBITDEPTH
    };

    // Discard is the only entry, at 0.
    enum DecimationHorizontalModeEnums : int32_t
    {
        DecimationHorizontalMode_Discard = 0,
        NUM_DECIMATIONHORIZONTALMODE
    };

    // Sum 0 and Average 1, matching BinningHorizontalModeEnums.
    enum BinningVerticalModeEnums : int32_t
    {
        BinningVerticalMode_Sum = 0,
        BinningVerticalMode_Average,
        NUM_BINNINGVERTICALMODE
    };

    // Sixteen sizes numbered 0 to 15; the value is a position, so Bpp16 is 7 and Bpp96 is 15.
    enum PixelSizeEnums : int32_t
    {
        PixelSize_Bpp1 = 0,
        PixelSize_Bpp2,
        PixelSize_Bpp4,
        PixelSize_Bpp8,
        PixelSize_Bpp10,
        PixelSize_Bpp12,
        PixelSize_Bpp14,
        PixelSize_Bpp16,
        PixelSize_Bpp20,
        PixelSize_Bpp24,
        PixelSize_Bpp30,
        PixelSize_Bpp32,
        PixelSize_Bpp36,
        PixelSize_Bpp48,
        PixelSize_Bpp64,
        PixelSize_Bpp96,
        NUM_PIXELSIZE
    };

    // All 0 and Sensor 1.
    enum DecimationSelectorEnums : int32_t
    {
        DecimationSelector_All = 0,
        DecimationSelector_Sensor,
        NUM_DECIMATIONSELECTOR
    };

    // Off 0 and Lossless 1; ImageCompressionJPEGFormatOptionEnums puts Lossless at 0 instead.
    enum ImageCompressionModeEnums : int32_t
    {
        ImageCompressionMode_Off = 0,
        ImageCompressionMode_Lossless,
        NUM_IMAGECOMPRESSIONMODE
    };

    // Sum 0 and Average 1, matching BinningVerticalModeEnums.
    enum BinningHorizontalModeEnums : int32_t
    {
        BinningHorizontalMode_Sum = 0,
        BinningHorizontalMode_Average,
        NUM_BINNINGHORIZONTALMODE
    };

    // 251 formats numbered 0 to 250, then UNKNOWN_PIXELFORMAT at 251, so NUM_PIXELFORMAT is 252
    // and a loop up to NUM_PIXELFORMAT also visits the unknown marker as its last step.
    enum PixelFormatEnums : int32_t
    {
        PixelFormat_Mono8 = 0,
        PixelFormat_Mono16,
        PixelFormat_RGB8Packed,
        PixelFormat_BayerGR8,
        PixelFormat_BayerRG8,
        PixelFormat_BayerGB8,
        PixelFormat_BayerBG8,
        PixelFormat_BayerGR16,
        PixelFormat_BayerRG16,
        PixelFormat_BayerGB16,
        PixelFormat_BayerBG16,
        // Mono12Packed is 11, while Mono12p at 19 and Mono12 at 44 are separate entries with their
        // own numbers.
        PixelFormat_Mono12Packed,
        PixelFormat_BayerGR12Packed,
        PixelFormat_BayerRG12Packed,
        PixelFormat_BayerGB12Packed,
        PixelFormat_BayerBG12Packed,
        PixelFormat_YUV411Packed,
        PixelFormat_YUV422Packed,
        PixelFormat_YUV444Packed,
        PixelFormat_Mono12p,
        PixelFormat_BayerGR12p,
        PixelFormat_BayerRG12p,
        PixelFormat_BayerGB12p,
        PixelFormat_BayerBG12p,
        PixelFormat_YCbCr8,
        PixelFormat_YCbCr422_8,
        PixelFormat_YCbCr411_8,
        // BGR8 is 27 and the later RGB8 is 63, while RGB8Packed is 2, so similar names give
        // unrelated values.
        PixelFormat_BGR8,
        PixelFormat_BGRa8,
        PixelFormat_Mono10Packed,
        PixelFormat_BayerGR10Packed,
        PixelFormat_BayerRG10Packed,
        PixelFormat_BayerGB10Packed,
        PixelFormat_BayerBG10Packed,
        PixelFormat_Mono10p,
        PixelFormat_BayerGR10p,
        PixelFormat_BayerRG10p,
        PixelFormat_BayerGB10p,
        PixelFormat_BayerBG10p,
        PixelFormat_Mono1p,
        PixelFormat_Mono2p,
        PixelFormat_Mono4p,
        PixelFormat_Mono8s,
        PixelFormat_Mono10,
        PixelFormat_Mono12,
        PixelFormat_Mono14,
        PixelFormat_Mono16s,
        PixelFormat_Mono32f,
        PixelFormat_BayerBG10,
        PixelFormat_BayerBG12,
        PixelFormat_BayerGB10,
        PixelFormat_BayerGB12,
        PixelFormat_BayerGR10,
        PixelFormat_BayerGR12,
        PixelFormat_BayerRG10,
        PixelFormat_BayerRG12,
        PixelFormat_RGBa8,
        PixelFormat_RGBa10,
        PixelFormat_RGBa10p,
        PixelFormat_RGBa12,
        PixelFormat_RGBa12p,
        PixelFormat_RGBa14,
        PixelFormat_RGBa16,
        PixelFormat_RGB8,
        PixelFormat_RGB8_Planar,
        PixelFormat_RGB10,
        PixelFormat_RGB10_Planar,
        PixelFormat_RGB10p,
        PixelFormat_RGB10p32,
        PixelFormat_RGB12,
        PixelFormat_RGB12_Planar,
        PixelFormat_RGB12p,
        PixelFormat_RGB14,
        PixelFormat_RGB16,
        PixelFormat_RGB16s,
        PixelFormat_RGB32f,
        PixelFormat_RGB16_Planar,
        PixelFormat_RGB565p,
        PixelFormat_BGRa10,
        PixelFormat_BGRa10p,
        PixelFormat_BGRa12,
        PixelFormat_BGRa12p,
        PixelFormat_BGRa14,
        PixelFormat_BGRa16,
        PixelFormat_RGBa32f,
        PixelFormat_BGR10,
        PixelFormat_BGR10p,
        PixelFormat_BGR12,
        PixelFormat_BGR12p,
        PixelFormat_BGR14,
        PixelFormat_BGR16,
        PixelFormat_BGR565p,
        PixelFormat_R8,
        PixelFormat_R10,
        PixelFormat_R12,
        PixelFormat_R16,
        PixelFormat_G8,
        PixelFormat_G10,
        PixelFormat_G12,
        PixelFormat_G16,
        PixelFormat_B8,
        PixelFormat_B10,
        PixelFormat_B12,
        PixelFormat_B16,
        PixelFormat_Coord3D_ABC8,
        PixelFormat_Coord3D_ABC8_Planar,
        PixelFormat_Coord3D_ABC10p,
        PixelFormat_Coord3D_ABC10p_Planar,
        PixelFormat_Coord3D_ABC12p,
        PixelFormat_Coord3D_ABC12p_Planar,
        PixelFormat_Coord3D_ABC16,
        PixelFormat_Coord3D_ABC16_Planar,
        PixelFormat_Coord3D_ABC32f,
        PixelFormat_Coord3D_ABC32f_Planar,
        PixelFormat_Coord3D_AC8,
        PixelFormat_Coord3D_AC8_Planar,
        PixelFormat_Coord3D_AC10p,
        PixelFormat_Coord3D_AC10p_Planar,
        PixelFormat_Coord3D_AC12p,
        PixelFormat_Coord3D_AC12p_Planar,
        PixelFormat_Coord3D_AC16,
        PixelFormat_Coord3D_AC16_Planar,
        PixelFormat_Coord3D_AC32f,
        PixelFormat_Coord3D_AC32f_Planar,
        PixelFormat_Coord3D_A8,
        PixelFormat_Coord3D_A10p,
        PixelFormat_Coord3D_A12p,
        PixelFormat_Coord3D_A16,
        PixelFormat_Coord3D_A32f,
        PixelFormat_Coord3D_B8,
        PixelFormat_Coord3D_B10p,
        PixelFormat_Coord3D_B12p,
        PixelFormat_Coord3D_B16,
        PixelFormat_Coord3D_B32f,
        PixelFormat_Coord3D_C8,
        PixelFormat_Coord3D_C10p,
        PixelFormat_Coord3D_C12p,
        PixelFormat_Coord3D_C16,
        PixelFormat_Coord3D_C32f,
        PixelFormat_Confidence1,
        PixelFormat_Confidence1p,
        PixelFormat_Confidence8,
        PixelFormat_Confidence16,
        PixelFormat_Confidence32f,
        PixelFormat_BiColorBGRG8,
        PixelFormat_BiColorBGRG10,
        PixelFormat_BiColorBGRG10p,
        PixelFormat_BiColorBGRG12,
        PixelFormat_BiColorBGRG12p,
        PixelFormat_BiColorRGBG8,
        PixelFormat_BiColorRGBG10,
        PixelFormat_BiColorRGBG10p,
        PixelFormat_BiColorRGBG12,
        PixelFormat_BiColorRGBG12p,
        PixelFormat_SCF1WBWG8,
        PixelFormat_SCF1WBWG10,
        PixelFormat_SCF1WBWG10p,
        PixelFormat_SCF1WBWG12,
        PixelFormat_SCF1WBWG12p,
        PixelFormat_SCF1WBWG14,
        PixelFormat_SCF1WBWG16,
        PixelFormat_SCF1WGWB8,
        PixelFormat_SCF1WGWB10,
        PixelFormat_SCF1WGWB10p,
        PixelFormat_SCF1WGWB12,
        PixelFormat_SCF1WGWB12p,
        PixelFormat_SCF1WGWB14,
        PixelFormat_SCF1WGWB16,
        PixelFormat_SCF1WGWR8,
        PixelFormat_SCF1WGWR10,
        PixelFormat_SCF1WGWR10p,
        PixelFormat_SCF1WGWR12,
        PixelFormat_SCF1WGWR12p,
        PixelFormat_SCF1WGWR14,
        PixelFormat_SCF1WGWR16,
        PixelFormat_SCF1WRWG8,
        PixelFormat_SCF1WRWG10,
        PixelFormat_SCF1WRWG10p,
        PixelFormat_SCF1WRWG12,
        PixelFormat_SCF1WRWG12p,
        PixelFormat_SCF1WRWG14,
        PixelFormat_SCF1WRWG16,
        PixelFormat_YCbCr8_CbYCr,
        PixelFormat_YCbCr10_CbYCr,
        PixelFormat_YCbCr10p_CbYCr,
        PixelFormat_YCbCr12_CbYCr,
        PixelFormat_YCbCr12p_CbYCr,
        PixelFormat_YCbCr411_8_CbYYCrYY,
        PixelFormat_YCbCr422_8_CbYCrY,
        PixelFormat_YCbCr422_10,
        PixelFormat_YCbCr422_10_CbYCrY,
        PixelFormat_YCbCr422_10p,
        PixelFormat_YCbCr422_10p_CbYCrY,
        PixelFormat_YCbCr422_12,
        PixelFormat_YCbCr422_12_CbYCrY,
        PixelFormat_YCbCr422_12p,
        PixelFormat_YCbCr422_12p_CbYCrY,
        PixelFormat_YCbCr601_8_CbYCr,
        PixelFormat_YCbCr601_10_CbYCr,
        PixelFormat_YCbCr601_10p_CbYCr,
        PixelFormat_YCbCr601_12_CbYCr,
        PixelFormat_YCbCr601_12p_CbYCr,
        PixelFormat_YCbCr601_411_8_CbYYCrYY,
        PixelFormat_YCbCr601_422_8,
        PixelFormat_YCbCr601_422_8_CbYCrY,
        PixelFormat_YCbCr601_422_10,
        PixelFormat_YCbCr601_422_10_CbYCrY,
        PixelFormat_YCbCr601_422_10p,
        PixelFormat_YCbCr601_422_10p_CbYCrY,
        PixelFormat_YCbCr601_422_12,
        PixelFormat_YCbCr601_422_12_CbYCrY,
        PixelFormat_YCbCr601_422_12p,
        PixelFormat_YCbCr601_422_12p_CbYCrY,
        PixelFormat_YCbCr709_8_CbYCr,
        PixelFormat_YCbCr709_10_CbYCr,
        PixelFormat_YCbCr709_10p_CbYCr,
        PixelFormat_YCbCr709_12_CbYCr,
        PixelFormat_YCbCr709_12p_CbYCr,
        PixelFormat_YCbCr709_411_8_CbYYCrYY,
        PixelFormat_YCbCr709_422_8,
        PixelFormat_YCbCr709_422_8_CbYCrY,
        PixelFormat_YCbCr709_422_10,
        PixelFormat_YCbCr709_422_10_CbYCrY,
        PixelFormat_YCbCr709_422_10p,
        PixelFormat_YCbCr709_422_10p_CbYCrY,
        PixelFormat_YCbCr709_422_12,
        PixelFormat_YCbCr709_422_12_CbYCrY,
        PixelFormat_YCbCr709_422_12p,
        PixelFormat_YCbCr709_422_12p_CbYCrY,
        PixelFormat_YUV8_UYV,
        PixelFormat_YUV411_8_UYYVYY,
        PixelFormat_YUV422_8,
        PixelFormat_YUV422_8_UYVY,
        PixelFormat_Polarized8,
        PixelFormat_Polarized10p,
        PixelFormat_Polarized12p,
        PixelFormat_Polarized16,
        PixelFormat_BayerRGPolarized8,
        PixelFormat_BayerRGPolarized10p,
        PixelFormat_BayerRGPolarized12p,
        PixelFormat_BayerRGPolarized16,
        PixelFormat_LLCMono8,
        PixelFormat_LLCBayerRG8,
        PixelFormat_JPEGMono8,
        PixelFormat_JPEGColor8,
        PixelFormat_Raw16,
        PixelFormat_Raw8,
        PixelFormat_R12_Jpeg,
        PixelFormat_GR12_Jpeg,
        PixelFormat_GB12_Jpeg,
        PixelFormat_B12_Jpeg,
        // Sits after every real format at 251, so a test of value < UNKNOWN_PIXELFORMAT accepts
        // exactly the listed formats.
        UNKNOWN_PIXELFORMAT,
        NUM_PIXELFORMAT
    };

    // Discard is the only entry, at 0.
    enum DecimationVerticalModeEnums : int32_t
    {
        DecimationVerticalMode_Discard = 0,
        NUM_DECIMATIONVERTICALMODE
    };

    // Input 0 and Output 1.
    enum LineModeEnums : int32_t
    {
        LineMode_Input = 0,
        LineMode_Output,
        NUM_LINEMODE
    };

    // Nineteen entries, 0 to 18, with Off at 0 and Line0 to Line3 at 1 to 4; numbers match
    // TriggerSourceEnums only up to UserOutput3 at 8, since 9 is Counter0Active here but
    // Counter0Start there.
    enum LineSourceEnums : int32_t
    {
        LineSource_Off = 0,
        LineSource_Line0,
        LineSource_Line1,
        LineSource_Line2,
        LineSource_Line3,
        LineSource_UserOutput0,
        LineSource_UserOutput1,
        LineSource_UserOutput2,
        LineSource_UserOutput3,
        LineSource_Counter0Active,
        LineSource_Counter1Active,
        // LogicBlock0 is 11 here against 13 in TriggerSourceEnums, because only two counter
        // entries sit before it in this list.
        LineSource_LogicBlock0,
        LineSource_LogicBlock1,
        LineSource_ExposureActive,
        LineSource_FrameTriggerWait,
        // ExposureActive 13, FrameTriggerWait 14, SerialPort0 15, PPSSignal 16, AllPixel 17 and
        // AnyPixel 18 close the list, giving NUM_LINESOURCE 19.
        LineSource_SerialPort0,
        LineSource_PPSSignal,
        LineSource_AllPixel,
        LineSource_AnyPixel,
        NUM_LINESOURCE
    };

    // Deglitch 0 and Debounce 1.
    enum LineInputFilterSelectorEnums : int32_t
    {
        LineInputFilterSelector_Deglitch = 0,
        LineInputFilterSelector_Debounce,
        NUM_LINEINPUTFILTERSELECTOR
    };

    // UserOutput0 to UserOutput3 are 0 to 3 here and 5 to 8 in TriggerSourceEnums and
    // LineSourceEnums, so an output index n there is n + 5; in TimerTriggerSourceEnums UserOutput0
    // is 17.
    enum UserOutputSelectorEnums : int32_t
    {
        UserOutputSelector_UserOutput0 = 0,
        UserOutputSelector_UserOutput1,
        UserOutputSelector_UserOutput2,
        UserOutputSelector_UserOutput3,
        NUM_USEROUTPUTSELECTOR
    };

    // Seven entries, NoConnect 0 to OpenDrain 6.
    enum LineFormatEnums : int32_t
    {
        LineFormat_NoConnect = 0,
        LineFormat_TriState,
        LineFormat_TTL,
        LineFormat_LVDS,
        LineFormat_RS422,
        LineFormat_OptoCoupled,
        LineFormat_OpenDrain,
        NUM_LINEFORMAT
    };

    // Line0 to Line3 equal their line index, 0 to 3; the source enums that list lines after an Off
    // or Zero entry put Line0 at 1, and TransferTriggerSourceEnums, with no Off, keeps Line0 at 0.
    enum LineSelectorEnums : int32_t
    {
        LineSelector_Line0 = 0,
        LineSelector_Line1,
        LineSelector_Line2,
        LineSelector_Line3,
        NUM_LINESELECTOR
    };

    // Line1 0, AnyPixels 1, AllPixels 2.
    enum ExposureActiveModeEnums : int32_t
    {
        ExposureActiveMode_Line1 = 0,
        ExposureActiveMode_AnyPixels,
        ExposureActiveMode_AllPixels,
        NUM_EXPOSUREACTIVEMODE
    };

    // Same LevelLow-first order as TriggerActivationEnums, so RisingEdge is 3.
    enum CounterTriggerActivationEnums : int32_t
    {
        CounterTriggerActivation_LevelLow = 0,
        CounterTriggerActivation_LevelHigh,
        CounterTriggerActivation_FallingEdge,
        CounterTriggerActivation_RisingEdge,
        CounterTriggerActivation_AnyEdge,
        NUM_COUNTERTRIGGERACTIVATION
    };

    // Counter0 0 and Counter1 1, so NUM_COUNTERSELECTOR is 2, while ChunkCounterSelectorEnums also
    // lists a Counter2 and counts 3.
    enum CounterSelectorEnums : int32_t
    {
        CounterSelector_Counter0 = 0,
        CounterSelector_Counter1,
        NUM_COUNTERSELECTOR
    };

    // Five states, CounterIdle 0 to CounterOverflow 4; TimerStatusEnums has the first four in the
    // same order but no overflow entry.
    enum CounterStatusEnums : int32_t
    {
        CounterStatus_CounterIdle = 0,
        CounterStatus_CounterTriggerWait,
        CounterStatus_CounterActive,
        CounterStatus_CounterCompleted,
        CounterStatus_CounterOverflow,
        NUM_COUNTERSTATUS
    };

    // Eighteen entries; 0 to 17 match LogicBlockLUTInputSourceEnums entry for entry except that 0
    // is Off here and Zero there, and CounterResetSourceEnums uses exactly this list.
    enum CounterTriggerSourceEnums : int32_t
    {
        CounterTriggerSource_Off = 0,
        CounterTriggerSource_Line0,
        CounterTriggerSource_Line1,
        CounterTriggerSource_Line2,
        CounterTriggerSource_Line3,
        CounterTriggerSource_UserOutput0,
        CounterTriggerSource_UserOutput1,
        CounterTriggerSource_UserOutput2,
        CounterTriggerSource_UserOutput3,
        CounterTriggerSource_Counter0Start,
        CounterTriggerSource_Counter1Start,
        CounterTriggerSource_Counter0End,
        CounterTriggerSource_Counter1End,
        CounterTriggerSource_LogicBlock0,
        CounterTriggerSource_LogicBlock1,
        CounterTriggerSource_ExposureStart,
        CounterTriggerSource_ExposureEnd,
        CounterTriggerSource_FrameTriggerWait,
        NUM_COUNTERTRIGGERSOURCE
    };

    // Identical order to CounterTriggerSourceEnums, so both map Line0 to 1 and FrameTriggerWait to
    // 17.
    enum CounterResetSourceEnums : int32_t
    {
        CounterResetSource_Off = 0,
        CounterResetSource_Line0,
        CounterResetSource_Line1,
        CounterResetSource_Line2,
        CounterResetSource_Line3,
        CounterResetSource_UserOutput0,
        CounterResetSource_UserOutput1,
        CounterResetSource_UserOutput2,
        CounterResetSource_UserOutput3,
        CounterResetSource_Counter0Start,
        CounterResetSource_Counter1Start,
        CounterResetSource_Counter0End,
        CounterResetSource_Counter1End,
        CounterResetSource_LogicBlock0,
        CounterResetSource_LogicBlock1,
        CounterResetSource_ExposureStart,
        CounterResetSource_ExposureEnd,
        CounterResetSource_FrameTriggerWait,
        NUM_COUNTERRESETSOURCE
    };

    // MHzTick at 1 shifts every later entry up by one against CounterTriggerSourceEnums: Line0 is
    // 2 here and 1 there, and FrameTriggerWait is 18, making NUM_COUNTEREVENTSOURCE 19.
    enum CounterEventSourceEnums : int32_t
    {
        CounterEventSource_Off = 0,
        CounterEventSource_MHzTick,
        CounterEventSource_Line0,
        CounterEventSource_Line1,
        CounterEventSource_Line2,
        CounterEventSource_Line3,
        CounterEventSource_UserOutput0,
        CounterEventSource_UserOutput1,
        CounterEventSource_UserOutput2,
        CounterEventSource_UserOutput3,
        CounterEventSource_Counter0Start,
        CounterEventSource_Counter1Start,
        CounterEventSource_Counter0End,
        CounterEventSource_Counter1End,
        CounterEventSource_LogicBlock0,
        CounterEventSource_LogicBlock1,
        CounterEventSource_ExposureStart,
        CounterEventSource_ExposureEnd,
        CounterEventSource_FrameTriggerWait,
        NUM_COUNTEREVENTSOURCE
    };

    // Same LevelLow-first order as TriggerActivationEnums.
    enum CounterEventActivationEnums : int32_t
    {
        CounterEventActivation_LevelLow = 0,
        CounterEventActivation_LevelHigh,
        CounterEventActivation_FallingEdge,
        CounterEventActivation_RisingEdge,
        CounterEventActivation_AnyEdge,
        NUM_COUNTEREVENTACTIVATION
    };

    // Same LevelLow-first order as TriggerActivationEnums.
    enum CounterResetActivationEnums : int32_t
    {
        CounterResetActivation_LevelLow = 0,
        CounterResetActivation_LevelHigh,
        CounterResetActivation_FallingEdge,
        CounterResetActivation_RisingEdge,
        CounterResetActivation_AnyEdge,
        NUM_COUNTERRESETACTIVATION
    };

    // Transmitter 0, Receiver 1, Transceiver 2, Peripheral 3.
    enum DeviceTypeEnums : int32_t
    {
        DeviceType_Transmitter = 0,
        DeviceType_Receiver,
        DeviceType_Transceiver,
        DeviceType_Peripheral,
        NUM_DEVICETYPE
    };

    // Active 0 and Inactive 1, so zero means active here.
    enum DeviceConnectionStatusEnums : int32_t
    {
        DeviceConnectionStatus_Active = 0,
        DeviceConnectionStatus_Inactive,
        NUM_DEVICECONNECTIONSTATUS
    };

    // On is 0 and Off is 1, the reverse of TriggerModeEnums, so the value cannot be read as a
    // bool.
    enum DeviceLinkThroughputLimitModeEnums : int32_t
    {
        DeviceLinkThroughputLimitMode_On = 0,
        DeviceLinkThroughputLimitMode_Off,
        NUM_DEVICELINKTHROUGHPUTLIMITMODE
    };

    // On is 0 and Off is 1, as in DeviceLinkThroughputLimitModeEnums.
    enum DeviceLinkHeartbeatModeEnums : int32_t
    {
        DeviceLinkHeartbeatMode_On = 0,
        DeviceLinkHeartbeatMode_Off,
        NUM_DEVICELINKHEARTBEATMODE
    };

    // Transmitter 0 and Receiver 1, the same two numbers those names have in DeviceTypeEnums.
    enum DeviceStreamChannelTypeEnums : int32_t
    {
        DeviceStreamChannelType_Transmitter = 0,
        DeviceStreamChannelType_Receiver,
        NUM_DEVICESTREAMCHANNELTYPE
    };

    // Big is 0 and Little is 1, the opposite of DeviceRegistersEndiannessEnums.
    enum DeviceStreamChannelEndiannessEnums : int32_t
    {
        DeviceStreamChannelEndianness_Big = 0,
        DeviceStreamChannelEndianness_Little,
        NUM_DEVICESTREAMCHANNELENDIANNESS
    };

    // Sensor 0, SensorDigitization 1, CameraLink 2.
    enum DeviceClockSelectorEnums : int32_t
    {
        DeviceClockSelector_Sensor = 0,
        DeviceClockSelector_SensorDigitization,
        DeviceClockSelector_CameraLink,
        NUM_DEVICECLOCKSELECTOR
    };

    // CameraLink is the only entry, at 0.
    enum DeviceSerialPortSelectorEnums : int32_t
    {
        DeviceSerialPortSelector_CameraLink = 0,
        NUM_DEVICESERIALPORTSELECTOR
    };

    // Eight rates, Baud9600 0 to Baud921600 7; see SerialPortBaudRateEnums for why the two lists
    // do not differ by a fixed offset.
    enum DeviceSerialPortBaudRateEnums : int32_t
    {
        DeviceSerialPortBaudRate_Baud9600 = 0,
        DeviceSerialPortBaudRate_Baud19200,
        DeviceSerialPortBaudRate_Baud38400,
        DeviceSerialPortBaudRate_Baud57600,
        DeviceSerialPortBaudRate_Baud115200,
        DeviceSerialPortBaudRate_Baud230400,
        DeviceSerialPortBaudRate_Baud460800,
        DeviceSerialPortBaudRate_Baud921600,
        NUM_DEVICESERIALPORTBAUDRATE
    };

    // One to Four take 0 to 3, then Eight is 4 and Ten is 5, so the value is neither the tap count
    // nor the count minus one past Four.
    enum SensorTapsEnums : int32_t
    {
        SensorTaps_One = 0,
        SensorTaps_Two,
        SensorTaps_Three,
        SensorTaps_Four,
        SensorTaps_Eight,
        SensorTaps_Ten,
        NUM_SENSORTAPS
    };

    // Same order and numbers as SensorTapsEnums.
    enum SensorDigitizationTapsEnums : int32_t
    {
        SensorDigitizationTaps_One = 0,
        SensorDigitizationTaps_Two,
        SensorDigitizationTaps_Three,
        SensorDigitizationTaps_Four,
        SensorDigitizationTaps_Eight,
        SensorDigitizationTaps_Ten,
        NUM_SENSORDIGITIZATIONTAPS
    };

    // Region0 to Region2 are 0 to 2 and All is 3; ChunkRegionIDEnums lacks All and counts 3
    // instead of 4.
    enum RegionSelectorEnums : int32_t
    {
        RegionSelector_Region0 = 0,
        RegionSelector_Region1,
        RegionSelector_Region2,
        RegionSelector_All,
        NUM_REGIONSELECTOR
    };

    // Off 0 and On 1.
    enum RegionModeEnums : int32_t
    {
        RegionMode_Off = 0,
        RegionMode_On,
        NUM_REGIONMODE
    };

    // Stream0 to Stream2 equal their index, 0 to 2.
    enum RegionDestinationEnums : int32_t
    {
        RegionDestination_Stream0 = 0,
        RegionDestination_Stream1,
        RegionDestination_Stream2,
        NUM_REGIONDESTINATION
    };

    // Eight components, Intensity 0 to Scatter 7, in the same order as ChunkImageComponentEnums.
    enum ImageComponentSelectorEnums : int32_t
    {
        ImageComponentSelector_Intensity = 0,
        ImageComponentSelector_Color,
        ImageComponentSelector_Infrared,
        ImageComponentSelector_Ultraviolet,
        ImageComponentSelector_Range,
        ImageComponentSelector_Disparity,
        ImageComponentSelector_Confidence,
        ImageComponentSelector_Scatter,
        NUM_IMAGECOMPONENTSELECTOR
    };

    // 231 entries numbered 0 to 230 with their own order and no unknown marker, so Mono8 is 3 here
    // but 0 in PixelFormatEnums, and a value from one type cannot index tables built for the
    // other.
    enum PixelFormatInfoSelectorEnums : int32_t
    {
        PixelFormatInfoSelector_Mono1p = 0,
        PixelFormatInfoSelector_Mono2p,
        PixelFormatInfoSelector_Mono4p,
        PixelFormatInfoSelector_Mono8,
        PixelFormatInfoSelector_Mono8s,
        PixelFormatInfoSelector_Mono10,
        PixelFormatInfoSelector_Mono10p,
        PixelFormatInfoSelector_Mono12,
        PixelFormatInfoSelector_Mono12p,
        PixelFormatInfoSelector_Mono14,
        PixelFormatInfoSelector_Mono16,
        PixelFormatInfoSelector_Mono16s,
        PixelFormatInfoSelector_Mono32f,
        PixelFormatInfoSelector_BayerBG8,
        PixelFormatInfoSelector_BayerBG10,
        PixelFormatInfoSelector_BayerBG10p,
        PixelFormatInfoSelector_BayerBG12,
        PixelFormatInfoSelector_BayerBG12p,
        PixelFormatInfoSelector_BayerBG16,
        PixelFormatInfoSelector_BayerGB8,
        PixelFormatInfoSelector_BayerGB10,
        PixelFormatInfoSelector_BayerGB10p,
        PixelFormatInfoSelector_BayerGB12,
        PixelFormatInfoSelector_BayerGB12p,
        PixelFormatInfoSelector_BayerGB16,
        PixelFormatInfoSelector_BayerGR8,
        PixelFormatInfoSelector_BayerGR10,
        PixelFormatInfoSelector_BayerGR10p,
        PixelFormatInfoSelector_BayerGR12,
        PixelFormatInfoSelector_BayerGR12p,
        PixelFormatInfoSelector_BayerGR16,
        PixelFormatInfoSelector_BayerRG8,
        PixelFormatInfoSelector_BayerRG10,
        PixelFormatInfoSelector_BayerRG10p,
        PixelFormatInfoSelector_BayerRG12,
        PixelFormatInfoSelector_BayerRG12p,
        PixelFormatInfoSelector_BayerRG16,
        PixelFormatInfoSelector_RGBa8,
        PixelFormatInfoSelector_RGBa10,
        PixelFormatInfoSelector_RGBa10p,
        PixelFormatInfoSelector_RGBa12,
        PixelFormatInfoSelector_RGBa12p,
        PixelFormatInfoSelector_RGBa14,
        PixelFormatInfoSelector_RGBa16,
        PixelFormatInfoSelector_RGB8,
        PixelFormatInfoSelector_RGB8_Planar,
        PixelFormatInfoSelector_RGB10,
        PixelFormatInfoSelector_RGB10_Planar,
        PixelFormatInfoSelector_RGB10p,
        PixelFormatInfoSelector_RGB10p32,
        PixelFormatInfoSelector_RGB12,
        PixelFormatInfoSelector_RGB12_Planar,
        PixelFormatInfoSelector_RGB12p,
        PixelFormatInfoSelector_RGB14,
        PixelFormatInfoSelector_RGB16,
        PixelFormatInfoSelector_RGB16s,
        PixelFormatInfoSelector_RGB32f,
        PixelFormatInfoSelector_RGB16_Planar,
        PixelFormatInfoSelector_RGB565p,
        PixelFormatInfoSelector_BGRa8,
        PixelFormatInfoSelector_BGRa10,
        PixelFormatInfoSelector_BGRa10p,
        PixelFormatInfoSelector_BGRa12,
        PixelFormatInfoSelector_BGRa12p,
        PixelFormatInfoSelector_BGRa14,
        PixelFormatInfoSelector_BGRa16,
        PixelFormatInfoSelector_RGBa32f,
        PixelFormatInfoSelector_BGR8,
        PixelFormatInfoSelector_BGR10,
        PixelFormatInfoSelector_BGR10p,
        PixelFormatInfoSelector_BGR12,
        PixelFormatInfoSelector_BGR12p,
        PixelFormatInfoSelector_BGR14,
        PixelFormatInfoSelector_BGR16,
        PixelFormatInfoSelector_BGR565p,
        PixelFormatInfoSelector_R8,
        PixelFormatInfoSelector_R10,
        PixelFormatInfoSelector_R12,
        PixelFormatInfoSelector_R16,
        PixelFormatInfoSelector_G8,
        PixelFormatInfoSelector_G10,
        PixelFormatInfoSelector_G12,
        PixelFormatInfoSelector_G16,
        PixelFormatInfoSelector_B8,
        PixelFormatInfoSelector_B10,
        PixelFormatInfoSelector_B12,
        PixelFormatInfoSelector_B16,
        PixelFormatInfoSelector_Coord3D_ABC8,
        PixelFormatInfoSelector_Coord3D_ABC8_Planar,
        PixelFormatInfoSelector_Coord3D_ABC10p,
        PixelFormatInfoSelector_Coord3D_ABC10p_Planar,
        PixelFormatInfoSelector_Coord3D_ABC12p,
        PixelFormatInfoSelector_Coord3D_ABC12p_Planar,
        PixelFormatInfoSelector_Coord3D_ABC16,
        PixelFormatInfoSelector_Coord3D_ABC16_Planar,
        PixelFormatInfoSelector_Coord3D_ABC32f,
        PixelFormatInfoSelector_Coord3D_ABC32f_Planar,
        PixelFormatInfoSelector_Coord3D_AC8,
        PixelFormatInfoSelector_Coord3D_AC8_Planar,
        PixelFormatInfoSelector_Coord3D_AC10p,
        PixelFormatInfoSelector_Coord3D_AC10p_Planar,
        PixelFormatInfoSelector_Coord3D_AC12p,
        PixelFormatInfoSelector_Coord3D_AC12p_Planar,
        PixelFormatInfoSelector_Coord3D_AC16,
        PixelFormatInfoSelector_Coord3D_AC16_Planar,
        PixelFormatInfoSelector_Coord3D_AC32f,
        PixelFormatInfoSelector_Coord3D_AC32f_Planar,
        PixelFormatInfoSelector_Coord3D_A8,
        PixelFormatInfoSelector_Coord3D_A10p,
        PixelFormatInfoSelector_Coord3D_A12p,
        PixelFormatInfoSelector_Coord3D_A16,
        PixelFormatInfoSelector_Coord3D_A32f,
        PixelFormatInfoSelector_Coord3D_B8,
        PixelFormatInfoSelector_Coord3D_B10p,
        PixelFormatInfoSelector_Coord3D_B12p,
        PixelFormatInfoSelector_Coord3D_B16,
        PixelFormatInfoSelector_Coord3D_B32f,
        PixelFormatInfoSelector_Coord3D_C8,
        PixelFormatInfoSelector_Coord3D_C10p,
        PixelFormatInfoSelector_Coord3D_C12p,
        PixelFormatInfoSelector_Coord3D_C16,
        PixelFormatInfoSelector_Coord3D_C32f,
        PixelFormatInfoSelector_Confidence1,
        PixelFormatInfoSelector_Confidence1p,
        PixelFormatInfoSelector_Confidence8,
        PixelFormatInfoSelector_Confidence16,
        PixelFormatInfoSelector_Confidence32f,
        PixelFormatInfoSelector_BiColorBGRG8,
        PixelFormatInfoSelector_BiColorBGRG10,
        PixelFormatInfoSelector_BiColorBGRG10p,
        PixelFormatInfoSelector_BiColorBGRG12,
        PixelFormatInfoSelector_BiColorBGRG12p,
        PixelFormatInfoSelector_BiColorRGBG8,
        PixelFormatInfoSelector_BiColorRGBG10,
        PixelFormatInfoSelector_BiColorRGBG10p,
        PixelFormatInfoSelector_BiColorRGBG12,
        PixelFormatInfoSelector_BiColorRGBG12p,
        PixelFormatInfoSelector_SCF1WBWG8,
        PixelFormatInfoSelector_SCF1WBWG10,
        PixelFormatInfoSelector_SCF1WBWG10p,
        PixelFormatInfoSelector_SCF1WBWG12,
        PixelFormatInfoSelector_SCF1WBWG12p,
        PixelFormatInfoSelector_SCF1WBWG14,
        PixelFormatInfoSelector_SCF1WBWG16,
        PixelFormatInfoSelector_SCF1WGWB8,
        PixelFormatInfoSelector_SCF1WGWB10,
        PixelFormatInfoSelector_SCF1WGWB10p,
        PixelFormatInfoSelector_SCF1WGWB12,
        PixelFormatInfoSelector_SCF1WGWB12p,
        PixelFormatInfoSelector_SCF1WGWB14,
        PixelFormatInfoSelector_SCF1WGWB16,
        PixelFormatInfoSelector_SCF1WGWR8,
        PixelFormatInfoSelector_SCF1WGWR10,
        PixelFormatInfoSelector_SCF1WGWR10p,
        PixelFormatInfoSelector_SCF1WGWR12,
        PixelFormatInfoSelector_SCF1WGWR12p,
        PixelFormatInfoSelector_SCF1WGWR14,
        PixelFormatInfoSelector_SCF1WGWR16,
        PixelFormatInfoSelector_SCF1WRWG8,
        PixelFormatInfoSelector_SCF1WRWG10,
        PixelFormatInfoSelector_SCF1WRWG10p,
        PixelFormatInfoSelector_SCF1WRWG12,
        PixelFormatInfoSelector_SCF1WRWG12p,
        PixelFormatInfoSelector_SCF1WRWG14,
        PixelFormatInfoSelector_SCF1WRWG16,
        PixelFormatInfoSelector_YCbCr8,
        PixelFormatInfoSelector_YCbCr8_CbYCr,
        PixelFormatInfoSelector_YCbCr10_CbYCr,
        PixelFormatInfoSelector_YCbCr10p_CbYCr,
        PixelFormatInfoSelector_YCbCr12_CbYCr,
        PixelFormatInfoSelector_YCbCr12p_CbYCr,
        PixelFormatInfoSelector_YCbCr411_8,
        PixelFormatInfoSelector_YCbCr411_8_CbYYCrYY,
        PixelFormatInfoSelector_YCbCr422_8,
        PixelFormatInfoSelector_YCbCr422_8_CbYCrY,
        PixelFormatInfoSelector_YCbCr422_10,
        PixelFormatInfoSelector_YCbCr422_10_CbYCrY,
        PixelFormatInfoSelector_YCbCr422_10p,
        PixelFormatInfoSelector_YCbCr422_10p_CbYCrY,
        PixelFormatInfoSelector_YCbCr422_12,
        PixelFormatInfoSelector_YCbCr422_12_CbYCrY,
        PixelFormatInfoSelector_YCbCr422_12p,
        PixelFormatInfoSelector_YCbCr422_12p_CbYCrY,
        PixelFormatInfoSelector_YCbCr601_8_CbYCr,
        PixelFormatInfoSelector_YCbCr601_10_CbYCr,
        PixelFormatInfoSelector_YCbCr601_10p_CbYCr,
        PixelFormatInfoSelector_YCbCr601_12_CbYCr,
        PixelFormatInfoSelector_YCbCr601_12p_CbYCr,
        PixelFormatInfoSelector_YCbCr601_411_8_CbYYCrYY,
        PixelFormatInfoSelector_YCbCr601_422_8,
        PixelFormatInfoSelector_YCbCr601_422_8_CbYCrY,
        PixelFormatInfoSelector_YCbCr601_422_10,
        PixelFormatInfoSelector_YCbCr601_422_10_CbYCrY,
        PixelFormatInfoSelector_YCbCr601_422_10p,
        PixelFormatInfoSelector_YCbCr601_422_10p_CbYCrY,
        PixelFormatInfoSelector_YCbCr601_422_12,
        PixelFormatInfoSelector_YCbCr601_422_12_CbYCrY,
        PixelFormatInfoSelector_YCbCr601_422_12p,
        PixelFormatInfoSelector_YCbCr601_422_12p_CbYCrY,
        PixelFormatInfoSelector_YCbCr709_8_CbYCr,
        PixelFormatInfoSelector_YCbCr709_10_CbYCr,
        PixelFormatInfoSelector_YCbCr709_10p_CbYCr,
        PixelFormatInfoSelector_YCbCr709_12_CbYCr,
        PixelFormatInfoSelector_YCbCr709_12p_CbYCr,
        PixelFormatInfoSelector_YCbCr709_411_8_CbYYCrYY,
        PixelFormatInfoSelector_YCbCr709_422_8,
        PixelFormatInfoSelector_YCbCr709_422_8_CbYCrY,
        PixelFormatInfoSelector_YCbCr709_422_10,
        PixelFormatInfoSelector_YCbCr709_422_10_CbYCrY,
        PixelFormatInfoSelector_YCbCr709_422_10p,
        PixelFormatInfoSelector_YCbCr709_422_10p_CbYCrY,
        PixelFormatInfoSelector_YCbCr709_422_12,
        PixelFormatInfoSelector_YCbCr709_422_12_CbYCrY,
        PixelFormatInfoSelector_YCbCr709_422_12p,
        PixelFormatInfoSelector_YCbCr709_422_12p_CbYCrY,
        PixelFormatInfoSelector_YUV8_UYV,
        PixelFormatInfoSelector_YUV411_8_UYYVYY,
        PixelFormatInfoSelector_YUV422_8,
        PixelFormatInfoSelector_YUV422_8_UYVY,
        PixelFormatInfoSelector_Polarized8,
        PixelFormatInfoSelector_Polarized10p,
        PixelFormatInfoSelector_Polarized12p,
        PixelFormatInfoSelector_Polarized16,
        PixelFormatInfoSelector_BayerRGPolarized8,
        PixelFormatInfoSelector_BayerRGPolarized10p,
        PixelFormatInfoSelector_BayerRGPolarized12p,
        PixelFormatInfoSelector_BayerRGPolarized16,
        PixelFormatInfoSelector_LLCMono8,
        PixelFormatInfoSelector_LLCBayerRG8,
        PixelFormatInfoSelector_JPEGMono8,
        PixelFormatInfoSelector_JPEGColor8,
        // Counts 231 entries, against NUM_PIXELFORMAT at 252, since formats such as Raw8 and Raw16
        // appear only in PixelFormatEnums.
        NUM_PIXELFORMATINFOSELECTOR
    };

    // Off 0, LineDuplication 1, Weave 2.
    enum DeinterlacingEnums : int32_t
    {
        Deinterlacing_Off = 0,
        Deinterlacing_LineDuplication,
        Deinterlacing_Weave,
        NUM_DEINTERLACING
    };

    // FixBitrate 0 and FixQuality 1.
    enum ImageCompressionRateOptionEnums : int32_t
    {
        ImageCompressionRateOption_FixBitrate = 0,
        ImageCompressionRateOption_FixQuality,
        NUM_IMAGECOMPRESSIONRATEOPTION
    };

    // Lossless 0, BaselineStandard 1, BaselineOptimized 2, Progressive 3.
    enum ImageCompressionJPEGFormatOptionEnums : int32_t
    {
        ImageCompressionJPEGFormatOption_Lossless = 0,
        ImageCompressionJPEGFormatOption_BaselineStandard,
        ImageCompressionJPEGFormatOption_BaselineOptimized,
        ImageCompressionJPEGFormatOption_Progressive,
        NUM_IMAGECOMPRESSIONJPEGFORMATOPTION
    };

    // Six entries, AcquisitionTriggerWait 0 to ExposureActive 5.
    enum AcquisitionStatusSelectorEnums : int32_t
    {
        AcquisitionStatusSelector_AcquisitionTriggerWait = 0,
        AcquisitionStatusSelector_AcquisitionActive,
        AcquisitionStatusSelector_AcquisitionTransfer,
        AcquisitionStatusSelector_FrameTriggerWait,
        AcquisitionStatusSelector_FrameActive,
        AcquisitionStatusSelector_ExposureActive,
        NUM_ACQUISITIONSTATUSSELECTOR
    };

    // Common 0 and Individual 1.
    enum ExposureTimeModeEnums : int32_t
    {
        ExposureTimeMode_Common = 0,
        ExposureTimeMode_Individual,
        NUM_EXPOSURETIMEMODE
    };

    // Eleven entries, Common 0 to Stage2 10, in the same order as ChunkExposureTimeSelectorEnums.
    enum ExposureTimeSelectorEnums : int32_t
    {
        ExposureTimeSelector_Common = 0,
        ExposureTimeSelector_Red,
        ExposureTimeSelector_Green,
        ExposureTimeSelector_Blue,
        ExposureTimeSelector_Cyan,
        ExposureTimeSelector_Magenta,
        ExposureTimeSelector_Yellow,
        ExposureTimeSelector_Infrared,
        ExposureTimeSelector_Ultraviolet,
        ExposureTimeSelector_Stage1,
        ExposureTimeSelector_Stage2,
        NUM_EXPOSURETIMESELECTOR
    };

    // Same Off, Once, Continuous numbering as ExposureAutoEnums.
    enum GainAutoBalanceEnums : int32_t
    {
        GainAutoBalance_Off = 0,
        GainAutoBalance_Once,
        GainAutoBalance_Continuous,
        NUM_GAINAUTOBALANCE
    };

    // Same Off, Once, Continuous numbering as ExposureAutoEnums.
    enum BlackLevelAutoEnums : int32_t
    {
        BlackLevelAuto_Off = 0,
        BlackLevelAuto_Once,
        BlackLevelAuto_Continuous,
        NUM_BLACKLEVELAUTO
    };

    // Same Off, Once, Continuous numbering as ExposureAutoEnums.
    enum BlackLevelAutoBalanceEnums : int32_t
    {
        BlackLevelAutoBalance_Off = 0,
        BlackLevelAutoBalance_Once,
        BlackLevelAutoBalance_Continuous,
        NUM_BLACKLEVELAUTOBALANCE
    };

    // Nine entries, All 0 through Tap2 8; Red, Green and Blue are 1 to 3, matching
    // ChunkGainSelectorEnums.
    enum WhiteClipSelectorEnums : int32_t
    {
        WhiteClipSelector_All = 0,
        WhiteClipSelector_Red,
        WhiteClipSelector_Green,
        WhiteClipSelector_Blue,
        WhiteClipSelector_Y,
        WhiteClipSelector_U,
        WhiteClipSelector_V,
        WhiteClipSelector_Tap1,
        WhiteClipSelector_Tap2,
        NUM_WHITECLIPSELECTOR
    };

    // Timer0 to Timer2 equal their index, 0 to 2.
    enum TimerSelectorEnums : int32_t
    {
        TimerSelector_Timer0 = 0,
        TimerSelector_Timer1,
        TimerSelector_Timer2,
        NUM_TIMERSELECTOR
    };

    // TimerIdle 0, TimerTriggerWait 1, TimerActive 2, TimerCompleted 3.
    enum TimerStatusEnums : int32_t
    {
        TimerStatus_TimerIdle = 0,
        TimerStatus_TimerTriggerWait,
        TimerStatus_TimerActive,
        TimerStatus_TimerCompleted,
        NUM_TIMERSTATUS
    };

    // Forty-four entries, 0 to 43. Off is 0 and thirteen acquisition, frame, line and exposure
    // events take 1 to 13; then each group of three runs in index order, so Line0 is 14,
    // UserOutput0 17, Counter0Start 20, Counter0End 23, Timer0Start 26, Timer0End 29, Encoder0 32,
    // SoftwareSignal0 35, Action0 38 and LinkTrigger0 41.
    enum TimerTriggerSourceEnums : int32_t
    {
        TimerTriggerSource_Off = 0,
        TimerTriggerSource_AcquisitionTrigger,
        TimerTriggerSource_AcquisitionStart,
        TimerTriggerSource_AcquisitionEnd,
        TimerTriggerSource_FrameTrigger,
        TimerTriggerSource_FrameStart,
        TimerTriggerSource_FrameEnd,
        TimerTriggerSource_FrameBurstStart,
        TimerTriggerSource_FrameBurstEnd,
        TimerTriggerSource_LineTrigger,
        TimerTriggerSource_LineStart,
        TimerTriggerSource_LineEnd,
        TimerTriggerSource_ExposureStart,
        TimerTriggerSource_ExposureEnd,
        TimerTriggerSource_Line0,
        TimerTriggerSource_Line1,
        TimerTriggerSource_Line2,
        TimerTriggerSource_UserOutput0,
        TimerTriggerSource_UserOutput1,
        TimerTriggerSource_UserOutput2,
        TimerTriggerSource_Counter0Start,
        TimerTriggerSource_Counter1Start,
        TimerTriggerSource_Counter2Start,
        TimerTriggerSource_Counter0End,
        TimerTriggerSource_Counter1End,
        TimerTriggerSource_Counter2End,
        // Within a group the index adds directly, so TimerNStart is 26 + N and TimerNEnd is 29 +
        // N; Timer2End is 31.
        TimerTriggerSource_Timer0Start,
        TimerTriggerSource_Timer1Start,
        TimerTriggerSource_Timer2Start,
        TimerTriggerSource_Timer0End,
        TimerTriggerSource_Timer1End,
        TimerTriggerSource_Timer2End,
        TimerTriggerSource_Encoder0,
        TimerTriggerSource_Encoder1,
        TimerTriggerSource_Encoder2,
        TimerTriggerSource_SoftwareSignal0,
        TimerTriggerSource_SoftwareSignal1,
        TimerTriggerSource_SoftwareSignal2,
        TimerTriggerSource_Action0,
        TimerTriggerSource_Action1,
        TimerTriggerSource_Action2,
        TimerTriggerSource_LinkTrigger0,
        TimerTriggerSource_LinkTrigger1,
        TimerTriggerSource_LinkTrigger2,
        NUM_TIMERTRIGGERSOURCE
    };

    // RisingEdge-first order, the same as SequencerTriggerActivationEnums, so RisingEdge is 0 and
    // LevelLow 4.
    enum TimerTriggerActivationEnums : int32_t
    {
        TimerTriggerActivation_RisingEdge = 0,
        TimerTriggerActivation_FallingEdge,
        TimerTriggerActivation_AnyEdge,
        TimerTriggerActivation_LevelHigh,
        TimerTriggerActivation_LevelLow,
        NUM_TIMERTRIGGERACTIVATION
    };

    // Encoder0 to Encoder2 equal their index, 0 to 2.
    enum EncoderSelectorEnums : int32_t
    {
        EncoderSelector_Encoder0 = 0,
        EncoderSelector_Encoder1,
        EncoderSelector_Encoder2,
        NUM_ENCODERSELECTOR
    };

    // Off 0, then Line0 to Line2 at 1 to 3; EncoderSourceBEnums uses the same numbers.
    enum EncoderSourceAEnums : int32_t
    {
        EncoderSourceA_Off = 0,
        EncoderSourceA_Line0,
        EncoderSourceA_Line1,
        EncoderSourceA_Line2,
        NUM_ENCODERSOURCEA
    };

    // Same numbers as EncoderSourceAEnums.
    enum EncoderSourceBEnums : int32_t
    {
        EncoderSourceB_Off = 0,
        EncoderSourceB_Line0,
        EncoderSourceB_Line1,
        EncoderSourceB_Line2,
        NUM_ENCODERSOURCEB
    };

    // FourPhase 0 and HighResolution 1.
    enum EncoderModeEnums : int32_t
    {
        EncoderMode_FourPhase = 0,
        EncoderMode_HighResolution,
        NUM_ENCODERMODE
    };

    // Six entries, Off 0 through Motion 5.
    enum EncoderOutputModeEnums : int32_t
    {
        EncoderOutputMode_Off = 0,
        EncoderOutputMode_PositionUp,
        EncoderOutputMode_PositionDown,
        EncoderOutputMode_DirectionUp,
        EncoderOutputMode_DirectionDown,
        EncoderOutputMode_Motion,
        NUM_ENCODEROUTPUTMODE
    };

    // EncoderUp 0, EncoderDown 1, EncoderIdle 2, EncoderStatic 3, as in ChunkEncoderStatusEnums.
    enum EncoderStatusEnums : int32_t
    {
        EncoderStatus_EncoderUp = 0,
        EncoderStatus_EncoderDown,
        EncoderStatus_EncoderIdle,
        EncoderStatus_EncoderStatic,
        NUM_ENCODERSTATUS
    };

    // Thirty-six entries in an order unlike TimerTriggerSourceEnums: Line0 is 9 here against 14
    // there, Counter0Start 12 against 20, and UserOutput0 comes after the timers at 24 against 17.
    enum EncoderResetSourceEnums : int32_t
    {
        EncoderResetSource_Off = 0,
        EncoderResetSource_AcquisitionTrigger,
        EncoderResetSource_AcquisitionStart,
        EncoderResetSource_AcquisitionEnd,
        EncoderResetSource_FrameTrigger,
        EncoderResetSource_FrameStart,
        EncoderResetSource_FrameEnd,
        EncoderResetSource_ExposureStart,
        EncoderResetSource_ExposureEnd,
        EncoderResetSource_Line0,
        EncoderResetSource_Line1,
        EncoderResetSource_Line2,
        EncoderResetSource_Counter0Start,
        EncoderResetSource_Counter1Start,
        EncoderResetSource_Counter2Start,
        EncoderResetSource_Counter0End,
        EncoderResetSource_Counter1End,
        EncoderResetSource_Counter2End,
        // Timer0Start to Timer2Start are 18 to 20 and Timer0End to Timer2End 21 to 23;
        // SoftwareSignal0 follows at 27, Action0 at 30 and LinkTrigger0 at 33, so
        // NUM_ENCODERRESETSOURCE is 36.
        EncoderResetSource_Timer0Start,
        EncoderResetSource_Timer1Start,
        EncoderResetSource_Timer2Start,
        EncoderResetSource_Timer0End,
        EncoderResetSource_Timer1End,
        EncoderResetSource_Timer2End,
        EncoderResetSource_UserOutput0,
        EncoderResetSource_UserOutput1,
        EncoderResetSource_UserOutput2,
        EncoderResetSource_SoftwareSignal0,
        EncoderResetSource_SoftwareSignal1,
        EncoderResetSource_SoftwareSignal2,
        EncoderResetSource_Action0,
        EncoderResetSource_Action1,
        EncoderResetSource_Action2,
        EncoderResetSource_LinkTrigger0,
        EncoderResetSource_LinkTrigger1,
        EncoderResetSource_LinkTrigger2,
        NUM_ENCODERRESETSOURCE
    };

    // RisingEdge-first order, the same as TimerTriggerActivationEnums.
    enum EncoderResetActivationEnums : int32_t
    {
        EncoderResetActivation_RisingEdge = 0,
        EncoderResetActivation_FallingEdge,
        EncoderResetActivation_AnyEdge,
        EncoderResetActivation_LevelHigh,
        EncoderResetActivation_LevelLow,
        NUM_ENCODERRESETACTIVATION
    };

    // SoftwareSignal0 to SoftwareSignal2 are 0 to 2 here but start at 35 in
    // TimerTriggerSourceEnums, 27 in EncoderResetSourceEnums and 15 in TransferTriggerSourceEnums.
    enum SoftwareSignalSelectorEnums : int32_t
    {
        SoftwareSignalSelector_SoftwareSignal0 = 0,
        SoftwareSignalSelector_SoftwareSignal1,
        SoftwareSignalSelector_SoftwareSignal2,
        NUM_SOFTWARESIGNALSELECTOR
    };

    // Off 0 and On 1.
    enum ActionUnconditionalModeEnums : int32_t
    {
        ActionUnconditionalMode_Off = 0,
        ActionUnconditionalMode_On,
        NUM_ACTIONUNCONDITIONALMODE
    };

    // Source0 to Source2 are 0 to 2 and All is 3; ChunkSourceIDEnums has no All and counts 3.
    enum SourceSelectorEnums : int32_t
    {
        SourceSelector_Source0 = 0,
        SourceSelector_Source1,
        SourceSelector_Source2,
        SourceSelector_All,
        NUM_SOURCESELECTOR
    };

    // Stream0 to Stream2 are 0 to 2 and All is 3, while ChunkTransferStreamIDEnums uses 3 for
    // Stream3, so a 3 means different things in the two types.
    enum TransferSelectorEnums : int32_t
    {
        TransferSelector_Stream0 = 0,
        TransferSelector_Stream1,
        TransferSelector_Stream2,
        TransferSelector_All,
        NUM_TRANSFERSELECTOR
    };

    // Eight entries, TransferStart 0 to TransferBurstStop 7.
    enum TransferTriggerSelectorEnums : int32_t
    {
        TransferTriggerSelector_TransferStart = 0,
        TransferTriggerSelector_TransferStop,
        TransferTriggerSelector_TransferAbort,
        TransferTriggerSelector_TransferPause,
        TransferTriggerSelector_TransferResume,
        TransferTriggerSelector_TransferActive,
        TransferTriggerSelector_TransferBurstStart,
        TransferTriggerSelector_TransferBurstStop,
        NUM_TRANSFERTRIGGERSELECTOR
    };

    // Off 0 and On 1.
    enum TransferTriggerModeEnums : int32_t
    {
        TransferTriggerMode_Off = 0,
        TransferTriggerMode_On,
        NUM_TRANSFERTRIGGERMODE
    };

    // No Off entry, so Line0 is 0 and a value-initialised member selects Line0. Counter starts are
    // 3 to 5, counter ends 6 to 8, timer starts 9 to 11, timer ends 12 to 14, software signals 15
    // to 17 and actions 18 to 20, giving 21 entries.
    enum TransferTriggerSourceEnums : int32_t
    {
        TransferTriggerSource_Line0 = 0,
        TransferTriggerSource_Line1,
        TransferTriggerSource_Line2,
        TransferTriggerSource_Counter0Start,
        TransferTriggerSource_Counter1Start,
        TransferTriggerSource_Counter2Start,
        TransferTriggerSource_Counter0End,
        TransferTriggerSource_Counter1End,
        TransferTriggerSource_Counter2End,
        TransferTriggerSource_Timer0Start,
        TransferTriggerSource_Timer1Start,
        TransferTriggerSource_Timer2Start,
        TransferTriggerSource_Timer0End,
        TransferTriggerSource_Timer1End,
        TransferTriggerSource_Timer2End,
        TransferTriggerSource_SoftwareSignal0,
        TransferTriggerSource_SoftwareSignal1,
        TransferTriggerSource_SoftwareSignal2,
        TransferTriggerSource_Action0,
        TransferTriggerSource_Action1,
        TransferTriggerSource_Action2,
        NUM_TRANSFERTRIGGERSOURCE
    };

    // RisingEdge-first order, the same as TimerTriggerActivationEnums.
    enum TransferTriggerActivationEnums : int32_t
    {
        TransferTriggerActivation_RisingEdge = 0,
        TransferTriggerActivation_FallingEdge,
        TransferTriggerActivation_AnyEdge,
        TransferTriggerActivation_LevelHigh,
        TransferTriggerActivation_LevelLow,
        NUM_TRANSFERTRIGGERACTIVATION
    };

    // Streaming 0, Paused 1, Stopping 2, Stopped 3, QueueOverflow 4.
    enum TransferStatusSelectorEnums : int32_t
    {
        TransferStatusSelector_Streaming = 0,
        TransferStatusSelector_Paused,
        TransferStatusSelector_Stopping,
        TransferStatusSelector_Stopped,
        TransferStatusSelector_QueueOverflow,
        NUM_TRANSFERSTATUSSELECTOR
    };

    // Red 0, Green 1, Blue 2 and All last at 3, the reverse of ChunkGainSelectorEnums, where All
    // is 0 and each colour is one higher.
    enum TransferComponentSelectorEnums : int32_t
    {
        TransferComponentSelector_Red = 0,
        TransferComponentSelector_Green,
        TransferComponentSelector_Blue,
        TransferComponentSelector_All,
        NUM_TRANSFERCOMPONENTSELECTOR
    };

    // Millimeter 0 and Inch 1, the same as ChunkScan3dDistanceUnitEnums.
    enum Scan3dDistanceUnitEnums : int32_t
    {
        Scan3dDistanceUnit_Millimeter = 0,
        Scan3dDistanceUnit_Inch,
        NUM_SCAN3DDISTANCEUNIT
    };

    // Cartesian 0, Spherical 1, Cylindrical 2, as in ChunkScan3dCoordinateSystemEnums.
    enum Scan3dCoordinateSystemEnums : int32_t
    {
        Scan3dCoordinateSystem_Cartesian = 0,
        Scan3dCoordinateSystem_Spherical,
        Scan3dCoordinateSystem_Cylindrical,
        NUM_SCAN3DCOORDINATESYSTEM
    };

    // Eleven modes, UncalibratedC 0 to DisparityC_Linescan 10, listed in the same order as
    // ChunkScan3dOutputModeEnums, so the two agree value for value.
    enum Scan3dOutputModeEnums : int32_t
    {
        Scan3dOutputMode_UncalibratedC = 0,
        Scan3dOutputMode_CalibratedABC_Grid,
        Scan3dOutputMode_CalibratedABC_PointCloud,
        Scan3dOutputMode_CalibratedAC,
        Scan3dOutputMode_CalibratedAC_Linescan,
        Scan3dOutputMode_CalibratedC,
        Scan3dOutputMode_CalibratedC_Linescan,
        Scan3dOutputMode_RectifiedC,
        Scan3dOutputMode_RectifiedC_Linescan,
        Scan3dOutputMode_DisparityC,
        Scan3dOutputMode_DisparityC_Linescan,
        NUM_SCAN3DOUTPUTMODE
    };

    // Anchor 0 and Transformed 1.
    enum Scan3dCoordinateSystemReferenceEnums : int32_t
    {
        Scan3dCoordinateSystemReference_Anchor = 0,
        Scan3dCoordinateSystemReference_Transformed,
        NUM_SCAN3DCOORDINATESYSTEMREFERENCE
    };

    // CoordinateA 0, CoordinateB 1, CoordinateC 2.
    enum Scan3dCoordinateSelectorEnums : int32_t
    {
        Scan3dCoordinateSelector_CoordinateA = 0,
        Scan3dCoordinateSelector_CoordinateB,
        Scan3dCoordinateSelector_CoordinateC,
        NUM_SCAN3DCOORDINATESELECTOR
    };

    // Rotations X, Y, Z take 0 to 2 and translations X, Y, Z take 3 to 5, so an axis at index a (X
    // 0, Y 1, Z 2) is a for rotation and 3 + a for translation; TranslationY is 4.
    enum Scan3dCoordinateTransformSelectorEnums : int32_t
    {
        Scan3dCoordinateTransformSelector_RotationX = 0,
        Scan3dCoordinateTransformSelector_RotationY,
        Scan3dCoordinateTransformSelector_RotationZ,
        Scan3dCoordinateTransformSelector_TranslationX,
        Scan3dCoordinateTransformSelector_TranslationY,
        Scan3dCoordinateTransformSelector_TranslationZ,
        NUM_SCAN3DCOORDINATETRANSFORMSELECTOR
    };

    // Same six entries and numbers as Scan3dCoordinateTransformSelectorEnums.
    enum Scan3dCoordinateReferenceSelectorEnums : int32_t
    {
        Scan3dCoordinateReferenceSelector_RotationX = 0,
        Scan3dCoordinateReferenceSelector_RotationY,
        Scan3dCoordinateReferenceSelector_RotationZ,
        Scan3dCoordinateReferenceSelector_TranslationX,
        Scan3dCoordinateReferenceSelector_TranslationY,
        Scan3dCoordinateReferenceSelector_TranslationZ,
        NUM_SCAN3DCOORDINATEREFERENCESELECTOR
    };

    // Same eight entries and numbers as ImageComponentSelectorEnums.
    enum ChunkImageComponentEnums : int32_t
    {
        ChunkImageComponent_Intensity = 0,
        ChunkImageComponent_Color,
        ChunkImageComponent_Infrared,
        ChunkImageComponent_Ultraviolet,
        ChunkImageComponent_Range,
        ChunkImageComponent_Disparity,
        ChunkImageComponent_Confidence,
        ChunkImageComponent_Scatter,
        NUM_CHUNKIMAGECOMPONENT
    };

    // Counter0 to Counter2 are 0 to 2, one more entry than CounterSelectorEnums, so
    // NUM_CHUNKCOUNTERSELECTOR is 3 where NUM_COUNTERSELECTOR is 2.
    enum ChunkCounterSelectorEnums : int32_t
    {
        ChunkCounterSelector_Counter0 = 0,
        ChunkCounterSelector_Counter1,
        ChunkCounterSelector_Counter2,
        NUM_CHUNKCOUNTERSELECTOR
    };

    // Timer0 to Timer2 equal their index, matching TimerSelectorEnums.
    enum ChunkTimerSelectorEnums : int32_t
    {
        ChunkTimerSelector_Timer0 = 0,
        ChunkTimerSelector_Timer1,
        ChunkTimerSelector_Timer2,
        NUM_CHUNKTIMERSELECTOR
    };

    // Encoder0 to Encoder2 equal their index, matching EncoderSelectorEnums.
    enum ChunkEncoderSelectorEnums : int32_t
    {
        ChunkEncoderSelector_Encoder0 = 0,
        ChunkEncoderSelector_Encoder1,
        ChunkEncoderSelector_Encoder2,
        NUM_CHUNKENCODERSELECTOR
    };

    // Same four entries and numbers as EncoderStatusEnums.
    enum ChunkEncoderStatusEnums : int32_t
    {
        ChunkEncoderStatus_EncoderUp = 0,
        ChunkEncoderStatus_EncoderDown,
        ChunkEncoderStatus_EncoderIdle,
        ChunkEncoderStatus_EncoderStatic,
        NUM_CHUNKENCODERSTATUS
    };

    // Same eleven entries and numbers as ExposureTimeSelectorEnums.
    enum ChunkExposureTimeSelectorEnums : int32_t
    {
        ChunkExposureTimeSelector_Common = 0,
        ChunkExposureTimeSelector_Red,
        ChunkExposureTimeSelector_Green,
        ChunkExposureTimeSelector_Blue,
        ChunkExposureTimeSelector_Cyan,
        ChunkExposureTimeSelector_Magenta,
        ChunkExposureTimeSelector_Yellow,
        ChunkExposureTimeSelector_Infrared,
        ChunkExposureTimeSelector_Ultraviolet,
        ChunkExposureTimeSelector_Stage1,
        ChunkExposureTimeSelector_Stage2,
        NUM_CHUNKEXPOSURETIMESELECTOR
    };

    // Source0 to Source2 only, so NUM_CHUNKSOURCEID is 3.
    enum ChunkSourceIDEnums : int32_t
    {
        ChunkSourceID_Source0 = 0,
        ChunkSourceID_Source1,
        ChunkSourceID_Source2,
        NUM_CHUNKSOURCEID
    };

    // Region0 to Region2 only, so NUM_CHUNKREGIONID is 3.
    enum ChunkRegionIDEnums : int32_t
    {
        ChunkRegionID_Region0 = 0,
        ChunkRegionID_Region1,
        ChunkRegionID_Region2,
        NUM_CHUNKREGIONID
    };

    // Four streams, Stream0 to Stream3 at 0 to 3.
    enum ChunkTransferStreamIDEnums : int32_t
    {
        ChunkTransferStreamID_Stream0 = 0,
        ChunkTransferStreamID_Stream1,
        ChunkTransferStreamID_Stream2,
        ChunkTransferStreamID_Stream3,
        NUM_CHUNKTRANSFERSTREAMID
    };

    // Millimeter 0 and Inch 1.
    enum ChunkScan3dDistanceUnitEnums : int32_t
    {
        ChunkScan3dDistanceUnit_Millimeter = 0,
        ChunkScan3dDistanceUnit_Inch,
        NUM_CHUNKSCAN3DDISTANCEUNIT
    };

    // Same eleven modes and numbers as Scan3dOutputModeEnums.
    enum ChunkScan3dOutputModeEnums : int32_t
    {
        ChunkScan3dOutputMode_UncalibratedC = 0,
        ChunkScan3dOutputMode_CalibratedABC_Grid,
        ChunkScan3dOutputMode_CalibratedABC_PointCloud,
        ChunkScan3dOutputMode_CalibratedAC,
        ChunkScan3dOutputMode_CalibratedAC_Linescan,
        ChunkScan3dOutputMode_CalibratedC,
        ChunkScan3dOutputMode_CalibratedC_Linescan,
        ChunkScan3dOutputMode_RectifiedC,
        ChunkScan3dOutputMode_RectifiedC_Linescan,
        ChunkScan3dOutputMode_DisparityC,
        ChunkScan3dOutputMode_DisparityC_Linescan,
        NUM_CHUNKSCAN3DOUTPUTMODE
    };

    // Same three systems and numbers as Scan3dCoordinateSystemEnums.
    enum ChunkScan3dCoordinateSystemEnums : int32_t
    {
        ChunkScan3dCoordinateSystem_Cartesian = 0,
        ChunkScan3dCoordinateSystem_Spherical,
        ChunkScan3dCoordinateSystem_Cylindrical,
        NUM_CHUNKSCAN3DCOORDINATESYSTEM
    };

    // Anchor 0 and Transformed 1.
    enum ChunkScan3dCoordinateSystemReferenceEnums : int32_t
    {
        ChunkScan3dCoordinateSystemReference_Anchor = 0,
        ChunkScan3dCoordinateSystemReference_Transformed,
        NUM_CHUNKSCAN3DCOORDINATESYSTEMREFERENCE
    };

    // CoordinateA 0, CoordinateB 1, CoordinateC 2.
    enum ChunkScan3dCoordinateSelectorEnums : int32_t
    {
        ChunkScan3dCoordinateSelector_CoordinateA = 0,
        ChunkScan3dCoordinateSelector_CoordinateB,
        ChunkScan3dCoordinateSelector_CoordinateC,
        NUM_CHUNKSCAN3DCOORDINATESELECTOR
    };

    // Rotations at 0 to 2 and translations at 3 to 5, as in
    // Scan3dCoordinateTransformSelectorEnums.
    enum ChunkScan3dCoordinateTransformSelectorEnums : int32_t
    {
        ChunkScan3dCoordinateTransformSelector_RotationX = 0,
        ChunkScan3dCoordinateTransformSelector_RotationY,
        ChunkScan3dCoordinateTransformSelector_RotationZ,
        ChunkScan3dCoordinateTransformSelector_TranslationX,
        ChunkScan3dCoordinateTransformSelector_TranslationY,
        ChunkScan3dCoordinateTransformSelector_TranslationZ,
        NUM_CHUNKSCAN3DCOORDINATETRANSFORMSELECTOR
    };

    // Rotations at 0 to 2 and translations at 3 to 5, as in
    // Scan3dCoordinateReferenceSelectorEnums.
    enum ChunkScan3dCoordinateReferenceSelectorEnums : int32_t
    {
        ChunkScan3dCoordinateReferenceSelector_RotationX = 0,
        ChunkScan3dCoordinateReferenceSelector_RotationY,
        ChunkScan3dCoordinateReferenceSelector_RotationZ,
        ChunkScan3dCoordinateReferenceSelector_TranslationX,
        ChunkScan3dCoordinateReferenceSelector_TranslationY,
        ChunkScan3dCoordinateReferenceSelector_TranslationZ,
        NUM_CHUNKSCAN3DCOORDINATEREFERENCESELECTOR
    };

    // Forty-five entries numbered 0 to 44, Geometry_1X_1Y at 0 and Geometry_10X at 44; the
    // enumerator names are kept exactly as listed and any name-based lookup must match them as
    // spelled.
    enum DeviceTapGeometryEnums : int32_t
    {
        DeviceTapGeometry_Geometry_1X_1Y = 0,
        DeviceTapGeometry_Geometry_1X2_1Y,
        DeviceTapGeometry_Geometry_1X2_1Y2,
        DeviceTapGeometry_Geometry_2X_1Y,
        DeviceTapGeometry_Geometry_2X_1Y2Geometry_2XE_1Y,
        DeviceTapGeometry_Geometry_2XE_1Y2,
        DeviceTapGeometry_Geometry_2XM_1Y,
        DeviceTapGeometry_Geometry_2XM_1Y2,
        DeviceTapGeometry_Geometry_1X_1Y2,
        DeviceTapGeometry_Geometry_1X_2YE,
        DeviceTapGeometry_Geometry_1X3_1Y,
        DeviceTapGeometry_Geometry_3X_1Y,
        DeviceTapGeometry_Geometry_1X,
        DeviceTapGeometry_Geometry_1X2,
        DeviceTapGeometry_Geometry_2X,
        DeviceTapGeometry_Geometry_2XE,
        DeviceTapGeometry_Geometry_2XM,
        DeviceTapGeometry_Geometry_1X3,
        DeviceTapGeometry_Geometry_3X,
        DeviceTapGeometry_Geometry_1X4_1Y,
        DeviceTapGeometry_Geometry_4X_1Y,
        DeviceTapGeometry_Geometry_2X2_1Y,
        DeviceTapGeometry_Geometry_2X2E_1YGeometry_2X2M_1Y,
        DeviceTapGeometry_Geometry_1X2_2YE,
        DeviceTapGeometry_Geometry_2X_2YE,
        DeviceTapGeometry_Geometry_2XE_2YE,
        DeviceTapGeometry_Geometry_2XM_2YE,
        DeviceTapGeometry_Geometry_1X4,
        DeviceTapGeometry_Geometry_4X,
        DeviceTapGeometry_Geometry_2X2,
        DeviceTapGeometry_Geometry_2X2E,
        DeviceTapGeometry_Geometry_2X2M,
        DeviceTapGeometry_Geometry_1X8_1Y,
        DeviceTapGeometry_Geometry_8X_1Y,
        DeviceTapGeometry_Geometry_4X2_1Y,
        DeviceTapGeometry_Geometry_2X2E_2YE,
        DeviceTapGeometry_Geometry_1X8,
        DeviceTapGeometry_Geometry_8X,
        DeviceTapGeometry_Geometry_4X2,
        DeviceTapGeometry_Geometry_4X2E,
        DeviceTapGeometry_Geometry_4X2E_1Y,
        DeviceTapGeometry_Geometry_1X10_1Y,
        DeviceTapGeometry_Geometry_10X_1Y,
        DeviceTapGeometry_Geometry_1X10,
        DeviceTapGeometry_Geometry_10X,
        NUM_DEVICETAPGEOMETRY
    };

    // SingleLink 0, MultiLink 1, StaticLAG 2, DynamicLAG 3, in the same order as
    // GevCurrentPhysicalLinkConfigurationEnums.
    enum GevPhysicalLinkConfigurationEnums : int32_t
    {
        GevPhysicalLinkConfiguration_SingleLink = 0,
        GevPhysicalLinkConfiguration_MultiLink,
        GevPhysicalLinkConfiguration_StaticLAG,
        GevPhysicalLinkConfiguration_DynamicLAG,
        NUM_GEVPHYSICALLINKCONFIGURATION
    };

    // Same four entries and numbers as GevPhysicalLinkConfigurationEnums.
    enum GevCurrentPhysicalLinkConfigurationEnums : int32_t
    {
        GevCurrentPhysicalLinkConfiguration_SingleLink = 0,
        GevCurrentPhysicalLinkConfiguration_MultiLink,
        GevCurrentPhysicalLinkConfiguration_StaticLAG,
        GevCurrentPhysicalLinkConfiguration_DynamicLAG,
        NUM_GEVCURRENTPHYSICALLINKCONFIGURATION
    };

    // None 0, PersistentIP 1, DHCP 2, LLA 3, ForceIP 4.
    enum GevIPConfigurationStatusEnums : int32_t
    {
        GevIPConfigurationStatus_None = 0,
        GevIPConfigurationStatus_PersistentIP,
        GevIPConfigurationStatus_DHCP,
        GevIPConfigurationStatus_LLA,
        GevIPConfigurationStatus_ForceIP,
        NUM_GEVIPCONFIGURATIONSTATUS
    };

    // Version1_1 0 and Version2_0 1.
    enum GevGVCPExtendedStatusCodesSelectorEnums : int32_t
    {
        GevGVCPExtendedStatusCodesSelector_Version1_1 = 0,
        GevGVCPExtendedStatusCodesSelector_Version2_0,
        NUM_GEVGVCPEXTENDEDSTATUSCODESSELECTOR
    };

    // Off 0 and On 1.
    enum GevGVSPExtendedIDModeEnums : int32_t
    {
        GevGVSPExtendedIDMode_Off = 0,
        GevGVSPExtendedIDMode_On,
        NUM_GEVGVSPEXTENDEDIDMODE
    };

    // Base 0, Medium 1, Full 2, DualBase 3, EightyBit 4.
    enum ClConfigurationEnums : int32_t
    {
        ClConfiguration_Base = 0,
        ClConfiguration_Medium,
        ClConfiguration_Full,
        ClConfiguration_DualBase,
        ClConfiguration_EightyBit,
        NUM_CLCONFIGURATION
    };

    // One 0, Two 1, Three 2, so here the value is the slot count minus one.
    enum ClTimeSlotsCountEnums : int32_t
    {
        ClTimeSlotsCount_One = 0,
        ClTimeSlotsCount_Two,
        ClTimeSlotsCount_Three,
        NUM_CLTIMESLOTSCOUNT
    };

    // None 0 and Pending 1 come first, then thirty rate-and-width pairs grouped by width; an entry
    // sits at 2 + 5 * (width - 1) + k, where k is the rate's position in the order 1, 2, 3, 5, 6,
    // so CXP6_X4 is 2 + 15 + 4 = 21 and NUM_CXPLINKCONFIGURATIONSTATUS is 32.
    enum CxpLinkConfigurationStatusEnums : int32_t
    {
        CxpLinkConfigurationStatus_None = 0,
        CxpLinkConfigurationStatus_Pending,
        CxpLinkConfigurationStatus_CXP1_X1,
        CxpLinkConfigurationStatus_CXP2_X1,
        CxpLinkConfigurationStatus_CXP3_X1,
        CxpLinkConfigurationStatus_CXP5_X1,
        CxpLinkConfigurationStatus_CXP6_X1,
        CxpLinkConfigurationStatus_CXP1_X2,
        CxpLinkConfigurationStatus_CXP2_X2,
        CxpLinkConfigurationStatus_CXP3_X2,
        CxpLinkConfigurationStatus_CXP5_X2,
        CxpLinkConfigurationStatus_CXP6_X2,
        CxpLinkConfigurationStatus_CXP1_X3,
        CxpLinkConfigurationStatus_CXP2_X3,
        CxpLinkConfigurationStatus_CXP3_X3,
        CxpLinkConfigurationStatus_CXP5_X3,
        CxpLinkConfigurationStatus_CXP6_X3,
        CxpLinkConfigurationStatus_CXP1_X4,
        CxpLinkConfigurationStatus_CXP2_X4,
        CxpLinkConfigurationStatus_CXP3_X4,
        CxpLinkConfigurationStatus_CXP5_X4,
        CxpLinkConfigurationStatus_CXP6_X4,
        CxpLinkConfigurationStatus_CXP1_X5,
        CxpLinkConfigurationStatus_CXP2_X5,
        CxpLinkConfigurationStatus_CXP3_X5,
        CxpLinkConfigurationStatus_CXP5_X5,
        CxpLinkConfigurationStatus_CXP6_X5,
        CxpLinkConfigurationStatus_CXP1_X6,
        CxpLinkConfigurationStatus_CXP2_X6,
        CxpLinkConfigurationStatus_CXP3_X6,
        CxpLinkConfigurationStatus_CXP5_X6,
        CxpLinkConfigurationStatus_CXP6_X6,
        NUM_CXPLINKCONFIGURATIONSTATUS
    };

    // The same thirty pairs in the same order with no leading entries, so a pair sits at 5 *
    // (width - 1) + k and CXP6_X4 is 19; it is always 2 lower than in
    // CxpLinkConfigurationStatusEnums.
    enum CxpLinkConfigurationPreferredEnums : int32_t
    {
        CxpLinkConfigurationPreferred_CXP1_X1 = 0,
        CxpLinkConfigurationPreferred_CXP2_X1,
        CxpLinkConfigurationPreferred_CXP3_X1,
        CxpLinkConfigurationPreferred_CXP5_X1,
        CxpLinkConfigurationPreferred_CXP6_X1,
        CxpLinkConfigurationPreferred_CXP1_X2,
        CxpLinkConfigurationPreferred_CXP2_X2,
        CxpLinkConfigurationPreferred_CXP3_X2,
        CxpLinkConfigurationPreferred_CXP5_X2,
        CxpLinkConfigurationPreferred_CXP6_X2,
        CxpLinkConfigurationPreferred_CXP1_X3,
        CxpLinkConfigurationPreferred_CXP2_X3,
        CxpLinkConfigurationPreferred_CXP3_X3,
        CxpLinkConfigurationPreferred_CXP5_X3,
        CxpLinkConfigurationPreferred_CXP6_X3,
        CxpLinkConfigurationPreferred_CXP1_X4,
        CxpLinkConfigurationPreferred_CXP2_X4,
        CxpLinkConfigurationPreferred_CXP3_X4,
        CxpLinkConfigurationPreferred_CXP5_X4,
        CxpLinkConfigurationPreferred_CXP6_X4,
        CxpLinkConfigurationPreferred_CXP1_X5,
        CxpLinkConfigurationPreferred_CXP2_X5,
        CxpLinkConfigurationPreferred_CXP3_X5,
        CxpLinkConfigurationPreferred_CXP5_X5,
        CxpLinkConfigurationPreferred_CXP6_X5,
        CxpLinkConfigurationPreferred_CXP1_X6,
        CxpLinkConfigurationPreferred_CXP2_X6,
        CxpLinkConfigurationPreferred_CXP3_X6,
        CxpLinkConfigurationPreferred_CXP5_X6,
        CxpLinkConfigurationPreferred_CXP6_X6,
        NUM_CXPLINKCONFIGURATIONPREFERRED
    };

    // Auto at 0 shifts the same thirty pairs up by one, so CXP6_X4 is 20 here, 19 in the preferred
    // list and 21 in the status list.
    enum CxpLinkConfigurationEnums : int32_t
    {
        CxpLinkConfiguration_Auto = 0,
        CxpLinkConfiguration_CXP1_X1,
        CxpLinkConfiguration_CXP2_X1,
        CxpLinkConfiguration_CXP3_X1,
        CxpLinkConfiguration_CXP5_X1,
        CxpLinkConfiguration_CXP6_X1,
        CxpLinkConfiguration_CXP1_X2,
        CxpLinkConfiguration_CXP2_X2,
        CxpLinkConfiguration_CXP3_X2,
        CxpLinkConfiguration_CXP5_X2,
        CxpLinkConfiguration_CXP6_X2,
        CxpLinkConfiguration_CXP1_X3,
        CxpLinkConfiguration_CXP2_X3,
        CxpLinkConfiguration_CXP3_X3,
        CxpLinkConfiguration_CXP5_X3,
        CxpLinkConfiguration_CXP6_X3,
        CxpLinkConfiguration_CXP1_X4,
        CxpLinkConfiguration_CXP2_X4,
        CxpLinkConfiguration_CXP3_X4,
        CxpLinkConfiguration_CXP5_X4,
        CxpLinkConfiguration_CXP6_X4,
        CxpLinkConfiguration_CXP1_X5,
        CxpLinkConfiguration_CXP2_X5,
        CxpLinkConfiguration_CXP3_X5,
        CxpLinkConfiguration_CXP5_X5,
        CxpLinkConfiguration_CXP6_X5,
        CxpLinkConfiguration_CXP1_X6,
        CxpLinkConfiguration_CXP2_X6,
        CxpLinkConfiguration_CXP3_X6,
        CxpLinkConfiguration_CXP5_X6,
        CxpLinkConfiguration_CXP6_X6,
        NUM_CXPLINKCONFIGURATION
    };

    // Off 0 and Mode1 1.
    enum CxpConnectionTestModeEnums : int32_t
    {
        CxpConnectionTestMode_Off = 0,
        CxpConnectionTestMode_Mode1,
        NUM_CXPCONNECTIONTESTMODE
    };

    // Auto 0, Off 1, Tripped 2, so zero means Auto here rather than Off.
    enum CxpPoCxpStatusEnums : int32_t
    {
        CxpPoCxpStatus_Auto = 0,
        CxpPoCxpStatus_Off,
        CxpPoCxpStatus_Tripped,
        NUM_CXPPOCXPSTATUS
    };

}
