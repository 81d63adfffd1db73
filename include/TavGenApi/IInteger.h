// An integer feature.
#pragma once

#include <cstdint>

#include "TavGenApi/IValue.h"

namespace Tavrin
{
    namespace GenApi
    {
        struct IInteger : virtual public IValue
        {
            virtual void SetValue(int64_t Value, bool Verify = true) = 0;
            // `i = 5` forwards to SetValue(5) with Verify true and returns this interface, so
            // assignments can be chained.
            virtual IInteger& operator=(int64_t Value)
            {
                SetValue(Value);
                return *this;
            }
            virtual int64_t GetValue(bool Verify = false, bool IgnoreCache = false) = 0;
            // Like a plain GetValue(), both shorthands allow a cached result and skip
            // verification.
            virtual int64_t operator()() { return GetValue(); }
            virtual int64_t operator*() { return GetValue(); }
            virtual int64_t GetMin() = 0;
            virtual int64_t GetMax() = 0;
            virtual EIncMode GetIncMode() = 0;
            virtual int64_t GetInc() = 0;
            virtual int64_autovector_t GetListOfValidValues(bool bounded = true) = 0;
            virtual ERepresentation GetRepresentation() = 0;
            // Unlike IFloat::GetUnit this is not const, so it cannot be called through a const
            // IInteger.
            virtual GenICam::gcstring GetUnit() = 0;
            virtual void ImposeMin(int64_t Value) = 0;
            virtual void ImposeMax(int64_t Value) = 0;
        };
    }
}
