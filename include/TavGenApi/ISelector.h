// A feature that selects which instance other features refer to (e.g. GainSelector).
#pragma once

#include "TavGenApi/Container.h"
#include "TavGenApi/IBase.h"

namespace Tavrin
{
    namespace GenApi
    {
        struct ISelector : virtual public IBase
        {
            virtual bool IsSelector() const = 0;
            // The features whose value depends on this selector.
            virtual void GetSelectedFeatures(FeatureList_t& list) const = 0;
            // The selectors this feature depends on.
            virtual void GetSelectingFeatures(FeatureList_t& list) const = 0;
        };
    }
}
