// How the updater reaches a camera by its serial number: through the system's cameras, unless
// a test installs a locator of its own.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "TavGenApi/INodeMap.h"

namespace TavUpdate::Detail
{
    // The node map of the camera with that serial, kept alive by the returned handle; null when
    // there is no such camera.
    using CameraLocator = std::function<std::shared_ptr<Tavrin::GenApi::INodeMap>(const std::string& serial)>;

    // Null restores the system's cameras.
    void SetCameraLocator(CameraLocator locator);
}
