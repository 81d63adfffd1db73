// Maps over other register sources: a port given by the program, an Aravis device; and many
// threads on one map.
#include <arv.h>

#include <atomic>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>

#include "TestCamera.h"
#include "sdk/genapi/internal/AravisNodeMap.h"

namespace GenApiTest
{
    namespace
    {
        // Registers that count their reads, as a transport layer computing values live would.
        class CountingPort : public IPort
        {
        public:
            // Reporting RW lets the map both read and write through this port.
            EAccessMode GetAccessMode() const override { return RW; }
            // Every read is counted under the lock, failing ones included, so the tests can see
            // how often the map really went to the port.
            void Read(void* buffer, int64_t address, int64_t length) override
            {
                std::lock_guard lock(mutex);
                ++reads;
                // The Broken register sits at this address, so reading it always ends in the
                // port's own timeout.
                if (address == 0xDEAD)
                    TAVRIN_THROW(Tavrin::GENICAM_ERR_TIMEOUT, "the device did not answer");
                // Address 0x100 always yields 777 whatever was written, like a value the device
                // computes. Other addresses give what was last written there, or 0, since
                // map::operator[] inserts a missing key.
                const uint32_t value = address == 0x100 ? 777 : bytes[address];
                // At most four bytes are copied; a shorter length takes only the leading bytes of
                // value.
                std::memcpy(buffer, &value, std::min<int64_t>(length, sizeof value));
            }
            void Write(const void* buffer, int64_t address, int64_t length) override
            {
                std::lock_guard lock(mutex);
                uint32_t value = 0;
                // Only up to four bytes are kept per address. A write never spills into
                // neighbouring addresses.
                std::memcpy(&value, buffer, std::min<int64_t>(length, sizeof value));
                bytes[address] = value;
            }
            // The mutex guards both bytes and reads, because the map may call the port from
            // several threads.
            std::mutex mutex;
            std::map<int64_t, uint32_t> bytes;
            int reads = 0;
        };

        // Three registers share the port named Device: Live reads the always-777 address, Broken
        // reads the failing address, and Stored is read-write.
        const char* const live = R"(<RegisterDescription>
  <IntReg Name="Live"><Address>0x100</Address><Length>4</Length><AccessMode>RO</AccessMode><pPort>Device</pPort></IntReg>
  <IntReg Name="Broken"><Address>0xDEAD</Address><Length>4</Length><AccessMode>RO</AccessMode><pPort>Device</pPort></IntReg>
  <IntReg Name="Stored"><Address>0x200</Address><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort></IntReg>
  <Port Name="Device"/>
</RegisterDescription>)";
    }

    // Before Connect, the port node serves its own memory. After Connect, every register access
    // goes through CountingPort.
    TEST(Ports, AConnectedPortServesTheRegisters)
    {
        CountingPort port;
        NodeMap map;
        map.LoadXMLFromString(live);
        EXPECT_EQ(CIntegerPtr(map.GetNode("Live"))->GetValue(), 0) << "memory until connected";
        // Connect without a name attaches to the description's port. Naming a port the description
        // lacks returns false.
        EXPECT_TRUE(map.Connect(&port));
        EXPECT_FALSE(map.Connect(&port, "NoSuchPort"));
        EXPECT_EQ(CIntegerPtr(map.GetNode("Live"))->GetValue(), 777);
        EXPECT_EQ(CIntegerPtr(map.GetNode("Live"))->GetValue(), 777);
        // Live is read twice and reads counts two, so no value is cached between calls.
        EXPECT_EQ(port.reads, 2) << "uncached registers are read every time";
        CIntegerPtr(map.GetNode("Stored"))->SetValue(5);
        // The write reached CountingPort::Write at Stored's address, not map-owned memory.
        EXPECT_EQ(port.bytes[0x200], 5u);
        // The port's own error comes through unchanged.
        EXPECT_TAVRIN_ERROR(CIntegerPtr(map.GetNode("Broken"))->GetValue(), Tavrin::GENICAM_ERR_TIMEOUT);
        // One failed register read does not spoil later reads on the same port.
        EXPECT_EQ(CIntegerPtr(map.GetNode("Live"))->GetValue(), 777);
    }

    TEST(Ports, InternalFactoryOverAPortAndOverADevice)
    {
        CountingPort port;
        // The factory builds a map over a caller-given port and keeps the device name it is given.
        auto fromXml = Tavrin::GenApi::Internal::CreateNodeMapFromXml(live, port, "TLDevice");
        EXPECT_EQ(fromXml->GetDeviceName(), "TLDevice");
        EXPECT_EQ(CIntegerPtr(fromXml->GetNode("Live"))->GetValue(), 777);

        // arv_fake_device_new creates a simulated Aravis device, and the map built over it takes
        // its nodes and values from that device.
        ArvDevice* device = arv_fake_device_new("GENAPI-TEST", nullptr);
        ASSERT_NE(device, nullptr);
        {
            auto map = Tavrin::GenApi::Internal::CreateNodeMapForDevice(device);
            CIntegerPtr width(map->GetNode("Width"));
            ASSERT_TRUE(width.IsValid());
            // Writes pass through to the device, which Aravis confirms by reading Width back.
            width->SetValue(640);
            EXPECT_EQ(arv_device_get_integer_feature_value(device, "Width", nullptr), 640);
            // A value outside the device's range is refused with out-of-range.
            EXPECT_TAVRIN_ERROR(width->SetValue(1 << 20), Tavrin::GENICAM_ERR_OUT_OF_RANGE);
            EXPECT_GT(map->GetNumNodes(), 20u);
            // A device-backed map refuses to be connected to another port.
            EXPECT_FALSE(map->Connect(&port)) << "a device's registers stay the device's";
            EXPECT_EQ(CStringPtr(map->GetNode("DeviceID"))->GetValue(), "GENAPI-TEST");
        }
        // The map lives in the inner scope, so it is destroyed before the last device reference is
        // dropped here.
        g_object_unref(device);
    }

    // Four threads run 300 iterations each. Odd threads write Width while even threads read
    // OffsetX's maximum, which depends on Width, and every thread writes ExposureTime.
    TEST_F(TestCamera, ManyThreadsOnOneMap)
    {
        std::atomic<int> heard{0};
        // The callback runs on the thread that made each Width change, so the counter must be
        // atomic.
        Register(map.GetNode("Width"), [&](INode*) { ++heard; });
        std::atomic<bool> failed{false};
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t)
            threads.emplace_back([&, t] {
                try
                {
                    for (int i = 0; i < 300; ++i)
                    {
                        // The value 16 + 8 * (i % 100) runs from 16 to 808 in steps of 8. Every
                        // written value therefore lies on Width's increment and is never below its
                        // minimum.
                        if (t % 2)
                            Get<IInteger>("Width").SetValue(16 + 8 * (i % 100));
                        else if (Get<IInteger>("OffsetX").GetMax() < 0)
                            failed = true;
                        // A negative OffsetX maximum above would mean the limit was computed from
                        // a half-updated state.
                        Get<IFloat>("ExposureTime").SetValue(10.0 + t);
                    }
                }
                catch (const std::exception& e)
                {
                    ADD_FAILURE() << e.what();
                    // An exception in a worker is reported from that thread and also flagged,
                    // because the thread cannot fail the test by returning.
                    failed = true;
                }
            });
        for (auto& thread : threads)
            thread.join();
        EXPECT_FALSE(failed);
        // Two writing threads times 300 writes gives 600. Each write must notify exactly once,
        // even when two threads write equal values.
        EXPECT_EQ(heard, 600);
    }
}
