// Node-change callbacks: who hears about a write, deregistration, polling.
#include <chrono>
#include <future>
#include <map>
#include <memory>
#include <thread>

#include "TavGenApi/Lifetime.h"

#include "TestCamera.h"

namespace GenApiTest
{
    // Fixture that counts callback calls per node name. Each test registers through Listen and
    // then compares heard against the exact set of nodes it expects, so a missing call and an
    // extra call both fail.
    class Callbacks : public TestCamera
    {
    protected:
        // Counts calls per node name.
        CallbackHandleType Listen(const char* name, ECallbackType type = cbPostInsideLock)
        {
            // The lambda captures this, so every call lands in this fixture's heard. The returned
            // handle is what Deregister and DeregisterCallback take.
            return Register(map.GetNode(name), [this](INode* node) { ++heard[node->GetName().str()]; }, type);
        }

        // An ordered map, so EXPECT_EQ compares whole contents. A name that is absent means its
        // callback never ran. Lookups such as heard["Width"] insert a zero entry when the name is
        // missing.
        std::map<std::string, int> heard;
    };

    TEST_F(Callbacks, AWriteReachesTheNodeAndItsDependentsOnly)
    {
        // Unrelated, ExposureTime and FrameTime are listened to here as well. An OffsetX write
        // that reached them would show up as extra entries in the map comparison.
        for (const char* name : {"OffsetX", "Width", "WidthMax", "OffsetXMax", "Unrelated", "ExposureTime", "FrameTime"})
            Listen(name);
        Get<IInteger>("OffsetX").SetValue(8);
        // Only the written node and the nodes that depend on it appear, each with a count of
        // exactly 1.
        EXPECT_EQ(heard, (std::map<std::string, int>{{"OffsetX", 1}, {"Width", 1}, {"WidthMax", 1}, {"OffsetXMax", 1}}));

        heard.clear();
        Get<IInteger>("ExposureTimeRaw").SetValue(100); // through the raw integer: the converter and formula follow
        // ExposureTimeRaw itself has no listener, so only the two nodes that follow it are
        // counted.
        EXPECT_EQ(heard, (std::map<std::string, int>{{"ExposureTime", 1}, {"FrameTime", 1}}));

        heard.clear();
        Get<IInteger>("Unrelated").SetValue(5);
        EXPECT_EQ(heard, (std::map<std::string, int>{{"Unrelated", 1}}));

        heard.clear();
        // This is the same node as the write above, with only the value changed, so the exception
        // comes from the value 5000 and not from the node.
        EXPECT_THROW(Get<IInteger>("Unrelated").SetValue(5000), Tavrin::Exception);
        EXPECT_TRUE(heard.empty()) << "a refused write changes nothing";
    }

    TEST_F(Callbacks, ANodesLifetimeIsReadWhileACallbackHoldsTheMap)
    {
        // A binding asks for a node's lifetime while holding a lock of its own (the interpreter's)
        // that a callback running under the map's lock may be waiting for: the lifetime must not
        // wait for the map.
        INode* width = map.GetNode("Width");
        // The promise sits in a shared_ptr copied into the detached thread. It stays alive even if
        // the callback stops waiting after the timeout.
        auto read = std::make_shared<std::promise<void>>();
        std::future<void> done = read->get_future();
        bool inTime = false;
        Register(width, [&](INode*) {
            // The lifetime is read on another thread while this callback still runs under the
            // map's lock. If LifetimeOf waited for that lock, this thread would block and the
            // five-second wait below would time out.
            std::thread([read, width] {
                (void)LifetimeOf(width);
                read->set_value();
            }).detach();
            // inTime is true only when the other thread finished while the callback was still
            // inside the write.
            inTime = done.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
        });
        Get<IInteger>("Width").SetValue(64);
        EXPECT_TRUE(inTime);
        // The test waits unconditionally, so the detached thread is done with width before the
        // fixture's map is destroyed.
        done.wait();
    }

