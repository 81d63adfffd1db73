/*
 * Binds Bench::Device into the _pybench Python module with pybind11; each bound method releases
 * the GIL for the length of its C++ call.
 */
#include <pybind11/pybind11.h>

#include "Surface.h"

namespace py = pybind11;

PYBIND11_MODULE(_pybench, m)
{
    py::class_<Bench::Device>(m, "Device")
        .def(py::init<>())
        .def("GetValue", &Bench::Device::GetValue, py::call_guard<py::gil_scoped_release>())
        .def("Configure", &Bench::Device::Configure, py::call_guard<py::gil_scoped_release>())
        .def("Pick", py::overload_cast<int>(&Bench::Device::Pick, py::const_), py::call_guard<py::gil_scoped_release>())
        .def("Pick", py::overload_cast<const char*>(&Bench::Device::Pick, py::const_),
             py::call_guard<py::gil_scoped_release>());
}
