// A simulated camera on its Aravis device, with a sink that keeps copies of its frames.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include "sdk/sim/internal/SimulatedDevice.h"

namespace SimTest
{
    using namespace Tavrin::Sim;
    using namespace std::chrono_literals;

    // Collects frames into owned copies; every wait is bounded.
    class CollectingSink : public FrameSink
    {
    public:
        // One buffer is reused and zero-filled for each frame; DeliverBuffer pushes a copy of it
        // into m_pixels, so a later frame cannot overwrite pixels already kept.
        uint8_t* AcquireBuffer(size_t size) override
        {
            m_buffer.assign(size, 0);
            return m_buffer.data();
        }
        void DeliverBuffer(const FrameInfo& frame) override
        {
            size_t count;
            {
                // The frame record and its pixel copy are appended under one lock, so m_frames[i]
                // always matches m_pixels[i] for readers.
                std::lock_guard lock(m_mutex);
                m_frames.push_back(frame);
                m_pixels.push_back(m_buffer);
                count = m_frames.size();
                m_arrived.notify_all();
            }
            // The callback runs after the lock is released, so it can call Count or WaitFor, or
            // start another acquisition, without deadlocking on m_mutex.
            if (onArrival)
                onArrival(count);
        }
        // Called on the generator's thread after each frame, with the number of frames so far.
        std::function<void(size_t)> onArrival;
        // Returns false on timeout; the predicate also covers frames that arrived before the wait
        // began and spurious wakeups.
        bool WaitFor(size_t count, std::chrono::milliseconds timeout = 5s)
        {
            std::unique_lock lock(m_mutex);
            return m_arrived.wait_for(lock, timeout, [&] { return m_frames.size() >= count; });
        }
        size_t Count()
        {
            std::lock_guard lock(m_mutex);
            return m_frames.size();
        }
        std::vector<FrameInfo> Frames()
        {
            std::lock_guard lock(m_mutex);
            return m_frames;
        }
        // at() throws std::out_of_range for an index that has not been delivered yet.
        std::vector<uint8_t> Pixels(size_t index)
        {
            std::lock_guard lock(m_mutex);
            return m_pixels.at(index);
        }

    private:
        std::vector<uint8_t> m_buffer;
        std::mutex m_mutex;
        std::condition_variable m_arrived;
        std::vector<FrameInfo> m_frames;
        std::vector<std::vector<uint8_t>> m_pixels;
    };

    class SimulatedCameraTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            camera = std::make_shared<SimulatedCamera>("24000001");
            device = NewSimulatedDevice(camera);
            // With range checking enabled, out-of-range writes come back as a GError, which
            // Refused depends on.
            arv_device_set_range_check_policy(device, ARV_RANGE_CHECK_POLICY_ENABLE);
            camera->SetFrameSink(&sink);
            // Every test starts at 64 x 32, so an 8-bit payload is 2048 bytes.
            SetInt("Width", 64);
            SetInt("Height", 32);
        }
        void TearDown() override
        {
            // Teardown runs in the reverse order of SetUp: the sink is detached first, then the
            // device is released.
            camera->SetFrameSink(nullptr);
            g_object_unref(device);
        }

        void SetInt(const char* name, int64_t value) { Check(arv_device_set_integer_feature_value, name, value); }
        void SetFloat(const char* name, double value) { Check(arv_device_set_float_feature_value, name, value); }
        void SetEnum(const char* name, const char* value) { Check(arv_device_set_string_feature_value, name, value); }
        void SetBool(const char* name, bool value) { Check(arv_device_set_boolean_feature_value, name, value ? TRUE : FALSE); }
        void Execute(const char* name)
        {
            GError* error = nullptr;
            arv_device_execute_command(device, name, &error);
            // gtest builds the streamed message only when the assertion fails, when error is
            // non-null, so error->message is read only then; the ASSERT returns from this helper,
            // not from the test.
            ASSERT_EQ(error, nullptr) << name << ": " << error->message;
        }
        int64_t GetInt(const char* name)
        {
            GError* error = nullptr;
            const int64_t value = arv_device_get_integer_feature_value(device, name, &error);
            // The getters use EXPECT so the test keeps running, and clear the error before
            // returning Aravis's value.
            EXPECT_EQ(error, nullptr) << name;
            g_clear_error(&error);
            return value;
        }
        bool GetBool(const char* name)
        {
            GError* error = nullptr;
            const bool value = arv_device_get_boolean_feature_value(device, name, &error);
            EXPECT_EQ(error, nullptr) << name;
            g_clear_error(&error);
            return value;
        }
        double GetFloat(const char* name)
        {
            GError* error = nullptr;
            const double value = arv_device_get_float_feature_value(device, name, &error);
            EXPECT_EQ(error, nullptr) << name;
            g_clear_error(&error);
            return value;
        }
        std::string GetString(const char* name)
        {
            GError* error = nullptr;
            const char* value = arv_device_get_string_feature_value(device, name, &error);
            EXPECT_EQ(error, nullptr) << name;
            g_clear_error(&error);
            // A null string from Aravis becomes an empty string.
            return value ? value : "";
        }
        // Returns true when Aravis reports an error for the write; under SetUp's range policy this
        // includes out-of-range values.
        bool Refused(const char* name, int64_t value)
        {
            GError* error = nullptr;
            arv_device_set_integer_feature_value(device, name, value, &error);
            const bool refused = error != nullptr;
            g_clear_error(&error);
            return refused;
        }

        // One error-checking path for all four setter signatures; the value is passed through
        // unchanged.
        template <class Setter, class Value>
        void Check(Setter setter, const char* name, Value value)
        {
            GError* error = nullptr;
            setter(device, name, value, &error);
            ASSERT_EQ(error, nullptr) << name << ": " << error->message;
        }

        // One frame of a SingleFrame acquisition with the current settings. Every acquisition
        // starts at frame 0, so two grabs see the scene at the same moment.
        std::vector<uint8_t> Grab(FrameInfo* info = nullptr)
        {
            SetEnum("AcquisitionMode", "SingleFrame");
            // The index is taken before starting, so the new frame is the one at that index even
            // when earlier frames remain in the sink.
            const size_t index = sink.Count();
            Execute("AcquisitionStart");
            EXPECT_TRUE(sink.WaitFor(index + 1));
            if (info)
                *info = sink.Frames().at(index);
            return sink.Pixels(index);
        }

        // An empty vector gives 0.0/0, which is NaN.
        static double Mean(const std::vector<uint8_t>& pixels)
        {
            return std::accumulate(pixels.begin(), pixels.end(), 0.0) / pixels.size();
        }

        std::shared_ptr<SimulatedCamera> camera;
        ArvDevice* device = nullptr;
        CollectingSink sink;
    };
}
