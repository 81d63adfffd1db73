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

// GenApi nodes: the peer takes an INode from any module on the registry and gives one back, and
// makes an IntRegNode, whose bases (IInteger, IRegister, Node ...) only the other module knows.
%{
#include "TavGenApi/NodeRefs.h"
%}
namespace Tavrin {
namespace GenApi {
%nodefaultctor INode;
%nodefaultdtor INode;
class INode {};
class IntRegNode {
public:
    ~IntRegNode();
};
}
}

%newobject peer_int_reg_node;
%inline %{
const char* peer_node_name(Tavrin::GenApi::INode* node)
{
    static Tavrin::GenICam::gcstring name;
    name = node->GetName();
    return name.c_str();
}
Tavrin::GenApi::INode* peer_same_node(Tavrin::GenApi::INode* node) { return node; }
Tavrin::GenApi::IntRegNode* peer_int_reg_node(Tavrin::GenApi::INode* node)
{
    auto* reference = new Tavrin::GenApi::IntRegNode;
    if (node)
        reference->SetReference(node);
    return reference;
}
%}

// Raw memory and string vectors that the module takes only from other modules: a byte array
// (inference data), a std::vector<std::string> (firmware-update arguments) and a char ** vector.
%include <carrays.i>
%array_functions(unsigned char, bytes_array)
%include <std_string.i>
%include <std_vector.i>
%template(StringVector) std::vector<std::string>;
%inline %{
char** peer_argv(const std::vector<std::string>& items)
{
    static std::vector<std::string> kept;
    static std::vector<char*> vector;
    kept = items;
    vector.clear();
    for (auto& item : kept)
        vector.push_back(item.data());
    vector.push_back(nullptr);
    return vector.data();
}
%}

// C++ streams, which _PyTav itself never makes: the peer hands out one output and one input
// stream, as native code that works with feature bags would.
%{
#include <sstream>
namespace
{
    std::ostringstream peer_out;
    std::istringstream peer_in;
}
%}
namespace std {
%nodefaultctor ostream;
%nodefaultdtor ostream;
class ostream {};
%nodefaultctor istream;
%nodefaultdtor istream;
class istream {};
}
%inline %{
std::ostream* peer_output() { peer_out.str(""); peer_out.clear(); return &peer_out; }
const char* peer_written() { static std::string text; text = peer_out.str(); return text.c_str(); }
std::istream* peer_input(const char* text) { peer_in.clear(); peer_in.str(text); return &peer_in; }
const char* peer_rest() { static std::string text; std::getline(peer_in, text, '\0'); return text.c_str(); }
%}
