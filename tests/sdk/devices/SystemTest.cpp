// The system singleton, its lists and interfaces, over simulated cameras.
#include <atomic>

#include "DevicesFixture.h"

using namespace TavrinTest;

// The fixture configures two simulated cameras whose order and serials are fixed, and lookups by
// serial or by unique ID return the same object as lookup by index.
TEST_F(DevicesTest, DiscoversTheConfiguredSimulatedCamerasWithStableSerials)
{
    cameras = system->GetCameras();
    ASSERT_EQ(cameras.GetSize(), 2u);
    EXPECT_EQ(cameras.GetByIndex(0)->TLDevice.DeviceSerialNumber.GetValue(), "24000001");
    EXPECT_EQ(cameras.GetByIndex(1)->TLDevice.DeviceSerialNumber.GetValue(), "24000002");
    EXPECT_EQ(cameras.GetBySerial("24000002"), cameras.GetByIndex(1));
    // The unique ID is copied out as text and used to find the same camera again.
    const std::string id = cameras.GetByIndex(1)->GetUniqueID().c_str();
    EXPECT_EQ(cameras.GetByDeviceID(id), cameras.GetByIndex(1));

    // The same camera object comes back from every later enumeration.
    CameraList again = system->GetCameras();
    // Comparing pointers from two separate enumerations shows the system reuses one object per
    // camera.
    EXPECT_EQ(again.GetBySerial("24000001"), cameras.GetBySerial("24000001"));
    // With the same two cameras still present, UpdateCameras reports no change.
    EXPECT_FALSE(system->UpdateCameras());
    // Cleared so its camera references end here; held cameras keep the system in use, as a later
    // test shows.
    again.Clear();
}

// Each misuse throws its own code: an index past the end, through GetByIndex or operator[], is an
// invalid index, and an unknown serial or device ID is an invalid ID.
TEST_F(DevicesTest, ListMisusesThrowTheirCodes)
{
    cameras = system->GetCameras();
    ExpectError(TAVRIN_ERR_INVALID_INDEX, [&] { cameras.GetByIndex(2); });
    ExpectError(TAVRIN_ERR_INVALID_INDEX, [&] { cameras[7]; });
    ExpectError(TAVRIN_ERR_INVALID_ID, [&] { cameras.GetBySerial("nope"); });
    ExpectError(TAVRIN_ERR_INVALID_ID, [&] { cameras.RemoveByDeviceID("nope"); });
    cameras.RemoveBySerial("24000001");
    ASSERT_EQ(cameras.GetSize(), 1u);
    CameraList all = system->GetCameras();
    // Append skips cameras the list already holds, so after one removal, appending the full list
    // of two gives two rather than three.
    cameras.Append(all); // no duplicates
    EXPECT_EQ(cameras.GetSize(), 2u);
    cameras.RemoveByIndex(0);
    EXPECT_EQ(cameras.GetSize(), 1u);
    all.Clear();
}

// Any live CameraPtr, in a list or held on its own, keeps the system in use and makes
// ReleaseInstance fail with resource-in-use.
TEST_F(DevicesTest, ReleaseInstanceIsRefusedWhileCamerasAreHeld)
{
    cameras = system->GetCameras();
    EXPECT_TRUE(system->IsInUse());
    ExpectError(TAVRIN_ERR_RESOURCE_IN_USE, [&] { system->ReleaseInstance(); });
    CameraPtr held = cameras.GetByIndex(0);
    cameras.Clear();
    // Clearing the list is not enough while held still refers to a camera.
    ExpectError(TAVRIN_ERR_RESOURCE_IN_USE, [&] { system->ReleaseInstance(); });
    held = nullptr;
    EXPECT_FALSE(system->IsInUse());
    // Release succeeds only once the last reference is gone; afterwards the released instance
    // refuses GetCameras as not initialized.
    system->ReleaseInstance();
    ExpectError(TAVRIN_ERR_NOT_INITIALIZED, [&] { system->GetCameras(); });
    // A new instance starts afresh.
    system = System::GetInstance();
    // The new instance enumerates both simulated cameras again.
    EXPECT_EQ(system->GetCameras().GetSize(), 2u);
}

