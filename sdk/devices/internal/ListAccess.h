// How the system fills the lists it hands out.
#pragma once

#include "Tavrin/CameraList.h"
#include "Tavrin/InterfaceList.h"

namespace Tavrin::Detail
{
    struct ListAccess
    {
        static void Add(CameraList& list, CameraPtr camera) { list.m_cameras.push_back(std::move(camera)); }
        static void Add(InterfaceList& list, InterfacePtr iface) { list.m_interfaces.push_back(std::move(iface)); }
    };
}
