// The overhead of the GenApi layer over Aravis's GenICam engine: IInteger::GetValue against
// arv_gc_integer_get_value on the same node, for a register (cached and uncached) and for a
// SwissKnife formula. Prints nanoseconds per call and the ratio (target: at most 1.2).
#include <arv.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "TavGenApi/IInteger.h"
#include "sdk/genapi/internal/AravisNodeMap.h"
#include "sdk/genapi/internal/MemoryPort.h"

namespace
{
    using namespace Tavrin::GenApi;

    const char* const description = R"(<?xml version="1.0"?>
<RegisterDescription ModelName="Bench" VendorName="PyTav">
  <IntReg Name="WidthReg">
    <Address>0x100</Address><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort>
    <Cachable>WriteThrough</Cachable><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess>
  </IntReg>
  <IntReg Name="OffsetReg">
    <Address>0x104</Address><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort>
    <Cachable>WriteThrough</Cachable><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess>
  </IntReg>
  <IntSwissKnife Name="WidthMax">
    <pVariable Name="W">WidthReg</pVariable>
    <pVariable Name="O">OffsetReg</pVariable>
    <Formula>4096 - (W + O) * 2</Formula>
  </IntSwissKnife>
  <Port Name="Device"/>
</RegisterDescription>)";

    constexpr int Calls = 200000;
    constexpr int Runs = 9;

    // Median nanoseconds per call of body over Runs runs of Calls calls.
    double NanosPerCall(const std::function<int64_t()>& body)
    {
        std::vector<double> runs;
        volatile int64_t sink = 0;
        for (int run = 0; run < Runs; ++run)
        {
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < Calls; ++i)
                sink = sink + body();
            const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
            runs.push_back(elapsed.count() / Calls);
        }
        std::sort(runs.begin(), runs.end());
        return runs[Runs / 2];
    }

    void Compare(const char* label, bool registerCache, const char* nodeName)
    {
        Internal::MemoryPort port;
        auto map = Internal::CreateNodeMapFromXml(description, port, "Device", {registerCache});
        auto& ours = dynamic_cast<IInteger&>(*map->GetNode(nodeName));
        dynamic_cast<IInteger&>(*map->GetNode("WidthReg")).SetValue(640);
        dynamic_cast<IInteger&>(*map->GetNode("OffsetReg")).SetValue(32);
        auto* theirs = ARV_GC_INTEGER(arv_gc_get_node(map->Genicam(), nodeName));

        const double direct = NanosPerCall([&] { return arv_gc_integer_get_value(theirs, nullptr); });
        const double layered = NanosPerCall([&] { return ours.GetValue(); });
        std::printf("%-28s  Aravis %8.1f ns   GenApi %8.1f ns   ratio %.2f\n", label, direct, layered,
                    layered / direct);
    }
}

int main()
{
    std::printf("IInteger::GetValue against arv_gc_integer_get_value (median of %d x %d calls)\n", Runs, Calls);
    Compare("IntReg, register cache on", true, "WidthReg");
    Compare("IntReg, register cache off", false, "WidthReg");
    Compare("IntSwissKnife over 2 regs", true, "WidthMax");
    return 0;
}
