// The GenICam description the simulated camera serves.
#pragma once

#include <string_view>

namespace Tavrin::Sim
{
    std::string_view CameraXml();
}
