// libtavrin is the union of its area libraries; this unit gives the shared library a source and
// what belongs to the shared library alone.
#include <cstdio>
#include <cstdlib>

// Each pure slot of an abstract class's vtable names __cxa_pure_virtual: the typed enumeration
// interfaces alone have tens of thousands of them, each a symbol the loader looked up on every
// load of the library (most of what loading it cost). The library's own, hidden definition is
// bound when it is linked, so they become plain relative relocations. It does what the C++
// runtime's does: a pure virtual call is a program error that ends the process.
extern "C" __attribute__((visibility("hidden"), noreturn)) void __cxa_pure_virtual()
{
    std::fputs("libtavrin: pure virtual method called\n", stderr);
    std::abort();
}
