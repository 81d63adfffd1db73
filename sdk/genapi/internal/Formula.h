// The formula of a SwissKnife or IntSwissKnife, evaluated with its errors. Aravis's own
// swiss-knife nodes drop the evaluator's errors (a division by zero reads as 0), while its
// converters report them: nodes of ours evaluate their formulas here so that both report.
#pragma once

#include <arv.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sdk/genapi/internal/XmlDescription.h"

namespace Tavrin::GenApi::Internal
{
    class ArvNodeBase;

    class Formula
    {
    public:
        // From the node's Formula, Expression, Constant and pVariable elements; find gives
        // the node of a name.
        Formula(const NodeDescription& description, const std::function<ArvNodeBase*(std::string_view)>& find);

        // The value, reading every variable first (the map's mutex held).
        int64_t Integer(const std::string& node);
        double Float(const std::string& node);

    private:
        void ReadVariables(const std::string& node);

        struct Unref
        {
            void operator()(ArvEvaluator* evaluator) const { g_object_unref(evaluator); }
        };
        std::unique_ptr<ArvEvaluator, Unref> m_evaluator;
        std::vector<std::pair<std::string, ArvNodeBase*>> m_variables;
    };
}
