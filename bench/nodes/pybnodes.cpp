// The benchmark's node operations bound by pybind11, releasing the interpreter lock like the
// other two bindings.
#include <pybind11/pybind11.h>

#include "NodeBench.h"

namespace py = pybind11;
using namespace Tavrin::GenApi;

PYBIND11_MODULE(_pybnodes, m)
{
    py::class_<IBase, std::unique_ptr<IBase, py::nodelete>>(m, "IBase");
    py::class_<IInteger, std::unique_ptr<IInteger, py::nodelete>>(m, "IInteger")
        .def("GetValue", &IInteger::GetValue, py::arg("Verify") = false, py::arg("IgnoreCache") = false,
             py::call_guard<py::gil_scoped_release>());
    py::class_<CFloatPtr>(m, "CFloatPtr")
        .def(py::init([](const NodeBench::Map& map) { return CFloatPtr(map.FloatBase()); }))
        .def(
            "GetValue", [](const CFloatPtr& pointer, bool verify, bool ignoreCache) { return pointer->GetValue(verify, ignoreCache); },
            py::arg("Verify") = false, py::arg("IgnoreCache") = false, py::call_guard<py::gil_scoped_release>());
    py::class_<NodeBench::Map>(m, "Map")
        .def(py::init<>())
        .def("Integer", &NodeBench::Map::Integer, py::return_value_policy::reference);
    m.attr("Description") = NodeBench::Description;
    m.def("BareIntegerNs", &NodeBench::BareIntegerNs);
    m.def("BareFloatPointerNs", &NodeBench::BareFloatPointerNs);
}
