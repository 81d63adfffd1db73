// Reference-counted handle of a camera.
#pragma once

#include <cstddef>

#include "Tavrin/BasePtr.h"

namespace Tavrin
{
    class Camera;
    class ICameraBase;

    // Adds only constructors, so any BasePtr<Camera, ICameraBase> converts to a CameraPtr.
    class CameraPtr : public BasePtr<Camera, ICameraBase>
    {
    public:
        CameraPtr() noexcept = default;
        CameraPtr(std::nullptr_t) noexcept {}
        // The int and long overloads let a literal 0 or NULL build a handle.
        CameraPtr(int mustBeNull) : BasePtr<Camera, ICameraBase>(mustBeNull) {}
        CameraPtr(long mustBeNull) : BasePtr<Camera, ICameraBase>(mustBeNull) {}
        CameraPtr(const BasePtr<Camera, ICameraBase>& other) : BasePtr<Camera, ICameraBase>(other) {}
        // Explicit, so a shared_ptr never turns into a handle unnoticed.
        explicit CameraPtr(std::shared_ptr<Camera> camera) noexcept
            : BasePtr<Camera, ICameraBase>(std::move(camera)) {}
    };
}
