// Names of the GenApi enumeration values, both ways (as they appear in GenICam XML).
#pragma once

#include "TavGenApi/GCString.h"
#include "TavGenApi/Types.h"

namespace Tavrin
{
    namespace GenApi
    {
        // FromString is false (and *pValue untouched) for a name it does not know; ToString gives
        // "(undefined value)" for a value without a name.
#define TAVGENAPI_ENUM_CLASS(E)                                                                    \
        class E##Class                                                                             \
        {                                                                                          \
        public:                                                                                    \
            static bool FromString(const GenICam::gcstring& ValueStr, E* pValue);                  \
            static void ToString(GenICam::gcstring& ValueStr, E* pValue);                          \
            static GenICam::gcstring ToString(E Value);                                           \
        };
        TAVGENAPI_ENUM_CLASS(ESign)
        TAVGENAPI_ENUM_CLASS(EEndianess)
        TAVGENAPI_ENUM_CLASS(ERepresentation)
        TAVGENAPI_ENUM_CLASS(EVisibility)
        TAVGENAPI_ENUM_CLASS(EAccessMode)
        TAVGENAPI_ENUM_CLASS(ECachingMode)
        TAVGENAPI_ENUM_CLASS(ENameSpace)
        TAVGENAPI_ENUM_CLASS(EStandardNameSpace)
        TAVGENAPI_ENUM_CLASS(EYesNo)
        TAVGENAPI_ENUM_CLASS(ESlope)
        TAVGENAPI_ENUM_CLASS(EDisplayNotation)
        TAVGENAPI_ENUM_CLASS(EInputDirection)
        TAVGENAPI_ENUM_CLASS(EGenApiSchemaVersion)
#undef TAVGENAPI_ENUM_CLASS
    }
}
