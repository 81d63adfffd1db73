// A module built by SWIG itself, sharing a few C++ types with _PyTav, to prove that both
// modules join one type registry and exchange wrapped objects.
%module swigpeer

%{
#include "TavGenApi/GCString.h"
#include "Tavrin/TavrinDefs.h"
%}

namespace Tavrin {
namespace GenICam {
class gcstring {
public:
    gcstring(const char* pc);
    ~gcstring();
    const char* c_str() const;
    size_t size() const;
};
}
struct LibraryVersion {
    unsigned int major;
    unsigned int minor;
    unsigned int type;
    unsigned int build;
};
}

%inline %{
size_t peer_size(const Tavrin::GenICam::gcstring& s) { return s.size(); }
unsigned int peer_major(const Tavrin::LibraryVersion* v) { return v ? v->major : 0; }
Tavrin::GenICam::gcstring* peer_make(const char* text) { return new Tavrin::GenICam::gcstring(text); }
%}
