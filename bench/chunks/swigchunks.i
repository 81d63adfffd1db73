// The chunk getters bound by SWIG 4 (-threads, so that it too releases the interpreter lock).
%module swigchunks
%{
#include "ChunkBench.h"
%}
%include <stdint.i>

namespace Tavrin {
typedef double float64_t;
%nodefaultctor ChunkData;
class ChunkData {
public:
    virtual ~ChunkData();
    int64_t GetFrameID() const;
    int64_t GetTimestamp() const;
    float64_t GetExposureTime() const;
    float64_t GetGain() const;
};
}

namespace ChunkBench {
Tavrin::ChunkData* Filled();
}
