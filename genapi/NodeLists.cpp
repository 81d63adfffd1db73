// Binding part of the GenApi family: list results of node operations.
#include "genapi/NodeLists.h"

#include "runtime/CallFrame.h"

namespace pytav
{
    namespace
    {
        TypeDescriptor* Descriptor(const char* name)
        {
            TypeDescriptor* type = TypeQuery(name);
            if (!type)
                throw PythonError(PyExc_SystemError, "a GenApi type is missing from the type table");
            return type;
        }

        // A Python list of borrowed wrappers of `nodes`, each as `typeName`.
        template <class Element>
        PyObject* WrapAll(const std::vector<Element*>& nodes, const char* typeName)
        {
            LockState locked;
            static TypeDescriptor* const type = Descriptor(typeName);
            PyObject* list = PyList_New(static_cast<Py_ssize_t>(nodes.size()));
            if (!list)
                return nullptr;
            for (size_t i = 0; i < nodes.size(); ++i)
            {
                PyObject* item = Pointer<Element, -1>::MakeAs(nodes[i], type);
                if (!item)
                {
                    Py_DECREF(list);
                    return nullptr;
                }
                PyList_SET_ITEM(list, static_cast<Py_ssize_t>(i), item);
            }
            return list;
        }

        PyObject* Nodes(const Tavrin::GenApi::NodeList_t& nodes) { return WrapAll(nodes, "Tavrin::GenApi::INode *"); }
        PyObject* Values(const Tavrin::GenApi::FeatureList_t& values)
        {
            return WrapAll(values, "Tavrin::GenApi::IValue *");
        }
    }

    PyObject* TextList(const Tavrin::GenICam::gcstring_vector& texts)
    {
        LockState locked;
        PyObject* list = PyList_New(static_cast<Py_ssize_t>(texts.size()));
        if (!list)
            return nullptr;
        for (size_t i = 0; i < texts.size(); ++i)
        {
            PyObject* item = FromGcstring(texts[i]);
            if (!item)
            {
                Py_DECREF(list);
                return nullptr;
            }
            PyList_SET_ITEM(list, static_cast<Py_ssize_t>(i), item);
        }
        return list;
    }

    PyObject* PropertyNames(const Tavrin::GenApi::INode& node)
    {
        Tavrin::GenICam::gcstring_vector names;
        node.GetPropertyNames(names);
        return TextList(names);
    }

    PyObject* EnumEntries(Tavrin::GenApi::IEnumeration& enumeration)
    {
        Tavrin::GenApi::NodeList_t entries;
        enumeration.GetEntries(entries);
        return Nodes(entries);
    }

    PyObject* CategoryFeatures(const Tavrin::GenApi::ICategory& category)
    {
        Tavrin::GenApi::FeatureList_t features;
        category.GetFeatures(features);
        return Values(features);
    }

    PyObject* SelectedFeatures(const Tavrin::GenApi::ISelector& selector)
    {
        Tavrin::GenApi::FeatureList_t features;
        selector.GetSelectedFeatures(features);
        return Values(features);
    }

    PyObject* SelectingFeatures(const Tavrin::GenApi::ISelector& selector)
    {
        Tavrin::GenApi::FeatureList_t features;
        selector.GetSelectingFeatures(features);
        return Values(features);
    }

    PyObject* Parents(const Tavrin::GenApi::INode& node)
    {
        Tavrin::GenApi::NodeList_t parents;
        node.GetParents(parents);
        return Nodes(parents);
    }

    PyObject* Children(const Tavrin::GenApi::INode& node, Tavrin::GenApi::ELinkType linkType)
    {
        Tavrin::GenApi::NodeList_t children;
        node.GetChildren(children, linkType);
        return Nodes(children);
    }

    PyObject* MapNodes(const Tavrin::GenApi::INodeMap& map)
    {
        Tavrin::GenApi::NodeList_t nodes;
        map.GetNodes(nodes);
        return Nodes(nodes);
    }
}
