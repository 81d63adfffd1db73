// The module's method table, joined from the parts the generated areas define.
#include <algorithm>

#include "Module.h"

namespace pytav
{
    PyMethodDef* MethodTable()
    {
        // Made once and kept for the life of the process, as the module keeps pointing into it.
        static PyMethodDef* table = [] {
            size_t count = 1;  // the closing entry
            for (const MethodRange* r = g_methodRanges; r->begin; ++r)
                count += static_cast<size_t>(r->end - r->begin);
            auto* joined = new PyMethodDef[count]{};
            PyMethodDef* out = joined;
            for (const MethodRange* r = g_methodRanges; r->begin; ++r)
                out = std::copy(r->begin, r->end, out);
            return joined;
        }();
        return table;
    }
}
