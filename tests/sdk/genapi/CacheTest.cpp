// The node value cache never serves a stale value: two maps of the same description, one that
// caches and one that never does, take the same random sequence of writes (selectors among
// them), changes made by the device behind the map, invalidations and polls; after every step
// each numeric, boolean and enumeration node must read the same in both, or fail in both.
// A failure names the description, the seed and the steps taken.
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <sstream>

#include "TestCamera.h"
#include "sdk/genapi/internal/AravisNodeMap.h"
#include "sdk/genapi/internal/MemoryPort.h"

namespace GenApiTest
{
    namespace
    {
        using Internal = Tavrin::GenApi::Internal::AravisNodeMap;
        using Tavrin::GenApi::Internal::MemoryPort;
        using Tavrin::GenApi::Internal::NodeMapOptions;

        // Each seed gives a reproducible sequence of up to Steps random steps per description, so
        // a logged failure can be replayed.
        constexpr unsigned Seeds[] = {1, 2, 3, 7, 42, 2024};
        constexpr int Steps = 300;

        // A node's value as text, or how reading it failed.
        std::string Read(INode& node, bool ignoreCache = false)
        {
            // Reads by the node's interface, passing ignoreCache through; floats print with %a so
            // no rounding hides a difference, an exception becomes text with its error code so a
            // failure on both sides counts as agreement, and nodes of other kinds read as empty
            // and never differ.
            try
            {
                if (auto* integer = dynamic_cast<IInteger*>(&node))
                    return std::to_string(integer->GetValue(false, ignoreCache));
                if (auto* number = dynamic_cast<IFloat*>(&node))
                {
                    char text[64];
                    std::snprintf(text, sizeof text, "%a", number->GetValue(false, ignoreCache));
                    return text;
                }
                if (auto* boolean = dynamic_cast<IBoolean*>(&node))
                    return boolean->GetValue(false, ignoreCache) ? "true" : "false";
                // Enumerations are compared by integer value rather than by entry name.
                if (auto* enumeration = dynamic_cast<IEnumeration*>(&node))
                    return std::to_string(enumeration->GetIntValue(false, ignoreCache));
            }
            catch (const Tavrin::Exception& e)
            {
                return "error " + std::to_string(e.GetError());
            }
            return {};
        }

        // One description loaded twice, each over registers of its own.
        class Twin
        {
        public:
            // Each map gets its own MemoryPort and both have the register cache off, so the value
            // cache of map 0 is the only difference; names come from map 0 and fix the order of
            // comparisons and step choices.
            explicit Twin(const std::string& xml)
            {
                for (int i = 0; i < 2; ++i)
                    maps[i] = Tavrin::GenApi::Internal::CreateNodeMapFromXml(
                        xml, ports[i], "Device", NodeMapOptions{.registerCache = false, .valueCache = i == 0});
                NodeList_t all;
                maps[0]->GetNodes(all);
                for (INode* node : all)
                    names.push_back(node->GetName().str());
            }

            // Names come from a map of the same description, so the node exists on both sides.
            INode& Node(int side, const std::string& name) { return *maps[side]->GetNode(name.c_str()); }

            // Runs action on the same node of both maps; both must succeed or both fail.
            void Both(const std::string& name, const std::function<void(INode&)>& action, std::ostream& log)
            {
                // An exception is recorded per side rather than rethrown; a mismatch is logged
                // with "!!", which the test looks for afterwards, so the log still holds every
                // step.
                bool failed[2] = {false, false};
                for (int side = 0; side < 2; ++side)
                    try
                    {
                        action(Node(side, name));
                    }
                    catch (const Tavrin::Exception&)
                    {
                        failed[side] = true;
                    }
                if (failed[0] != failed[1])
                    log << "  !! the cached map " << (failed[0] ? "failed" : "succeeded") << " where the other did not\n";
            }

            // The first node whose value differs, as a message; empty when all agree.
            std::string Difference()
            {
                // Compares in node-list order and stops at the first mismatch; side 0 is the
                // caching map, side 1 the one that always goes to the device.
                for (const std::string& name : names)
                {
                    const std::string cached = Read(Node(0, name)), fresh = Read(Node(1, name));
                    if (cached != fresh)
                        return name + " reads " + cached + " from the cache but " + fresh + " from the device";
                }
                return {};
            }

            // Declared before the maps, so the ports are built first and destroyed after the maps
            // created over them.
            MemoryPort ports[2];
            std::unique_ptr<Internal> maps[2];
            std::vector<std::string> names;
        };

