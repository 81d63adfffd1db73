// Forward declarations of the GenApi node interfaces that the system, interface and camera
// classes hand out by reference, so that their headers stay light.
#pragma once

namespace Tavrin
{
    namespace GenApi
    {
        struct INodeMap;
        struct INode;
        struct IInteger;
        struct IFloat;
        struct IBoolean;
        struct ICommand;
        struct IString;
        struct IRegister;
        struct IEnumeration;
        template <typename EnumT>
        struct IEnumerationT;
    }
}
