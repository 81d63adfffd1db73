// Binding part of the GenApi family: list results of node operations.
#include "genapi/NodeLists.h"

#include "runtime/CallFrame.h"

namespace pytav
{
    namespace
    {
        // Throws PythonError with SystemError when the type table has no descriptor of that name.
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
            // The descriptor is looked up once per Element type, on first use, and a later call
            // with another typeName for the same Element keeps the first descriptor. If Descriptor
            // throws, the next call tries again.
            static TypeDescriptor* const type = Descriptor(typeName);
            // Every slot stays null until it is set below, and an empty vector gives an empty
            // list.
            PyObject* list = PyList_New(static_cast<Py_ssize_t>(nodes.size()));
            if (!list)
                return nullptr;
            for (size_t i = 0; i < nodes.size(); ++i)
            {
                PyObject* item = Pointer<Element, -1>::MakeAs(nodes[i], type);
                if (!item)
                {
                    // Releasing a list with some null slots is allowed, so a failure midway leaves
                    // nothing behind.
                    Py_DECREF(list);
                    return nullptr;
                }
                // PyList_SET_ITEM takes over the reference to item, so it is not released here.
                PyList_SET_ITEM(list, static_cast<Py_ssize_t>(i), item);
            }
            return list;
        }

        PyObject* ToPython(const Tavrin::GenApi::NodeList_t& nodes) { return WrapAll(nodes, "Tavrin::GenApi::INode *"); }
        PyObject* ToPython(const Tavrin::GenApi::FeatureList_t& values)
        {
            return WrapAll(values, "Tavrin::GenApi::IValue *");
        }
        // Texts are converted as strings rather than wrapped, and overload resolution on the list
        // type picks which of the three builds the result.
        PyObject* ToPython(const Tavrin::GenICam::gcstring_vector& texts) { return TextList(texts); }

        // The Python list of what `fill` puts into a fresh SDK list.
        template <class List, class Fill>
        PyObject* Filled(Fill&& fill)
        {
            // For example, Filled<NodeList_t> fills an empty NodeList_t through the lambda, then
            // calls ToPython(NodeList_t), which wraps each node as an INode pointer.
            List list;
            fill(list);
            return ToPython(list);
        }
    }

    PyObject* TextList(const Tavrin::GenICam::gcstring_vector& texts)
    {
        // The list is built the same way as WrapAll's lists, but each item is a new string from
        // FromGcstring.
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
        // Each function below passes a lambda that fills the fresh list from one SDK query; the
        // arguments it captures by reference, such as incremental or linkType, go to that query
        // unchanged.
        return Filled<Tavrin::GenICam::gcstring_vector>([&](auto& names) { node.GetPropertyNames(names); });
    }

    PyObject* EnumEntries(Tavrin::GenApi::IEnumeration& enumeration)
    {
        return Filled<Tavrin::GenApi::NodeList_t>([&](auto& entries) { enumeration.GetEntries(entries); });
    }

    PyObject* CategoryFeatures(const Tavrin::GenApi::ICategory& category)
    {
        return Filled<Tavrin::GenApi::FeatureList_t>([&](auto& features) { category.GetFeatures(features); });
    }

    PyObject* SelectedFeatures(const Tavrin::GenApi::ISelector& selector)
    {
        return Filled<Tavrin::GenApi::FeatureList_t>([&](auto& features) { selector.GetSelectedFeatures(features); });
    }

    PyObject* SelectingFeatures(const Tavrin::GenApi::ISelector& selector)
    {
        return Filled<Tavrin::GenApi::FeatureList_t>([&](auto& features) { selector.GetSelectingFeatures(features); });
    }

    PyObject* SelectorList(Tavrin::GenApi::CSelectorSet& set, bool incremental)
    {
        // Both SelectorList overloads give IValue wrappers, whether the source is a selector set
        // or a digit.
        return Filled<Tavrin::GenApi::FeatureList_t>([&](auto& selectors) { set.GetSelectorList(selectors, incremental); });
    }

    PyObject* SelectorList(Tavrin::GenApi::ISelectorDigit& digit, bool incremental)
    {
        return Filled<Tavrin::GenApi::FeatureList_t>([&](auto& selectors) { digit.GetSelectorList(selectors, incremental); });
    }

    PyObject* Parents(const Tavrin::GenApi::INode& node)
    {
        return Filled<Tavrin::GenApi::NodeList_t>([&](auto& parents) { node.GetParents(parents); });
    }

    PyObject* Children(const Tavrin::GenApi::INode& node, Tavrin::GenApi::ELinkType linkType)
    {
        return Filled<Tavrin::GenApi::NodeList_t>([&](auto& children) { node.GetChildren(children, linkType); });
    }

    PyObject* MapNodes(const Tavrin::GenApi::INodeMap& map)
    {
        return Filled<Tavrin::GenApi::NodeList_t>([&](auto& nodes) { map.GetNodes(nodes); });
    }
}
