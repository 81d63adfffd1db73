// Settings of a colour-correction matrix.
#pragma once

#include <string>

#include "Tavrin/TavrinDefs.h"

namespace Tavrin
{
    // A default-constructed record already names a temperature, a matrix type and a sensor;
    // CustomCCMCode starts empty.
    struct CCMSettings
    {
        CCMColorTemperature ColorTemperature = TUNGSTEN_2800K;
        CCMType Type = POLYNOMIAL_9X3;
        CCMSensor Sensor = IMX250;
        std::string CustomCCMCode;
    };
}
