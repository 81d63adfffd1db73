// A floating-point feature.
#pragma once

#include <cstdint>

#include "TavGenApi/IValue.h"

namespace Tavrin
{
    namespace GenApi
    {
        // Implementations supply every pure member, while the assignment and call shorthands below
        // are written here in terms of SetValue and GetValue. FloatNode, for instance, overrides
        // none of them and inherits them as they are.
        struct IFloat : virtual public IValue
        {
            virtual void SetValue(double Value, bool Verify = true) = 0;
            // `f = 2.5` calls SetValue(2.5) with Verify left at true and returns this interface,
            // so assignments can be chained.
            virtual IFloat& operator=(double Value)
            {
                SetValue(Value);
                return *this;
            }
            virtual double GetValue(bool Verify = false, bool IgnoreCache = false) = 0;
            // Both shorthands call GetValue with its defaults, Verify false and IgnoreCache false,
            // so `f()` and `*f` may give a cached value.
            virtual double operator()() { return GetValue(); }
            virtual double operator*() { return GetValue(); }
            virtual double GetMin() = 0;
            virtual double GetMax() = 0;
            virtual bool HasInc() = 0;
            virtual EIncMode GetIncMode() = 0;
            virtual double GetInc() = 0;
            virtual double_autovector_t GetListOfValidValues(bool bounded = true) = 0;
            virtual ERepresentation GetRepresentation() = 0;
            virtual GenICam::gcstring GetUnit() const = 0;
            virtual EDisplayNotation GetDisplayNotation() const = 0;
            virtual int64_t GetDisplayPrecision() const = 0;
            virtual void ImposeMin(double Value) = 0;
            virtual void ImposeMax(double Value) = 0;
        };
    }
}
