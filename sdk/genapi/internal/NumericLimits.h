// Reading a numeric node's limit (IInteger and IFloat alike: minimum, maximum, an integer's
// increment) from where its description says it comes from (LimitSource).
#pragma once

#include <limits>

#include "sdk/genapi/internal/ArvNodes.h"

namespace Tavrin::GenApi::Internal
{
    template <class T>
    struct NumericLimits
    {
        static constexpr T kLowest = std::numeric_limits<T>::lowest();
        static constexpr T kHighest = std::numeric_limits<T>::max();

        // `ofType`: the limit over the whole type; `ofValueNode`: the same limit of the node the
        // value comes from; `own`: the node's own, read through Aravis.
        template <class Node, class Own>
        static T Read(LimitSource source, T ofType, Node* valueNode, T (Node::*ofValueNode)(), Own&& own)
        {
            switch (source)
            {
            case LimitSource::Type:
                return ofType;
            case LimitSource::Value:
                return (valueNode->*ofValueNode)();
            default:
                return own();
            }
        }
    };
}
