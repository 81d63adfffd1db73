// A camera's quick property bound by SWIG 4 as the SDK's camera is usually bound: the handle
// forwards the camera's reference members through operator->, the class layer presents them as
// properties. Declared here is only what the benchmark reads; the types are the SDK's own, so
// the objects are those _PyTav hands out (the two modules share one type registry).
%module swigcamera
%{
#include "Tavrin/Camera.h"
#include "Tavrin/CameraPtr.h"
#include "TavGenApi/IFloat.h"
%}
%include <stdint.i>

namespace Tavrin {
namespace GenApi {
%nodefaultctor IBase;
%nodefaultdtor IBase;
class IBase {};
%nodefaultctor IFloat;
%nodefaultdtor IFloat;
class IFloat : public IBase {
public:
    virtual double GetValue(bool Verify = false, bool IgnoreCache = false) = 0;
};
}
%nodefaultctor Camera;
%nodefaultdtor Camera;
class Camera {
public:
    Tavrin::GenApi::IFloat& ExposureTime;
};
class ICameraBase;
template <class T, class B>
class BasePtr {
public:
    T* operator->() const;
};
%template(_SWIG_CamPtr) BasePtr<Camera, ICameraBase>;
class CameraPtr : public BasePtr<Camera, ICameraBase> {
public:
    CameraPtr();
};
}