    TEST_F(Callbacks, SelectorsAndAvailabilityLinksCount)
    {
        Listen("Gain");
        Listen("TriggerSoftware");
        // A selector change reaches Gain, and the TriggerMode change reaches TriggerSoftware. Each
        // is expected exactly once.
        Get<IEnumeration>("GainSelector").FromString("Red");
        Get<IEnumeration>("TriggerMode").FromString("On");
        EXPECT_EQ(heard, (std::map<std::string, int>{{"Gain", 1}, {"TriggerSoftware", 1}}));
    }

    TEST_F(Callbacks, DeregisteringIsOnceOnly)
    {
        const CallbackHandleType first = Listen("Width");
        const CallbackHandleType second = Listen("Width");
        // Two registrations on one node get distinct handles, and both fire, so one write counts
        // 2.
        EXPECT_NE(first, second);
        Get<IInteger>("Width").SetValue(64);
        EXPECT_EQ(heard["Width"], 2);
        // The fixture's Deregister and the node's own DeregisterCallback each accept a live handle
        // once and refuse it afterwards.
        EXPECT_TRUE(Deregister(second));
        EXPECT_FALSE(Deregister(second)) << "a handle used twice is refused";
        Get<IInteger>("Width").SetValue(72);
        EXPECT_EQ(heard["Width"], 3);
        EXPECT_TRUE(map.GetNode("Width")->DeregisterCallback(first));
        EXPECT_FALSE(map.GetNode("Width")->DeregisterCallback(first));
        Get<IInteger>("Width").SetValue(80);
        EXPECT_EQ(heard["Width"], 3);
        // A handle that was never issued is refused as well.
        EXPECT_FALSE(Deregister(123456789));
    }

    TEST_F(Callbacks, ACallbackMayDeregisterItselfAndReadNodes)
    {
        CallbackHandleType handle = 0;
        int64_t seen = 0;
        // handle is captured by reference, so inside the callback it already holds the value
        // Register returned.
        handle = Register(map.GetNode("Width"), [&](INode* node) {
            seen = CIntegerPtr(node)->GetValue(); // re-entering the map from the callback
            // The callback removes itself during the first write, so the second write to 104 must
            // not run it and seen stays 96.
            EXPECT_TRUE(Deregister(handle));
        });
        Get<IInteger>("Width").SetValue(96);
        Get<IInteger>("Width").SetValue(104);
        EXPECT_EQ(seen, 96);
    }

    TEST_F(Callbacks, OutsideLockCallbacksRunAfterTheWrite)
    {
        Listen("Width", cbPostOutsideLock);
        Listen("Width", cbPostInsideLock);
        Get<IInteger>("Width").SetValue(64);
        // One write fires both kinds of callback, once each.
        EXPECT_EQ(heard["Width"], 2);
    }

    TEST_F(Callbacks, PollingAndInvalidation)
    {
        Listen("DeviceTemperature");
        Listen("Width");
        // The first poll is expected to fire nothing. The second fires only DeviceTemperature, and
        // Width stays silent through both polls.
        map.Poll(60);
        EXPECT_TRUE(heard.empty());
        map.Poll(60);
        EXPECT_EQ(heard, (std::map<std::string, int>{{"DeviceTemperature", 1}}));
        // Invalidating a single node fires only that node's callback. InvalidateNodes then fires
        // both nodes once more.
        map.GetNode("Width")->InvalidateNode();
        EXPECT_EQ(heard["Width"], 1);
        map.InvalidateNodes();
        EXPECT_EQ(heard, (std::map<std::string, int>{{"DeviceTemperature", 2}, {"Width", 2}}));
    }

    TEST_F(Callbacks, ReloadingDropsRegistrations)
    {
        const CallbackHandleType handle = Listen("Width");
        // Reloading the description drops the old registration. Its handle is refused afterwards,
        // and later writes reach no earlier callback.
        map.LoadXMLFromFile(DataFile("TestCamera.xml").c_str());
        EXPECT_FALSE(Deregister(handle));
        Get<IInteger>("Width").SetValue(64);
        EXPECT_TRUE(heard.empty());
    }
}
