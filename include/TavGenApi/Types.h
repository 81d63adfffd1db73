// Enumerations of the GenICam GenApi standard.
#pragma once

#include <cstdint>

namespace Tavrin
{
    namespace GenApi
    {
        enum ESign
        {
            Signed,
            Unsigned,
            _UndefinedSign
        };

        enum EAccessMode
        {
            NI,
            NA,
            WO,
            RO,
            RW,
            _UndefinedAccesMode,
            _CycleDetectAccesMode
        };

        enum EVisibility
        {
            Beginner = 0,
            Expert = 1,
            Guru = 2,
            Invisible = 3,
            _UndefinedVisibility = 99
        };

        enum ECachingMode
        {
            NoCache,
            WriteThrough,
            WriteAround,
            _UndefinedCachingMode
        };

        enum ERepresentation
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

        enum EEndianess
        {
            BigEndian,
            LittleEndian,
            _UndefinedEndian
        };

        enum ENameSpace
        {
            Custom,
            Standard,
            _UndefinedNameSpace
        };

        enum EStandardNameSpace
        {
            _None,
            GEV,
            IIDC,
            CL,
            USB,
            _UndefinedStandardNameSpace
        };

        enum EYesNo
        {
            Yes = 1,
            No = 0,
            _UndefinedYesNo = 2
        };

        enum ESlope
        {
            Increasing,
            Decreasing,
            Varying,
            Automatic,
            _UndefinedESlope
        };

        enum EXMLValidation
        {
            xvLoad = 0x00000001L,
            xvCycles = 0x00000002L,
            xvSFNC = 0x00000004L,
            xvDefault = 0x00000000L,
            xvAll = static_cast<int32_t>(0xffffffffL),
            _UndefinedEXMLValidation = 0x8000000L
        };

        enum EDisplayNotation
        {
            fnAutomatic,
            fnFixed,
            fnScientific,
            _UndefinedEDisplayNotation
        };

        enum EInterfaceType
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

        enum ELinkType
        {
            ctParentNodes,
            ctReadingChildren,
            ctWritingChildren,
            ctInvalidatingChildren,
            ctDependingNodes,
            ctTerminalNodes
        };

        enum EIncMode
        {
            noIncrement,
            fixedIncrement,
            listIncrement
        };

        enum EInputDirection
        {
            idFrom,
            idTo,
            idNone
        };

        enum EGenApiSchemaVersion
        {
            v1_0 = 1,
            v1_1 = 2,
            _Undefined = -1
        };
    }
}