TEST_F(DevicesTest, GetInstanceSharesOneSystem)
{
    // GetInstance hands back the same shared system the fixture already holds.
    SystemPtr other = System::GetInstance();
    EXPECT_EQ(other, system);
    const LibraryVersion version = system->GetLibraryVersion();
    EXPECT_EQ(version.major, 2u);
    EXPECT_EQ(version.minor, 4u);
    EXPECT_EQ(version.type, 0u);
    EXPECT_EQ(version.build, 144u);
}

// Both simulated cameras sit on a single interface; its transport layer nodes give the device
// count, and DeviceSelector picks which device the serial node describes, so selector 1 gives the
// second camera.
TEST_F(DevicesTest, InterfacesListTheirCamerasAndTransportLayerValues)
{
    InterfaceList interfaces = system->GetInterfaces();
    ASSERT_EQ(interfaces.GetSize(), 1u);
    InterfacePtr iface = interfaces.GetByIndex(0);
    cameras = iface->GetCameras();
    EXPECT_EQ(cameras.GetSize(), 2u);
    EXPECT_EQ(iface->TLInterface.InterfaceID.GetValue(), "Tavrin-Simulated");
    EXPECT_EQ(iface->TLInterface.DeviceCount.GetValue(), 2);
    iface->TLInterface.DeviceSelector.SetValue(1);
    EXPECT_EQ(iface->TLInterface.DeviceSerialNumber.GetValue(), "24000002");
    EXPECT_EQ(system->TLSystem.TLID.GetValue(), "Tavrin");
    EXPECT_TRUE(iface->IsValid());
    EXPECT_TRUE(system->IsInUse());
    ExpectError(TAVRIN_ERR_INVALID_INDEX, [&] { interfaces.GetByIndex(1); });
    // The interface pointer and list are dropped before the test ends, like camera references.
    iface = nullptr;
    interfaces.Clear();
}

// Before Init the quick properties are not implemented and the node map is refused; Init binds
// them to the camera's nodes and DeInit unbinds them again.
TEST_F(DevicesTest, QuickPropertiesAreUnavailableBeforeInitAndBoundAfter)
{
    cameras = system->GetCameras();
    camera = cameras.GetByIndex(0);
    EXPECT_EQ(camera->Width.GetAccessMode(), GenApi::NI);
    ExpectError(TAVRIN_ERR_NOT_INITIALIZED, [&] { camera->GetNodeMap(); });
    camera->Init();
    EXPECT_TRUE(GenApi::IsWritable(camera->Width));
    EXPECT_FALSE(GenApi::IsAvailable(camera->LUTIndex)); // the simulator has no LUT
    camera->PixelFormat.SetValue(PixelFormat_Mono16);
    EXPECT_EQ(camera->PixelFormat.GetValue(), PixelFormat_Mono16);
    camera->Width.SetValue(128);
    camera->Height.SetValue(16);
    // Width 128 by height 16 at Mono16's two bytes per pixel: 128 * 16 * 2 = 4096 bytes.
    EXPECT_EQ(camera->PayloadSize.GetValue(), 128 * 16 * 2);
    // The node found by name in the node map holds the same value as the quick property set above.
    auto* width = dynamic_cast<GenApi::IInteger*>(camera->GetNodeMap().GetNode("Width"));
    ASSERT_NE(width, nullptr);
    EXPECT_EQ(width->GetValue(), 128);
    EXPECT_EQ(camera->GetAccessMode(), GenApi::RW);
    camera->DeInit();
    EXPECT_EQ(camera->Width.GetAccessMode(), GenApi::NI);
}

