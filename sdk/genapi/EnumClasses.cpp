/*
 * Converts the GenApi enumerations to and from their text names through one static table per
 * enumeration, searched linearly by two shared templates. The macro expands, for each enumeration
 * E, into the three members of E##Class, so that every class reads one table in both directions. A
 * value missing from a table turns into "(undefined value)", and a text missing from it fails to
 * parse.
 */
#include "TavGenApi/EnumClasses.h"

#include <string_view>
#include <utility>

namespace Tavrin::GenApi
{
    namespace
    {
        // A plain array of value/name pairs; N is deduced from each table, so Parse and Name
        // accept any of them.
        template <class E, size_t N>
        using Names = std::pair<E, const char*>[N];

        // Compares the text with each name by gcstring equality, in table order, and the first
        // match wins.
        template <class E, size_t N>
        bool Parse(const Names<E, N>& names, const GenICam::gcstring& text, E* value)
        {
            for (const auto& [e, name] : names)
                if (text == name)
                {
                    // A null pValue lets a caller only test whether the text is a known name.
                    if (value)
                        *value = e;
                    return true;
                }
            // On no match *value keeps whatever it held before.
            return false;
        }

        template <class E, size_t N>
        GenICam::gcstring Name(const Names<E, N>& names, E value)
        {
            // If two pairs shared a value, the name of the earlier pair would be returned.
            for (const auto& [e, name] : names)
                if (e == value)
                    return name;
            // A value outside the table, such as an integer cast to E, gives this placeholder text
            // rather than an error.
            return "(undefined value)";
        }

        const Names<ESign, 2> signs{{Signed, "Signed"}, {Unsigned, "Unsigned"}};
        const Names<EEndianess, 2> endianesses{{BigEndian, "BigEndian"}, {LittleEndian, "LittleEndian"}};
        const Names<ERepresentation, 7> representations{{Linear, "Linear"},         {Logarithmic, "Logarithmic"},
                                                        {Boolean, "Boolean"},       {PureNumber, "PureNumber"},
                                                        {HexNumber, "HexNumber"},   {IPV4Address, "IPV4Address"},
                                                        {MACAddress, "MACAddress"}};
        const Names<EVisibility, 4> visibilities{{Beginner, "Beginner"}, {Expert, "Expert"}, {Guru, "Guru"},
                                                 {Invisible, "Invisible"}};
        const Names<EAccessMode, 5> accessModes{{NI, "NI"}, {NA, "NA"}, {WO, "WO"}, {RO, "RO"}, {RW, "RW"}};
        const Names<ECachingMode, 3> cachingModes{{NoCache, "NoCache"}, {WriteThrough, "WriteThrough"},
                                                  {WriteAround, "WriteAround"}};
        const Names<ENameSpace, 2> nameSpaces{{Custom, "Custom"}, {Standard, "Standard"}};
        // Names need not match the enumerator identifiers: _None reads and writes as "None", and
        // the tables below drop prefixes, so fnFixed is "Fixed" and idTo is "To". "None" appears
        // in two tables without clashing because each class searches only its own.
        const Names<EStandardNameSpace, 5> standardNameSpaces{
            {_None, "None"}, {GEV, "GEV"}, {IIDC, "IIDC"}, {CL, "CL"}, {USB, "USB"}};
        const Names<EYesNo, 2> yesNos{{Yes, "Yes"}, {No, "No"}};
        const Names<ESlope, 4> slopes{
            {Increasing, "Increasing"}, {Decreasing, "Decreasing"}, {Varying, "Varying"}, {Automatic, "Automatic"}};
        const Names<EDisplayNotation, 3> notations{
            {fnAutomatic, "Automatic"}, {fnFixed, "Fixed"}, {fnScientific, "Scientific"}};
        const Names<EInputDirection, 3> directions{{idFrom, "From"}, {idTo, "To"}, {idNone, "None"}};
        const Names<EGenApiSchemaVersion, 2> schemaVersions{{v1_0, "v1_0"}, {v1_1, "v1_1"}};
    }

// The pointer form of ToString writes the placeholder for a null pValue instead of dereferencing
// it.
#define TAVGENAPI_ENUM_CLASS_IMPL(E, table)                                                        \
    bool E##Class::FromString(const GenICam::gcstring& ValueStr, E* pValue)                        \
    {                                                                                              \
        return Parse(table, ValueStr, pValue);                                                     \
    }                                                                                              \
    void E##Class::ToString(GenICam::gcstring& ValueStr, E* pValue)                                \
    {                                                                                              \
        ValueStr = pValue ? Name(table, *pValue) : GenICam::gcstring("(undefined value)");        \
    }                                                                                              \
    GenICam::gcstring E##Class::ToString(E Value) { return Name(table, Value); }

    // Each expansion binds one enumeration to its table, so adding an enumeration needs both a
    // table above and a line here.
    TAVGENAPI_ENUM_CLASS_IMPL(ESign, signs)
    TAVGENAPI_ENUM_CLASS_IMPL(EEndianess, endianesses)
    TAVGENAPI_ENUM_CLASS_IMPL(ERepresentation, representations)
    TAVGENAPI_ENUM_CLASS_IMPL(EVisibility, visibilities)
    TAVGENAPI_ENUM_CLASS_IMPL(EAccessMode, accessModes)
    TAVGENAPI_ENUM_CLASS_IMPL(ECachingMode, cachingModes)
    TAVGENAPI_ENUM_CLASS_IMPL(ENameSpace, nameSpaces)
    TAVGENAPI_ENUM_CLASS_IMPL(EStandardNameSpace, standardNameSpaces)
    TAVGENAPI_ENUM_CLASS_IMPL(EYesNo, yesNos)
    TAVGENAPI_ENUM_CLASS_IMPL(ESlope, slopes)
    TAVGENAPI_ENUM_CLASS_IMPL(EDisplayNotation, notations)
    TAVGENAPI_ENUM_CLASS_IMPL(EInputDirection, directions)
    TAVGENAPI_ENUM_CLASS_IMPL(EGenApiSchemaVersion, schemaVersions)
#undef TAVGENAPI_ENUM_CLASS_IMPL
}
