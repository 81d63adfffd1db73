// Binding part of feature bags: the bag's text form (what the SDK's stream operators write and
// read) as a string, since Python has no C++ streams to hand them.
#pragma once

#include "TavGenApi/FeatureBag.h"

namespace pytav
{
    Tavrin::GenICam::gcstring FeatureBagText(const Tavrin::GenApi::CFeatureBag& bag);
    // Replaces the bag's contents by those the text describes; GENICAM_ERR_INVALID_ARGUMENT,
    // with the bag left empty, when a line is not an entry, a comment or blank.
    void ReadFeatureBag(Tavrin::GenApi::CFeatureBag& bag, const Tavrin::GenICam::gcstring& text);
}