        // A value the node may or may not take: mostly within its limits, sometimes beyond.
        template <class Node, class T>
        T Pick(Node& node, std::mt19937_64& random, T fallbackLow, T fallbackHigh)
        {
            // The node's own limits are used when it has them; if reading them throws, the
            // fallback range stands.
            T low = fallbackLow, high = fallbackHigh;
            try
            {
                low = node.GetMin();
                high = node.GetMax();
            }
            catch (const Tavrin::Exception&)
            {
            }
            // One time in eight, or when the limits are unordered (including NaN), the value is 0
            // to 511 regardless of limits, so rejected writes get exercised too.
            if (!(low <= high) || random() % 8 == 0)
                return static_cast<T>(random() % 512);
            if constexpr (std::is_integral_v<T>)
            {
                // Done in unsigned 64 bits so a range spanning most of int64 does not overflow,
                // and a full range uses the raw random value since span + 1 would wrap to zero;
                // for low 16 and high 2048 the span is 2032, giving 16 to 2048, while any wider
                // range reaches at most low + 4095.
                const auto span = static_cast<uint64_t>(high) - static_cast<uint64_t>(low);
                return static_cast<T>(static_cast<uint64_t>(low) + (span == UINT64_MAX ? random() : random() % (span + 1)) % 4096);
            }
            else
            {
                // Floats are clamped to plus or minus 1e6 and stepped in thousandths of the range;
                // with the fallback 0 to 1000 that gives whole numbers.
                const T lo = std::max<T>(low, -1e6), hi = std::min<T>(high, 1e6);
                return lo + (hi - lo) * static_cast<T>(random() % 1001) / 1000;
            }
        }

        // One random step applied to both maps, described in log.
        void Step(Twin& twin, std::mt19937_64& random, std::ostream& log)
        {
            // The node is chosen on map 0 and addressed by name on both.
            const std::string& name = twin.names[random() % twin.names.size()];
            INode& node = twin.Node(0, name);
            // Cases 0, 1 and 2 each come one time in eight; the remaining five in eight are writes
            // through the map.
            switch (random() % 8)
            {
            case 0: // the device changes a register by itself, and the map learns of it
            {
                // Only registers of 1 to 8 bytes are changed behind the map; other nodes, or
                // lengths that cannot be read, make this step do nothing.
                auto* reg = dynamic_cast<IRegister*>(&node);
                int64_t address = 0, length = 0;
                try
                {
                    address = reg ? reg->GetAddress() : 0;
                    length = reg ? reg->GetLength() : 0;
                }
                catch (const Tavrin::Exception&)
                {
                    length = 0;
                }
                if (length <= 0 || length > 8)
                    return;
                // Usually a small value from 0 to 15, one time in four a full random 64-bit value.
                uint64_t bytes = random() % 4 == 0 ? random() : random() % 16;
                // Both ports get the same bytes, so the uncaching map sees the change at once
                // while the caching one must learn of it: NoCache needs nothing, a polled node a
                // poll, any other an explicit invalidation.
                for (MemoryPort& port : twin.ports)
                    port.Write(&bytes, address, length);
                log << "  device writes " << bytes << " to " << name << " (" << length << " bytes at " << address << ")";
                if (node.GetCachingMode() == NoCache)
                    log << ", not cached\n";
                else if (node.GetPollingTime() > 0)
                {
                    log << ", polled after " << node.GetPollingTime() << " ms\n";
                    // Polls with the node's own polling time so its refresh is due.
                    for (auto& map : twin.maps)
                        map->Poll(node.GetPollingTime());
                }
                else
                {
                    log << ", invalidated\n";
                    twin.Both(name, [](INode& n) { n.InvalidateNode(); }, log);
                }
                return;
            }
            case 1:
                log << "  invalidate " << name << "\n";
                twin.Both(name, [](INode& n) { n.InvalidateNode(); }, log);
                return;
            case 2:
            {
                // A random elapsed time of 0 to 1499 ms, which may or may not reach a node's
                // polling time.
                const int64_t elapsed = static_cast<int64_t>(random() % 1500);
                log << "  poll " << elapsed << " ms\n";
                for (auto& map : twin.maps)
                    map->Poll(elapsed);
                return;
            }
            default: // a write through the map
                break;
            }
            // Each value is built once before Both, so the two maps receive the same write.
            if (auto* integer = dynamic_cast<IInteger*>(&node))
            {
                const int64_t value = Pick<IInteger, int64_t>(*integer, random, 0, 4096);
                log << "  " << name << " = " << value << "\n";
                twin.Both(name, [&](INode& n) { dynamic_cast<IInteger&>(n).SetValue(value); }, log);
            }
            else if (auto* number = dynamic_cast<IFloat*>(&node))
            {
                const double value = Pick<IFloat, double>(*number, random, 0, 1000);
                log << "  " << name << " = " << value << "\n";
                twin.Both(name, [&](INode& n) { dynamic_cast<IFloat&>(n).SetValue(value); }, log);
            }
            else if (dynamic_cast<IBoolean*>(&node))
            {
                const bool value = random() % 2;
                log << "  " << name << " = " << value << "\n";
                twin.Both(name, [&](INode& n) { dynamic_cast<IBoolean&>(n).SetValue(value); }, log);
            }
            else if (auto* enumeration = dynamic_cast<IEnumeration*>(&node))
            {
                NodeList_t entries;
                enumeration->GetEntries(entries);
                // Usually the value of a real entry; one time in eight, or when there are no
                // entries, 0 to 7, which may match no entry.
                int64_t value = static_cast<int64_t>(random() % 8);
                if (!entries.empty() && random() % 8 != 0)
                    value = dynamic_cast<IEnumEntry&>(*entries[random() % entries.size()]).GetValue();
                log << "  " << name << " = " << value << "\n";
                twin.Both(name, [&](INode& n) { dynamic_cast<IEnumeration&>(n).SetIntValue(value); }, log);
            }
            else if (dynamic_cast<ICommand*>(&node))
            {
                log << "  execute " << name << "\n";
                twin.Both(name, [](INode& n) { dynamic_cast<ICommand&>(n).Execute(); }, log);
            }
            else if (dynamic_cast<IString*>(&node))
            {
                const std::string value = "v" + std::to_string(random() % 100);
                log << "  " << name << " = \"" << value << "\"\n";
                twin.Both(name, [&](INode& n) { dynamic_cast<IString&>(n).SetValue(value.c_str()); }, log);
            }
            else if (auto* reg = dynamic_cast<IRegister*>(&node))
            {
                int64_t length = 0;
                try
                {
                    // At most 16 bytes are written; a length that cannot be read ends the step.
                    length = std::min<int64_t>(reg->GetLength(), 16);
                }
                catch (const Tavrin::Exception&)
                {
                    return;
                }
                std::vector<uint8_t> bytes(static_cast<size_t>(std::max<int64_t>(length, 0)));
                for (uint8_t& byte : bytes)
                    byte = static_cast<uint8_t>(random());
                log << "  " << name << " set to " << bytes.size() << " random bytes\n";
                twin.Both(name, [&](INode& n) { dynamic_cast<IRegister&>(n).Set(bytes.data(), length); }, log);
            }
        }
    }

