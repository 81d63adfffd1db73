/*
 * Converts a feature bag to and from text by running the SDK's stream operators over string
 * streams.
 */
#include "genapi/FeatureBagText.h"

#include <sstream>

#include "runtime/SdkError.h"

namespace pytav
{
    Tavrin::GenICam::gcstring FeatureBagText(const Tavrin::GenApi::CFeatureBag& bag)
    {
        std::ostringstream os;
        os << bag;
        return os.str();
    }

    void ReadFeatureBag(Tavrin::GenApi::CFeatureBag& bag, const Tavrin::GenICam::gcstring& text)
    {
        std::istringstream is(text.str());
        if ((is >> bag).fail())
        {
            // The bag is cleared before raising, so a read that failed partway leaves no entries
            // behind.
            bag = Tavrin::GenApi::CFeatureBag();
            RaiseSdkError(__LINE__, "CFeatureBag::FromText", "The text is not a feature bag.",
                          Tavrin::GENICAM_ERR_INVALID_ARGUMENT);
        }
    }
}
