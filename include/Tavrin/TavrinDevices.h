// Everything of the system, its interfaces and cameras, their events and logging.
#pragma once

#include "Tavrin/Camera.h"
#include "Tavrin/CameraList.h"
#include "Tavrin/DeviceArrivalEventHandler.h"
#include "Tavrin/DeviceEventHandler.h"
#include "Tavrin/DeviceRemovalEventHandler.h"
#include "Tavrin/ImageEventHandler.h"
#include "Tavrin/Interface.h"
#include "Tavrin/InterfaceEventHandler.h"
#include "Tavrin/InterfaceList.h"
#include "Tavrin/LoggingEventHandler.h"
#include "Tavrin/System.h"
#include "Tavrin/TransportLayerDevice.h"
#include "Tavrin/TransportLayerInterface.h"
#include "Tavrin/TransportLayerStream.h"
#include "Tavrin/TransportLayerSystem.h"
