// The symbolic entry name of each enumerator of the feature enumerations, in enumerator
// order (generated from CameraDefs.h and TransportLayerDefs.h at build time).
#pragma once

#include <span>

#include "Tavrin/CameraDefs.h"
#include "Tavrin/TransportLayerDefs.h"

namespace Tavrin::Detail
{
    template <class EnumT>
    struct EnumSymbolics;

#define TAVRIN_ENUM_SYMBOLICS(Type, ...)                                                  \
    template <>                                                                           \
    struct EnumSymbolics<Type>                                                            \
    {                                                                                     \
        static std::span<const char* const> Names()                                       \
        {                                                                                 \
            static constexpr const char* names[] = {__VA_ARGS__};                         \
            return names;                                                                 \
        }                                                                                 \
    };
#include "EnumSymbolics.inc"
#undef TAVRIN_ENUM_SYMBOLICS
}