// Values saved into UserSet1 come back on load, overwriting the changes made after the save.
TEST_F(DevicesTest, UserSetRoundTrip)
{
    InitCamera();
    camera->UserSetSelector.SetValue(UserSetSelector_UserSet1);
    camera->ExposureTime.SetValue(2500.0);
    camera->Width.SetValue(96);
    camera->UserSetSave.Execute();
    camera->ExposureTime.SetValue(4000.0);
    camera->Width.SetValue(160);
    camera->UserSetLoad.Execute();
    EXPECT_DOUBLE_EQ(camera->ExposureTime.GetValue(), 2500.0);
    EXPECT_EQ(camera->Width.GetValue(), 96);
}

TEST_F(DevicesTest, PortAccessReachesTheDeviceRegisters)
{
    InitCamera(64, 48);
    uint32_t width = 0;
    // ReadPort goes straight to the simulated device's register, bypassing the node map.
    camera->ReadPort(0x0110, &width, sizeof width); // the simulator's Width register
    EXPECT_EQ(width, 64u);
    const uint32_t wider = 80;
    // A write to the register shows up in the Width node.
    camera->WritePort(0x0110, &wider, sizeof wider);
    EXPECT_EQ(camera->Width.GetValue(), 80);
    // An address outside the simulator's register space fails with an I/O error.
    ExpectError(TAVRIN_ERR_IO, [&] { camera->ReadPort(0xFFFFFF, &width, sizeof width); });
}

// Registering an arrival handler starts discovery, but cameras already present at its first look
// are taken as the starting set and not reported as arrivals.
TEST_F(DevicesTest, CamerasPresentAtTheFirstLookAreNotArrivals)
{
    class Counter : public DeviceArrivalEventHandler
    {
    public:
        void OnDeviceArrival(uint64_t) override { ++count; }
        std::atomic<int> count{0};
    } arrivals;
    system->RegisterEventHandler(arrivals); // starts the discovery poller
    // Waits until discovery has seen both cameras.
    EXPECT_TRUE(Eventually([&] { return system->GetCameras(false, false).GetSize() == 2; }));
    // The extra pause gives any late arrival event time to be counted before the check.
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(arrivals.count, 0);
    system->UnregisterEventHandler(arrivals);
}

// The bag has to write the stored features back in an order the camera accepts, such as width
// before offset, and per selector value for chunk settings.
TEST_F(DevicesTest, FeatureBagRestoresTheCameraSettings)
{
    InitCamera(96, 64);
    camera->PixelFormat.SetValue(PixelFormat_BayerRG8);
    camera->OffsetX.SetValue(32);
    camera->Gain.SetValue(3.0);
    camera->ChunkSelector.SetValue(ChunkSelector_Gain);
    camera->ChunkEnable.SetValue(false);
    GenApi::CFeatureBag bag;
    EXPECT_GT(bag.StoreToBag(&camera->GetNodeMap()), 10);

    camera->PixelFormat.SetValue(PixelFormat_Mono16);
    camera->OffsetX.SetValue(0);
    camera->Width.SetValue(2448); // wider than the stored offset allows: the bag must reorder
    camera->Gain.SetValue(0.0);
    camera->ChunkEnable.SetValue(true);
    GenICam::gcstring_vector errors;
    // On failure the first recorded load error is printed.
    EXPECT_TRUE(bag.LoadFromBag(&camera->GetNodeMap(), true, &errors)) << (errors.empty() ? "" : errors[0].c_str());
    EXPECT_EQ(camera->PixelFormat.GetValue(), PixelFormat_BayerRG8);
    EXPECT_EQ(camera->Width.GetValue(), 96);
    EXPECT_EQ(camera->OffsetX.GetValue(), 32);
    EXPECT_DOUBLE_EQ(camera->Gain.GetValue(), 3.0);
    // ChunkEnable depends on ChunkSelector, so the selector is set again before reading the value
    // restored for Gain.
    camera->ChunkSelector.SetValue(ChunkSelector_Gain);
    EXPECT_FALSE(camera->ChunkEnable.GetValue());
    camera->ChunkEnable.SetValue(true);
}
