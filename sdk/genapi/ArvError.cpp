/*
 * Turns Aravis GError failures into Tavrin exceptions by mapping each error domain and code onto a
 * GenICam error code and freeing the GError. An exception parked by a port on the current thread
 * takes precedence: ThrowError rethrows it and discards the GError, so a failure raised under
 * Aravis reaches the caller unchanged. The parked slot is thread-local, so parking and throwing
 * must happen on the same thread.
 */
#include "sdk/genapi/internal/ArvError.h"

#include <arv.h>
#include <string>

#include "Tavrin/Exception.h"

namespace Tavrin::GenApi::Internal
{
    namespace
    {
        // There is one slot per thread. Parking twice before a throw overwrites the first
        // exception.
        thread_local std::exception_ptr t_parked;

        Error CodeOf(const GError* error)
        {
            // GenICam errors from Aravis are grouped as range or length problems, access refusals,
            // bad names or syntax, and missing or invalid properties. Any code not listed falls to
            // GENERIC.
            if (error->domain == ARV_GC_ERROR)
            {
                switch (error->code)
                {
                case ARV_GC_ERROR_OUT_OF_RANGE:
                case ARV_GC_ERROR_INVALID_LENGTH:
                case ARV_GC_ERROR_INVALID_BIT_RANGE:
                    return GENICAM_ERR_OUT_OF_RANGE;
                case ARV_GC_ERROR_READ_ONLY:
                case ARV_GC_ERROR_NO_DEVICE_SET:
                case ARV_GC_ERROR_NO_EVENT_IMPLEMENTATION:
                    return GENICAM_ERR_ACCESS;
                case ARV_GC_ERROR_ENUM_ENTRY_NOT_FOUND:
                case ARV_GC_ERROR_NODE_NOT_FOUND:
                case ARV_GC_ERROR_SET_FROM_STRING_UNDEFINED:
                case ARV_GC_ERROR_INVALID_SYNTAX:
                    return GENICAM_ERR_INVALID_ARGUMENT;
                case ARV_GC_ERROR_PROPERTY_NOT_DEFINED:
                case ARV_GC_ERROR_PVALUE_NOT_DEFINED:
                case ARV_GC_ERROR_INVALID_PVALUE:
                case ARV_GC_ERROR_EMPTY_ENUMERATION:
                case ARV_GC_ERROR_GET_AS_STRING_UNDEFINED:
                    return GENICAM_ERR_PROPERTY;
                default:
                    return GENICAM_ERR_GENERIC;
                }
            }
            // Aravis's formula evaluator reports under its library's name (a division by zero,
            // an unknown variable): an error of the description found while reading it.
            if (error->domain == g_quark_from_static_string("Aravis"))
                return GENICAM_ERR_RUN_TIME;
            // A device timeout keeps its own code. Every other device error becomes a run-time
            // error.
            if (error->domain == ARV_DEVICE_ERROR)
                return error->code == ARV_DEVICE_ERROR_TIMEOUT ? GENICAM_ERR_TIMEOUT : GENICAM_ERR_RUN_TIME;
            return GENICAM_ERR_GENERIC;
        }
    }

    void ParkException(std::exception_ptr exception) { t_parked = std::move(exception); }

    void ThrowError(GError* error, std::string_view nodeName)
    {
        if (t_parked)
        {
            if (error)
                g_error_free(error);
            std::exception_ptr parked = std::move(t_parked);
            // Cleared before rethrowing, so the thread's next call starts with an empty slot.
            t_parked = nullptr;
            std::rethrow_exception(parked);
        }
        // A null error still throws, as GENERIC with the text "unknown error".
        const Error code = error ? CodeOf(error) : GENICAM_ERR_GENERIC;
        std::string message = "Node '" + std::string(nodeName) + "': " + (error ? error->message : "unknown error");
        if (error)
            g_error_free(error);
        TAVRIN_THROW(code, message);
    }

    void ThrowCritical(GError* error, std::string_view nodeName)
    {
        // The message is taken first, even when error is set and ThrowError drops it.
        const std::string message = TakeAravisMessage();
        if (error)
            ThrowError(error, nodeName);
        TAVRIN_THROW(GENICAM_ERR_LOGICAL, "Node '" + std::string(nodeName) + "': Aravis refused the call: " + message);
    }
}
