// A category: a named group of features.
#pragma once

#include "TavGenApi/IValue.h"

namespace Tavrin
{
    namespace GenApi
    {
        struct ICategory : virtual public IValue
        {
            virtual void GetFeatures(FeatureList_t& Features) const = 0;
        };
    }
}
