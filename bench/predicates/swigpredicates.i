// The access predicates bound by SWIG 4 as GenApi is usually bound: every form of IsReadable and
// IsWritable (access mode, IBase pointer and reference, one per node pointer class), so that its
// dispatcher does the work ours does; and the node interfaces they take.
%module swigpredicates
%{
#include "TavGenApi/GenApi.h"
#include "TavGenApi/Access.h"
#include "NodeBench.h"
%}
%include <stdint.i>

namespace Tavrin {
namespace GenApi {
enum EAccessMode { NI, NA, WO, RO, RW, _UndefinedAccesMode };
%define INTERFACE(NAME, BASE)
%nodefaultctor NAME;
%nodefaultdtor NAME;
class NAME : public BASE {};
%enddef
%nodefaultctor IBase;
%nodefaultdtor IBase;
class IBase {};
INTERFACE(ISelector, IBase)
INTERFACE(INode, ISelector)
INTERFACE(IValue, INode)
INTERFACE(ICategory, IValue)
INTERFACE(IBoolean, IValue)
INTERFACE(IInteger, IValue)
INTERFACE(IString, IValue)
INTERFACE(IRegister, IValue)
INTERFACE(IEnumeration, IValue)
INTERFACE(IEnumEntry, IValue)
INTERFACE(ICommand, IValue)
INTERFACE(IFloat, IValue)

template <class T, class B = IBase>
class CPointer {
public:
    CPointer();
    CPointer(B* pB);
    virtual ~CPointer();
    bool IsValid() const;
};

%define PREDICATE(NAME)
bool NAME(EAccessMode AccessMode);
bool NAME(const IBase* p);
bool NAME(const IBase& r);
template <class T, class B> bool NAME(const CPointer<T, B>& ptr);
%template(NAME) NAME<IBase, IBase>;
%template(NAME) NAME<INode, IBase>;
%template(NAME) NAME<IValue, IBase>;
%template(NAME) NAME<ICategory, IBase>;
%template(NAME) NAME<IBoolean, IBase>;
%template(NAME) NAME<IInteger, IBase>;
%template(NAME) NAME<IString, IBase>;
%template(NAME) NAME<IRegister, IBase>;
%template(NAME) NAME<IEnumeration, IBase>;
%template(NAME) NAME<IEnumEntry, IBase>;
%template(NAME) NAME<ISelector, IBase>;
%template(NAME) NAME<ICommand, IBase>;
%template(NAME) NAME<IFloat, IBase>;
%enddef
%template(CBasePtr) CPointer<IBase, IBase>;
%template(CNodePtr) CPointer<INode, IBase>;
%template(CValuePtr) CPointer<IValue, IBase>;
%template(CCategoryPtr) CPointer<ICategory, IBase>;
%template(CBooleanPtr) CPointer<IBoolean, IBase>;
%template(CIntegerPtr) CPointer<IInteger, IBase>;
%template(CStringPtr) CPointer<IString, IBase>;
%template(CRegisterPtr) CPointer<IRegister, IBase>;
%template(CEnumerationPtr) CPointer<IEnumeration, IBase>;
%template(CEnumEntryPtr) CPointer<IEnumEntry, IBase>;
%template(CSelectorPtr) CPointer<ISelector, IBase>;
%template(CCommandPtr) CPointer<ICommand, IBase>;
%template(_SWIG_CFltPtr) CPointer<IFloat, IBase>;
class CFloatPtr : public CPointer<IFloat, IBase> {
public:
    CFloatPtr();
    CFloatPtr(IBase* pB);
};
PREDICATE(IsReadable)
PREDICATE(IsWritable)
}
}

%inline %{
// The description both bindings load, so that they read the same nodes.
const char* BenchDescription() { return NodeBench::Description; }
// The predicates in a C++ loop, for the SDK's own share of each call.
void BareIsReadable(int calls)
{
    NodeBench::Map map;
    const Tavrin::GenApi::IBase* node = map.Integer();
    volatile bool sink = false;
    for (int i = 0; i < calls; ++i)
        sink = Tavrin::GenApi::IsReadable(node);
}
void BareIsWritable(int calls)
{
    NodeBench::Map map;
    const Tavrin::GenApi::CFloatPtr pointer(map.FloatBase());
    volatile bool sink = false;
    for (int i = 0; i < calls; ++i)
        sink = Tavrin::GenApi::IsWritable(pointer);
}
%}

namespace NodeBench {
class Map {
public:
    Map();
    Tavrin::GenApi::IInteger* Integer() const;
    Tavrin::GenApi::IFloat* Float() const;
    Tavrin::GenApi::IBase* FloatBase() const;
};
}
