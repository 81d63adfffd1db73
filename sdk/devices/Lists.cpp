// Camera and interface lists: plain vectors of handles with lookups that throw on a miss.
#include "Tavrin/Camera.h"
#include "Tavrin/CameraList.h"
#include "Tavrin/InterfaceList.h"

#include "sdk/devices/internal/CameraFactory.h"

#include <algorithm>
#include <string>

namespace Tavrin
{
    namespace
    {
        // For example, index 3 on a list of size 3 throws "Index 3 is out of range (size 3)."
        template <class Handles>
        void RequireIndex(const Handles& handles, unsigned int index)
        {
            if (index >= handles.size())
                TAVRIN_THROW(TAVRIN_ERR_INVALID_INDEX, "Index " + std::to_string(index) + " is out of range (size " +
                                                           std::to_string(handles.size()) + ").");
        }

    }

    // Indexing is range-checked just like GetByIndex.
    CameraPtr CameraList::operator[](unsigned int index) { return GetByIndex(index); }
    unsigned int CameraList::GetSize() const { return static_cast<unsigned int>(m_cameras.size()); }

    CameraPtr CameraList::GetByIndex(unsigned int index) const
    {
        RequireIndex(m_cameras, index);
        return m_cameras[index];
    }

    // Linear search over each camera's info; the first match wins, and a miss throws INVALID_ID.
    CameraPtr CameraList::GetBySerial(std::string serialNumber) const
    {
        for (const CameraPtr& camera : m_cameras)
            if (Detail::CameraAccess::State(*camera).Info().serialNumber == serialNumber)
                return camera;
        TAVRIN_THROW(TAVRIN_ERR_INVALID_ID, "No camera with serial number '" + serialNumber + "' in the list.");
    }

    // Same search, matching the device id instead of the serial number.
    CameraPtr CameraList::GetByDeviceID(std::string deviceID) const
    {
        for (const CameraPtr& camera : m_cameras)
            if (Detail::CameraAccess::State(*camera).Info().id == deviceID)
                return camera;
        TAVRIN_THROW(TAVRIN_ERR_INVALID_ID, "No camera with device id '" + deviceID + "' in the list.");
    }

    void CameraList::Clear() { m_cameras.clear(); }

    // GetBySerial throws on a miss before the erase, so find here always hits; only the first
    // matching handle is removed.
    void CameraList::RemoveBySerial(std::string serialNumber)
    {
        const CameraPtr camera = GetBySerial(serialNumber);
        m_cameras.erase(std::find(m_cameras.begin(), m_cameras.end(), camera));
    }

    void CameraList::RemoveByIndex(unsigned int index)
    {
        RequireIndex(m_cameras, index);
        m_cameras.erase(m_cameras.begin() + index);
    }

    void CameraList::RemoveByDeviceID(std::string deviceID)
    {
        const CameraPtr camera = GetByDeviceID(deviceID);
        m_cameras.erase(std::find(m_cameras.begin(), m_cameras.end(), camera));
    }

    // Duplicates are detected by handle equality, not by serial number or id.
    void CameraList::Append(const CameraList& otherList)
    {
        // A camera already present is not added twice.
        for (const CameraPtr& camera : otherList.m_cameras)
            if (std::find(m_cameras.begin(), m_cameras.end(), camera) == m_cameras.end())
                m_cameras.push_back(camera);
    }

    InterfacePtr InterfaceList::operator[](unsigned int index) { return GetByIndex(index); }
    unsigned int InterfaceList::GetSize() const { return static_cast<unsigned int>(m_interfaces.size()); }

    InterfacePtr InterfaceList::GetByIndex(unsigned int index) const
    {
        RequireIndex(m_interfaces, index);
        return m_interfaces[index];
    }

    void InterfaceList::Clear() { m_interfaces.clear(); }

    // A null list is ignored; otherwise the same duplicate check as for cameras applies.
    void InterfaceList::Append(const InterfaceList* otherList)
    {
        if (!otherList)
            return;
        for (const InterfacePtr& iface : otherList->m_interfaces)
            if (std::find(m_interfaces.begin(), m_interfaces.end(), iface) == m_interfaces.end())
                m_interfaces.push_back(iface);
    }
}
