// What a GenICam description says about the device it describes.
#pragma once

#include <cstdint>

#include "TavGenApi/GCString.h"
#include "TavGenApi/GCTypes.h"

namespace Tavrin
{
    namespace GenApi
    {
        // Every getter is non-const, so none can be called through a const IDeviceInfo.
        struct IDeviceInfo
        {
            virtual ~IDeviceInfo() = default;
            virtual GenICam::gcstring GetModelName() = 0;
            virtual GenICam::gcstring GetVendorName() = 0;
            virtual GenICam::gcstring GetToolTip() = 0;
            virtual GenICam::gcstring GetStandardNameSpace() = 0;
            // The version of this GenApi implementation.
            virtual void GetGenApiVersion(GenICam::Version_t& Version, uint16_t& Build) = 0;
            // The version getters write into the caller's Version_t, while the name and GUID
            // getters return new strings.
            virtual void GetSchemaVersion(GenICam::Version_t& Version) = 0;
            virtual void GetDeviceVersion(GenICam::Version_t& Version) = 0;
            virtual GenICam::gcstring GetProductGuid() = 0;
            virtual GenICam::gcstring GetVersionGuid() = 0;
        };
    }
}
