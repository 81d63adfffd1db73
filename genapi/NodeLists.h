// Binding part of the GenApi family: the Python forms of node operations that fill a list,
// returning a Python list of borrowed node wrappers (or of str) instead.
#pragma once

#include <Python.h>

#include "TavGenApi/GenApi.h"
#include "TavGenApi/NodeRefs.h"
#include "TavGenApi/SelectorSet.h"

namespace pytav
{
    // Each runs with the interpreter lock released and takes it only to build the list.
    PyObject* PropertyNames(const Tavrin::GenApi::INode& node);
    PyObject* EnumEntries(Tavrin::GenApi::IEnumeration& enumeration);
    PyObject* CategoryFeatures(const Tavrin::GenApi::ICategory& category);
    PyObject* SelectedFeatures(const Tavrin::GenApi::ISelector& selector);
    PyObject* SelectingFeatures(const Tavrin::GenApi::ISelector& selector);
    PyObject* SelectorList(Tavrin::GenApi::CSelectorSet& set, bool incremental);
    PyObject* SelectorList(Tavrin::GenApi::ISelectorDigit& digit, bool incremental);
    PyObject* Parents(const Tavrin::GenApi::INode& node);
    PyObject* Children(const Tavrin::GenApi::INode& node, Tavrin::GenApi::ELinkType linkType);
    PyObject* MapNodes(const Tavrin::GenApi::INodeMap& map);
    PyObject* TextList(const Tavrin::GenICam::gcstring_vector& texts);

    // The schema versions a map reads (node maps and the SDK's NodeMap, which is none of them).
    template <class Map>
    PyObject* SchemaVersions(const Map& map)
    {
        Tavrin::GenICam::gcstring_vector versions;
        map.GetSupportedSchemaVersions(versions);
        return TextList(versions);
    }
}
