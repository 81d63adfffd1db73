// Makes the camera objects of discovered devices.
#pragma once

#include <memory>

#include "Tavrin/Camera.h"
#include "sdk/devices/internal/CameraState.h"

namespace Tavrin::Detail
{
    class CameraFactory
    {
    public:
        static std::shared_ptr<Camera> Make(std::shared_ptr<CameraState> state);
    };

    // The state behind a camera object.
    struct CameraAccess
    {
        static CameraState& State(const CameraBase& camera) { return *camera.m_state; }
    };
}
