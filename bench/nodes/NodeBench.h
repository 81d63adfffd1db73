// One small node map whose integer and float features are served from the register cache, so
// that a GetValue measures the call path, not the device; and the bare C++ loop over the same
// call, for the binding overhead.
#pragma once

#include <chrono>
#include <cstdint>

#include "TavGenApi/IFloat.h"
#include "TavGenApi/IInteger.h"
#include "TavGenApi/NodeMap.h"
#include "TavGenApi/Pointer.h"

namespace NodeBench
{
    inline const char* const Description = R"(<?xml version="1.0"?>
<RegisterDescription ModelName="NodeBench" VendorName="PyTav">
  <Integer Name="Width"><pValue>WidthReg</pValue><Min>16</Min><Max>4096</Max></Integer>
  <IntReg Name="WidthReg">
    <Address>0x100</Address><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort>
    <Cachable>WriteThrough</Cachable><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess>
  </IntReg>
  <Float Name="ExposureTime"><pValue>ExposureTimeReg</pValue><Min>10</Min><Max>1000000</Max></Float>
  <FloatReg Name="ExposureTimeReg">
    <Address>0x108</Address><Length>8</Length><AccessMode>RW</AccessMode><pPort>Device</pPort>
    <Cachable>WriteThrough</Cachable><Endianess>LittleEndian</Endianess>
  </FloatReg>
  <Port Name="Device"/>
</RegisterDescription>)";

    // Owns the map; hands out its nodes borrowed, already written once so their values are cached.
    class Map
    {
    public:
        Map()
        {
            m_map.LoadXMLFromString(Description);
            Integer()->SetValue(640);
            Float()->SetValue(5000.0);
            Integer()->GetValue();
            Float()->GetValue();
        }
        Tavrin::GenApi::IInteger* Integer() const
        {
            return dynamic_cast<Tavrin::GenApi::IInteger*>(m_map.GetNode("Width"));
        }
        Tavrin::GenApi::IFloat* Float() const
        {
            return dynamic_cast<Tavrin::GenApi::IFloat*>(m_map.GetNode("ExposureTime"));
        }
        Tavrin::GenApi::IBase* FloatBase() const { return Float(); }

    private:
        Tavrin::GenApi::NodeMap m_map;
    };

    // Nanoseconds per call of the bare C++ GetValue, median-free: the benchmark repeats it.
    template <class Call>
    double NanosecondsPerCall(Call call, int calls)
    {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < calls; ++i)
            call();
        const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
        return elapsed.count() / calls;
    }
    inline double BareIntegerNs(int calls)
    {
        Map map;
        auto* node = map.Integer();
        volatile int64_t sink = 0;
        return NanosecondsPerCall([&] { sink = node->GetValue(); }, calls);
    }
    inline double BareFloatPointerNs(int calls)
    {
        Map map;
        const Tavrin::GenApi::CFloatPtr pointer(map.FloatBase());
        volatile double sink = 0;
        return NanosecondsPerCall([&] { sink = pointer->GetValue(); }, calls);
    }
}
