// The simulated camera as an Aravis device: a memory-backed ArvDevice serving the
// simulator's GenICam description, so that the GenApi layer reads and writes its features
// exactly as it does a real camera's.
#pragma once

#include <memory>

#include <arv.h>

#include "sdk/sim/internal/SimulatedCamera.h"

namespace Tavrin::Sim
{
    // A new reference (release with g_object_unref). The device keeps the camera alive.
    ArvDevice* NewSimulatedDevice(std::shared_ptr<SimulatedCamera> camera);
    // The camera behind a device made by NewSimulatedDevice, null for any other device.
    SimulatedCamera* SimulatedCameraOf(ArvDevice* device);
}
