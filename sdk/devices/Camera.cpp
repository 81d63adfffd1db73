// The camera with its quick properties, each bound by feature name to the device's map.
#include "Tavrin/Camera.h"

#include "sdk/devices/internal/CameraFactory.h"

#define TAVRIN_FEATURE TAVRIN_BIND_FEATURE
#define TAVRIN_ENUM_FEATURE TAVRIN_BIND_ENUM_FEATURE
#define TAVRIN_FEATURE_NODES (state->Features())

namespace Tavrin
{
    Camera::Camera(std::shared_ptr<Detail::CameraState> state)
        : CameraBase(state)
#include "Tavrin/CameraFeatures.def"
    {
    }

    Camera::~Camera() = default;

    void Camera::Init() { CameraBase::Init(); }

    namespace Detail
    {
        std::shared_ptr<Camera> CameraFactory::Make(std::shared_ptr<CameraState> state)
        {
            // The deleter keeps the state (and the node maps the transport-layer members
            // refer to) alive until the camera object is wholly gone.
            return std::shared_ptr<Camera>(new Camera(state), [state](Camera* camera) { delete camera; });
        }
    }
}
