// A camera, with every standard feature of its node map as a quick property. Before Init
// the properties are bound to unavailable nodes (IsAvailable false); Init binds them to
// the device's nodes, DeInit unbinds them. A feature the device lacks stays unavailable.
#pragma once

#include <memory>

#include "Tavrin/CameraBase.h"
#include "Tavrin/CameraDefs.h"
#include "Tavrin/CameraPtr.h"
#include "Tavrin/FeatureMembers.h"

namespace Tavrin
{
    namespace Detail { class CameraFactory; }

    class Camera : public CameraBase
    {
    public:
        ~Camera() override;

        void Init() override;

#define TAVRIN_FEATURE TAVRIN_FEATURE_MEMBER
#define TAVRIN_ENUM_FEATURE TAVRIN_ENUM_FEATURE_MEMBER
#include "Tavrin/CameraFeatures.def"
#undef TAVRIN_FEATURE
#undef TAVRIN_ENUM_FEATURE

    private:
        // Cameras are made by the system's discovery; applications reach them through lists.
        friend class Detail::CameraFactory;
        explicit Camera(std::shared_ptr<Detail::CameraState> state);
    };
}
