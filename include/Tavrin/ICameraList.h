// The operations of a camera list, each virtual so that applications can subclass the list.
#pragma once

#include <string>

#include "Tavrin/CameraPtr.h"

namespace Tavrin
{
    class CameraList;

    class ICameraList
    {
    public:
        virtual ~ICameraList() = default;

        // Out-of-range indices, unknown serial numbers and unknown device ids throw
        // (TAVRIN_ERR_INVALID_INDEX, TAVRIN_ERR_INVALID_ID).
        virtual CameraPtr operator[](unsigned int index) = 0;
        virtual unsigned int GetSize() const = 0;
        virtual CameraPtr GetByIndex(unsigned int index) const = 0;
        virtual CameraPtr GetBySerial(std::string serialNumber) const = 0;
        virtual CameraPtr GetByDeviceID(std::string deviceID) const = 0;
        virtual void Clear() = 0;
        virtual void RemoveBySerial(std::string serialNumber) = 0;
        virtual void RemoveByIndex(unsigned int index) = 0;
        virtual void RemoveByDeviceID(std::string deviceID) = 0;
        virtual void Append(const CameraList& otherList) = 0;

    protected:
        ICameraList() = default;
        ICameraList(const ICameraList&) = default;
        ICameraList& operator=(const ICameraList&) = default;
    };
}
