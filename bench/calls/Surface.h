// The C++ operations whose per-call cost the call benchmark compares across bindings.
#pragma once

#include <cstdint>
#include <cstring>

namespace Bench
{
    class Device
    {
    public:
        int64_t GetValue() const { return m_value; }
        void Configure(int64_t value, double gain, bool enable)
        {
            m_value = value;
            m_gain = enable ? gain : 0.0;
        }
        int Pick(int value) const { return value; }
        int Pick(const char* text) const { return static_cast<int>(strlen(text)); }

    private:
        int64_t m_value = 42;
        double m_gain = 0.0;
    };
}