    // Parameterised by the path of each description file from CorpusFiles.
    class CacheAgainstDevice : public ::testing::TestWithParam<std::string>
    {
    };

    TEST_P(CacheAgainstDevice, RandomWritesNeverLeaveAStaleValue)
    {
        std::ifstream file(GetParam());
        // The whole file is read into one string and loaded fresh for every seed.
        const std::string xml((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        for (unsigned seed : Seeds)
        {
            // A new twin per seed, so one seed's writes never carry into the next.
            Twin twin(xml);
            std::mt19937_64 random(seed);
            std::ostringstream log;
            // Checked before any step as well, so maps that disagree from the start are caught.
            std::string difference = twin.Difference();
            // Stops at the first difference, so the log ends with the step that caused it.
            for (int step = 0; step < Steps && difference.empty(); ++step)
            {
                Step(twin, random, log);
                difference = twin.Difference();
            }
            const std::string steps = log.str();
            ASSERT_TRUE(difference.empty()) << GetParam() << ", seed " << seed << ": " << difference
                                            << "\nafter these steps:\n" << steps;
            // A step that succeeded on one side only fails the test even when the values still
            // agree.
            ASSERT_EQ(steps.find("!!"), std::string::npos)
                << GetParam() << ", seed " << seed << ": a step went differently\n" << steps;
        }
    }

    INSTANTIATE_TEST_SUITE_P(Descriptions, CacheAgainstDevice, ::testing::ValuesIn(CorpusFiles()),
                             [](const auto& info) {
                                 // Each instance is named after its file stem.
                                 return std::filesystem::path(info.param).stem().string();
                             });

    // The test camera over registers that count their reads.
    class ValueCache : public ::testing::Test
    {
    protected:
        // Counts reads that reach the port, so a value served from the cache shows as zero reads;
        // writes are not counted.
        struct CountingPort : MemoryPort
        {
            void Read(void* buffer, int64_t address, int64_t length) override
            {
                ++reads;
                MemoryPort::Read(buffer, address, length);
            }
            int reads = 0;
        };

        void SetUp() override
        {
            std::ifstream file(DataFile("TestCamera.xml"));
            const std::string xml((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            // Loaded without the options Twin passes, so this map runs with the creation
            // function's defaults.
            map = Tavrin::GenApi::Internal::CreateNodeMapFromXml(xml, port);
        }

        template <class Interface>
        Interface& Get(const char* name)
        {
            return dynamic_cast<Interface&>(*map->GetNode(name));
        }

        // Reads of the device while body runs.
        int DeviceReads(const std::function<void()>& body)
        {
            // The reads are the change in the counter across body.
            const int before = port.reads;
            body();
            return port.reads - before;
        }

        // The device changes a 4-byte register without the map knowing.
        void DeviceSets(int64_t address, uint32_t value) { port.MemoryPort::Write(&value, address, sizeof value); }

        CountingPort port;
        std::unique_ptr<Internal> map;
    };

    // OffsetX and the formula over it are served from the cache on repeated reads, while the
    // NoCache Width and temperature go to the device each time, and GetValue(false, true) bypasses
    // the cache.
    TEST_F(ValueCache, ARepeatedReadStaysOutOfTheDeviceUnlessTheValueIsNoCache)
    {
        auto& offset = Get<IInteger>("OffsetX");      // over a register of the default WriteThrough
        auto& widthMax = Get<IInteger>("WidthMax");   // a formula over OffsetX
        auto& width = Get<IInteger>("Width");         // over the NoCache WidthReg
        auto& temperature = Get<IInteger>("DeviceTemperature"); // NoCache, polled
        for (IInteger* node : {&offset, &widthMax, &width, &temperature})
            node->GetValue();
        EXPECT_TRUE(offset.IsValueCacheValid());
        EXPECT_TRUE(widthMax.IsValueCacheValid());
        EXPECT_FALSE(width.IsValueCacheValid());
        EXPECT_FALSE(temperature.IsValueCacheValid());
        // Ten rounds of both reads must cost no device read at all.
        EXPECT_EQ(DeviceReads([&] {
                      for (int i = 0; i < 10; ++i)
                          offset.GetValue(), widthMax.GetValue();
                  }),
                  0);
        EXPECT_GT(DeviceReads([&] { width.GetValue(); }), 0);
        EXPECT_GT(DeviceReads([&] { temperature.GetValue(); }), 0);
        EXPECT_GT(DeviceReads([&] { offset.GetValue(false, true); }), 0); // IgnoreCache
    }

    // What makes the map read a register again that the device changed behind its back.
    const std::pair<const char*, std::function<void(Internal&)>> Invalidations[] = {
        {"InvalidateNode on the node", [](Internal& map) { map.GetNode("OffsetX")->InvalidateNode(); }},
        {"InvalidateNode on its register", [](Internal& map) { map.GetNode("OffsetXReg")->InvalidateNode(); }},
        {"InvalidateNodes", [](Internal& map) { map.InvalidateNodes(); }},
        {"a write to another node", [](Internal& map) { dynamic_cast<IInteger&>(*map.GetNode("Unrelated")).SetValue(1); }},
        {"a failed write", [](Internal& map) {
             // A negative offset is refused; the map must then read OffsetX from the device again,
             // as the test below checks.
             EXPECT_THROW(dynamic_cast<IInteger&>(*map.GetNode("OffsetX")).SetValue(-8), Tavrin::Exception);
         }},
    };

    // For each way of telling the map, the device changes OffsetX's register at 0x104 behind its
    // back; the cached 0 stays until the map is told, then both OffsetX and WidthMax, a formula
    // over it, show the new value.
    TEST_F(ValueCache, AChangeBehindTheMapIsSeenOnceTheMapIsTold)
    {
        for (const auto& [what, invalidate] : Invalidations)
        {
            SCOPED_TRACE(what);
            auto& offset = Get<IInteger>("OffsetX");
            auto& widthMax = Get<IInteger>("WidthMax");
            offset.SetValue(0);
            EXPECT_EQ(offset.GetValue(), 0);
            // With the offset at 0, WidthMax equals the sensor width by its formula SENSOR -
            // OFFSET, so after the change it must drop by 16.
            const int64_t sensor = widthMax.GetValue();
            DeviceSets(0x104, 16);
            EXPECT_EQ(offset.GetValue(), 0); // cached, as GenApi keeps it
            invalidate(*map);
            EXPECT_EQ(offset.GetValue(), 16);
            EXPECT_EQ(widthMax.GetValue(), sensor - 16);
        }
    }

    // Gain holds one value per selector entry; 10, 11 and 12 are written for entries 0 to 2 and
    // read back twice in another order, so a value cached under an earlier selector would show up
    // as wrong.
    TEST_F(ValueCache, EachSelectorValueReadsItsOwnSelectedValue)
    {
        auto& selector = Get<IEnumeration>("GainSelector");
        auto& gain = Get<IInteger>("Gain");
        for (int64_t entry : {0, 1, 2})
        {
            selector.SetIntValue(entry);
            gain.SetValue(10 + entry);
        }
        for (int round = 0; round < 2; ++round)
            for (int64_t entry : {2, 0, 1})
            {
                selector.SetIntValue(entry);
                EXPECT_EQ(selector.GetIntValue(), entry);
                EXPECT_EQ(gain.GetValue(), 10 + entry);
            }
    }
}
