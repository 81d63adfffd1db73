// The benchmark's node operations bound by pybind11, releasing the interpreter lock like the
// other two bindings.
#include <pybind11/pybind11.h>

#include <arv.h>

#include "NodeBench.h"
#include "sdk/genapi/internal/AravisNodeMap.h"

namespace py = pybind11;
using namespace Tavrin::GenApi;

namespace
{
    // Aravis's own read of one of the benchmark's features, its register cache on, in a C++
    // loop: what reading the node costs bare Aravis in C.
    template <class Read>
    double AravisNs(const char* feature, Read read, int calls)
    {
        // A NodeMap of its own, not NodeBench::Map, whose map is private: the Aravis handle is
        // reached through this map, and the two writes give both registers values before the cache
        // is turned on.
        NodeMap map;
        map.LoadXMLFromString(NodeBench::Description);
        dynamic_cast<IInteger&>(*map.GetNode("Width")).SetValue(640);
        dynamic_cast<IFloat&>(*map.GetNode("ExposureTime")).SetValue(5000.0);
        // The handle is cast to INodeMap and then down to the Aravis-backed map; the reference
        // dynamic_cast throws std::bad_cast if the map is implemented any other way.
        auto& nodes = dynamic_cast<Internal::AravisNodeMap&>(*static_cast<INodeMap*>(map.GetNodeMapHandle()));
        ArvGc* genicam = nodes.Genicam();
        // With the policy set on the Aravis document, reads after the first are served from its
        // register cache and not from the port.
        arv_gc_set_register_cache_policy(genicam, ARV_REGISTER_CACHE_POLICY_ENABLE);
        ArvGcNode* node = arv_gc_get_node(genicam, feature);
        // The untimed read keeps the cache-filling first read out of the average.
        read(node); // fills the register cache
        // Every call reads the same node, and the result is the mean nanoseconds per read over
        // calls.
        return NodeBench::NanosecondsPerCall([&] { read(node); }, calls);
    }

    double AravisIntegerNs(int calls)
    {
        volatile int64_t sink = 0;
        // Writing each result to the volatile sink keeps the compiler from dropping reads whose
        // values are otherwise unused.
        return AravisNs("Width", [&](ArvGcNode* node) { sink = arv_gc_integer_get_value(ARV_GC_INTEGER(node), nullptr); },
                        calls);
    }

    double AravisFloatNs(int calls)
    {
        volatile double sink = 0;
        return AravisNs("ExposureTime", [&](ArvGcNode* node) { sink = arv_gc_float_get_value(ARV_GC_FLOAT(node), nullptr); },
                        calls);
    }
}

PYBIND11_MODULE(_pybnodes, m)
{
    // The nodelete holders mean Python never frees a node; the nodes belong to the NodeMap inside
    // a Map.
    py::class_<IBase, std::unique_ptr<IBase, py::nodelete>>(m, "IBase");
    // call_guard drops the interpreter lock around each GetValue, so every Python-side call pays
    // one release and one reacquire.
    py::class_<IInteger, std::unique_ptr<IInteger, py::nodelete>>(m, "IInteger")
        .def("GetValue", &IInteger::GetValue, py::arg("Verify") = false, py::arg("IgnoreCache") = false,
             py::call_guard<py::gil_scoped_release>());
    // The pointer is built from a Map and borrows that map's node, so Python code has to keep the
    // Map alive while the pointer is in use.
    py::class_<CFloatPtr>(m, "CFloatPtr")
        .def(py::init([](const NodeBench::Map& map) { return CFloatPtr(map.FloatBase()); }))
        .def(
            "GetValue", [](const CFloatPtr& pointer, bool verify, bool ignoreCache) { return pointer->GetValue(verify, ignoreCache); },
            py::arg("Verify") = false, py::arg("IgnoreCache") = false, py::call_guard<py::gil_scoped_release>());
    py::class_<NodeBench::Map>(m, "Map")
        .def(py::init<>())
        .def("Integer", &NodeBench::Map::Integer, py::return_value_policy::reference);
    m.attr("Description") = NodeBench::Description;
    // Both bare loops and both Aravis loops take a call count, build their own map and return mean
    // nanoseconds per call.
    m.def("BareIntegerNs", &NodeBench::BareIntegerNs);
    m.def("BareFloatPointerNs", &NodeBench::BareFloatPointerNs);
    m.def("AravisIntegerNs", &AravisIntegerNs);
    m.def("AravisFloatNs", &AravisFloatNs);
}
