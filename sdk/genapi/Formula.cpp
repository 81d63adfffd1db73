/*
 * Evaluates a formula node with Aravis's evaluator. The constructor creates the evaluator from the
 * description's Formula property, hands it each named Expression and Constant, and keeps each
 * pVariable target that the lookup finds, paired with its name. Integer and Float first call
 * ReadVariables, which copies every kept variable's current value into the evaluator. They then
 * evaluate and turn a reported GError into an exception that names the calling node.
 */
#include "sdk/genapi/internal/Formula.h"

#include "sdk/genapi/internal/ArvError.h"
#include "sdk/genapi/internal/ArvNodes.h"
#include "Tavrin/Exception.h"

namespace Tavrin::GenApi::Internal
{
    namespace
    {
        // The Name="..." of an element's attributes ("Key=Value" pairs joined by blanks).
        std::string NameAttribute(const std::string& attributes)
        {
            // Steps over the blank-separated pairs: end is the next blank or the string's end, and
            // start moves one past it. For "Kind=X Name=Y" the second pair yields "Y".
            for (size_t start = 0; start < attributes.size();)
            {
                size_t end = attributes.find(' ', start);
                if (end == std::string::npos)
                    end = attributes.size();
                const std::string_view pair(attributes.data() + start, end - start);
                // 5 is the length of "Name=", so only the value after it is returned.
                if (pair.starts_with("Name="))
                    return std::string(pair.substr(5));
                start = end + 1;
            }
            return {};
        }

        [[noreturn]] void ThrowEvaluation(GError* error, const std::string& node)
        {
            // The message is built before g_error_free because error->message belongs to the
            // GError.
            const std::string message = "Node '" + node + "': " + error->message;
            g_error_free(error);
            TAVRIN_THROW(GENICAM_ERR_RUN_TIME, message);
        }
    }

    Formula::Formula(const NodeDescription& description, const std::function<ArvNodeBase*(std::string_view)>& find)
    {
        const NodeProperty* formula = description.Find("Formula");
        // Without a Formula property the evaluator is created from nullptr.
        m_evaluator.reset(arv_evaluator_new(formula ? formula->value.c_str() : nullptr));
        for (const NodeProperty& property : description.properties)
        {
            if (property.name == "pVariable")
            {
                // A pVariable whose target the lookup does not find is left out, so ReadVariables
                // never sets it.
                if (ArvNodeBase* node = find(property.value))
                    m_variables.emplace_back(NameAttribute(property.attributes), node);
            }
            else if (property.name == "Expression")
                arv_evaluator_set_sub_expression(m_evaluator.get(), NameAttribute(property.attributes).c_str(),
                                                 property.value.c_str());
            else if (property.name == "Constant")
                arv_evaluator_set_constant(m_evaluator.get(), NameAttribute(property.attributes).c_str(),
                                           property.value.c_str());
        }
    }

    void Formula::ReadVariables(const std::string& node)
    {
        // Our own integer and float nodes are tested first and read through ValueLocked. Other
        // nodes fall back to Aravis's integer or float interface, read through ArvCall with the
        // node's name for its errors. Anything else stops the evaluation with an exception.
        for (const auto& [name, variable] : m_variables)
        {
            if (auto* integer = dynamic_cast<ArvIntegerNode*>(variable))
                arv_evaluator_set_int64_variable(m_evaluator.get(), name.c_str(), integer->ValueLocked());
            else if (auto* number = dynamic_cast<ArvFloatNode*>(variable))
                arv_evaluator_set_double_variable(m_evaluator.get(), name.c_str(), number->ValueLocked());
            else if (ARV_IS_GC_INTEGER(variable->Arv()))
                arv_evaluator_set_int64_variable(m_evaluator.get(), name.c_str(),
                                                 ArvCall(node, arv_gc_integer_get_value, ARV_GC_INTEGER(variable->Arv())));
            else if (ARV_IS_GC_FLOAT(variable->Arv()))
                arv_evaluator_set_double_variable(m_evaluator.get(), name.c_str(),
                                                  ArvCall(node, arv_gc_float_get_value, ARV_GC_FLOAT(variable->Arv())));
            else
                TAVRIN_THROW(GENICAM_ERR_RUN_TIME, "Node '" + node + "': the variable " + name + " ('" +
                                                       variable->Name() + "') has no numeric value");
        }
    }

    int64_t Formula::Integer(const std::string& node)
    {
        // Variables are refreshed on every call, so the result reflects their values at this
        // moment.
        ReadVariables(node);
        GError* error = nullptr;
        const int64_t value = arv_evaluator_evaluate_as_int64(m_evaluator.get(), &error);
        // error is set only on failure; ThrowEvaluation frees it and never returns.
        if (error)
            ThrowEvaluation(error, node);
        return value;
    }

    double Formula::Float(const std::string& node)
    {
        ReadVariables(node);
        GError* error = nullptr;
        const double value = arv_evaluator_evaluate_as_double(m_evaluator.get(), &error);
        if (error)
            ThrowEvaluation(error, node);
        return value;
    }
}
