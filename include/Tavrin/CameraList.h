// A list of camera handles. It holds a reference to every camera in it, so a live list keeps
// the system in use until it is cleared or destroyed.
#pragma once

#include <vector>

#include "Tavrin/ICameraList.h"

namespace Tavrin
{
    namespace Detail { struct ListAccess; }

    class CameraList : public ICameraList
    {
    public:
        CameraList() = default;
        CameraList(const CameraList& iface) = default;
        CameraList& operator=(const CameraList& iface) = default;
        virtual ~CameraList() = default;

        CameraPtr operator[](unsigned int index) override;
        unsigned int GetSize() const override;
        CameraPtr GetByIndex(unsigned int index) const override;
        CameraPtr GetBySerial(std::string serialNumber) const override;
        CameraPtr GetByDeviceID(std::string deviceID) const override;
        void Clear() override;
        void RemoveBySerial(std::string serialNumber) override;
        void RemoveByIndex(unsigned int index) override;
        void RemoveByDeviceID(std::string deviceID) override;
        void Append(const CameraList& otherList) override;

    private:
        friend struct Detail::ListAccess;
        std::vector<CameraPtr> m_cameras;
    };
}
