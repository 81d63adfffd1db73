// The benchmark's node operations bound by SWIG 4 as GenApi is usually bound: the interfaces
// with their defaulted arguments, and the smart pointer forwarding through operator->.
%module swignodes
%{
#include "NodeBench.h"
%}
%include <stdint.i>

namespace Tavrin {
namespace GenApi {
%nodefaultctor IBase;
%nodefaultdtor IBase;
class IBase {};
%nodefaultctor IInteger;
%nodefaultdtor IInteger;
class IInteger : public IBase {
public:
    virtual int64_t GetValue(bool Verify = false, bool IgnoreCache = false) = 0;
};
%nodefaultctor IFloat;
%nodefaultdtor IFloat;
class IFloat : public IBase {
public:
    virtual double GetValue(bool Verify = false, bool IgnoreCache = false) = 0;
};
template <class T, class B = IBase>
class CPointer {
public:
    CPointer();
    CPointer(B* pB);
    virtual ~CPointer();
    bool IsValid() const;
    T* operator->() const;
};
%template(_SWIG_CFltPtr) CPointer<IFloat, IBase>;
class CFloatPtr : public CPointer<IFloat, IBase> {
public:
    CFloatPtr();
    CFloatPtr(IBase* pB);
};
}
}

namespace NodeBench {
class Map {
public:
    Map();
    Tavrin::GenApi::IInteger* Integer() const;
    Tavrin::GenApi::IFloat* Float() const;
    Tavrin::GenApi::IBase* FloatBase() const;
};
}
