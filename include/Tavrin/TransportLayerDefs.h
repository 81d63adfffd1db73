// Enumerations of the transport-layer features (system, interface, device and stream maps).
#pragma once

#include <cstdint>

namespace Tavrin
{
    // Values are implicit from 0, and NUMSTREAMTYPE, 6, counts the types rather than naming one;
    // every enumeration in this file ends with such a count.
    enum StreamTypeEnum : int32_t
    {
        StreamType_GigEVision,
        StreamType_CameraLink,
        StreamType_CameraLinkHS,
        StreamType_CoaXPress,
        StreamType_USB3Vision,
        StreamType_Custom,
        NUMSTREAMTYPE
    };

    enum StreamBufferCountModeEnum : int32_t
    {
        StreamBufferCountMode_Manual,
        StreamBufferCountMode_Auto,
        NUMSTREAMBUFFERCOUNTMODE
    };

    // OldestFirst is 0, OldestFirstOverwrite 1, NewestOnly 2 and NewestFirst 3;
    // NUMSTREAMBUFFERHANDLINGMODE is 4.
    enum StreamBufferHandlingModeEnum : int32_t
    {
        StreamBufferHandlingMode_OldestFirst,
        StreamBufferHandlingMode_OldestFirstOverwrite,
        StreamBufferHandlingMode_NewestOnly,
        StreamBufferHandlingMode_NewestFirst,
        NUMSTREAMBUFFERHANDLINGMODE
    };

    // GigEVision to Custom take 0 to 5 here, in the same order as StreamTypeEnum and
    // InterfaceTypeEnum.
    enum DeviceTypeEnum : int32_t
    {
        DeviceType_GigEVision,
        DeviceType_CameraLink,
        DeviceType_CameraLinkHS,
        DeviceType_CoaXPress,
        DeviceType_USB3Vision,
        DeviceType_Custom,
        NUMDEVICETYPE
    };

    // DeviceAccessStatus_Unknown is 0, so a zeroed value reads as unknown; the count is 7.
    enum DeviceAccessStatusEnum : int32_t
    {
        DeviceAccessStatus_Unknown,
        DeviceAccessStatus_ReadWrite,
        DeviceAccessStatus_ReadOnly,
        DeviceAccessStatus_NoAccess,
        DeviceAccessStatus_Busy,
        DeviceAccessStatus_OpenReadWrite,
        DeviceAccessStatus_OpenReadOnly,
        NUMDEVICEACCESSSTATUS
    };

    // Open, exclusive and control access are 0, 1 and 2; NUMGEVCCP is 3.
    enum GevCCPEnum : int32_t
    {
        GevCCP_EnumEntry_GevCCP_OpenAccess,
        GevCCP_EnumEntry_GevCCP_ExclusiveAccess,
        GevCCP_EnumEntry_GevCCP_ControlAccess,
        NUMGEVCCP
    };

    // Device is 0 and Host 1, as in GenICamXMLLocationEnum.
    enum GUIXMLLocationEnum : int32_t
    {
        GUIXMLLocation_Device,
        GUIXMLLocation_Host,
        NUMGUIXMLLOCATION
    };

    enum GenICamXMLLocationEnum : int32_t
    {
        GenICamXMLLocation_Device,
        GenICamXMLLocation_Host,
        NUMGENICAMXMLLOCATION
    };

    enum DeviceEndianessMechanismEnum : int32_t
    {
        DeviceEndianessMechanism_Legacy,
        DeviceEndianessMechanism_Standard,
        NUMDEVICEENDIANESSMECHANISM
    };

    // UnknownSpeed is 0 and SuperSpeed 4; NUMDEVICECURRENTSPEED is 5.
    enum DeviceCurrentSpeedEnum : int32_t
    {
        DeviceCurrentSpeed_UnknownSpeed,
        DeviceCurrentSpeed_LowSpeed,
        DeviceCurrentSpeed_FullSpeed,
        DeviceCurrentSpeed_HighSpeed,
        DeviceCurrentSpeed_SuperSpeed,
        NUMDEVICECURRENTSPEED
    };

    enum InterfaceTypeEnum : int32_t
    {
        InterfaceType_GigEVision,
        InterfaceType_CameraLink,
        InterfaceType_CameraLinkHS,
        InterfaceType_CoaXPress,
        InterfaceType_USB3Vision,
        InterfaceType_Custom,
        NUMINTERFACETYPE
    };

    // NotSupported is 0 here as in FilterDriverStatusEnum, with the count at 3.
    enum POEStatusEnum : int32_t
    {
        POEStatus_NotSupported,
        POEStatus_PowerOff,
        POEStatus_PowerOn,
        NUMPOESTATUS
    };

    enum FilterDriverStatusEnum : int32_t
    {
        FilterDriverStatus_NotSupported,
        FilterDriverStatus_Disabled,
        FilterDriverStatus_Enabled,
        NUMFILTERDRIVERSTATUS
    };

    // TLType_Mixed takes 5, so TLType_Custom is 6 here while Custom is 5 in the device, interface
    // and stream types: their values do not convert one for one.
    enum TLTypeEnum : int32_t
    {
        TLType_GigEVision,
        TLType_CameraLink,
        TLType_CameraLinkHS,
        TLType_CoaXPress,
        TLType_USB3Vision,
        TLType_Mixed,
        TLType_Custom,
        NUMTLTYPE
    };
}
