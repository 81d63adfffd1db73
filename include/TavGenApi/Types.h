// Enumerations of the GenICam GenApi standard.
#pragma once

#include <cstdint>

namespace Tavrin
{
    namespace GenApi
    {
        // Every enumeration here fixes int32_t as its underlying type, so the values have the same
        // size on every platform.
        enum ESign : int32_t
        {
            Signed,
            Unsigned,
            _UndefinedSign
        };

        // Ordered from NI (0) to RW (4). The two underscore markers follow as 5 and 6.
        enum EAccessMode : int32_t
        {
            NI,
            NA,
            WO,
            RO,
            RW,
            _UndefinedAccesMode,
            _CycleDetectAccesMode
        };

        // Explicitly numbered 0 to 3 for the real levels, with the undefined marker placed apart
        // at 99.
        enum EVisibility : int32_t
        {
            Beginner = 0,
            Expert = 1,
            Guru = 2,
            Invisible = 3,
            _UndefinedVisibility = 99
        };

        enum ECachingMode : int32_t
        {
            NoCache,
            WriteThrough,
            WriteAround,
            _UndefinedCachingMode
        };

        enum ERepresentation : int32_t
        {
            Linear,
            Logarithmic,
            Boolean,
            PureNumber,
            HexNumber,
            IPV4Address,
            MACAddress,
            _UndefinedRepresentation
        };

        enum EEndianess : int32_t
        {
            BigEndian,
            LittleEndian,
            _UndefinedEndian
        };

        enum ENameSpace : int32_t
        {
            Custom,
            Standard,
            _UndefinedNameSpace
        };

        // _None is 0, so a zero-initialised value holds it.
        enum EStandardNameSpace : int32_t
        {
            _None,
            GEV,
            IIDC,
            CL,
            USB,
            _UndefinedStandardNameSpace
        };

        // No = 0 and Yes = 1, so a bool converts straight to the matching value; _UndefinedYesNo
        // is 2.
        enum EYesNo : int32_t
        {
            Yes = 1,
            No = 0,
            _UndefinedYesNo = 2
        };

        enum ESlope : int32_t
        {
            Increasing,
            Decreasing,
            Varying,
            Automatic,
            _UndefinedESlope
        };

        // A set of bit flags: xvLoad, xvCycles and xvSFNC are separate bits that combine with |,
        // and xvDefault sets none of them.
        enum EXMLValidation : int32_t
        {
            xvLoad = 0x00000001L,
            xvCycles = 0x00000002L,
            xvSFNC = 0x00000004L,
            xvDefault = 0x00000000L,
            // The cast makes 0xffffffff fit int32_t as -1, with every bit set.
            xvAll = static_cast<int32_t>(0xffffffffL),
            _UndefinedEXMLValidation = 0x8000000L
        };

        enum EDisplayNotation : int32_t
        {
            fnAutomatic,
            fnFixed,
            fnScientific,
            _UndefinedEDisplayNotation
        };

        // GetInterfaceName in Pointer.h indexes its name table by these values, so reordering or
        // inserting here changes the names it returns.
        enum EInterfaceType : int32_t
        {
            intfIValue,
            intfIBase,
            intfIInteger,
            intfIBoolean,
            intfICommand,
            intfIFloat,
            intfIString,
            intfIRegister,
            intfICategory,
            intfIEnumeration,
            intfIEnumEntry,
            intfIPort
        };

        enum ELinkType : int32_t
        {
            ctParentNodes,
            ctReadingChildren,
            ctWritingChildren,
            ctInvalidatingChildren,
            ctDependingNodes,
            ctTerminalNodes
        };

        enum EIncMode : int32_t
        {
            noIncrement,
            fixedIncrement,
            listIncrement
        };

        enum EInputDirection : int32_t
        {
            idFrom,
            idTo,
            idNone
        };

        // Starts at 1 rather than 0, with -1 marking an undefined version.
        enum EGenApiSchemaVersion : int32_t
        {
            v1_0 = 1,
            v1_1 = 2,
            _Undefined = -1
        };
    }
}
