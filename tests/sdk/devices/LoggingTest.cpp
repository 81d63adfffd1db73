// Log records reach registered handlers at or above the threshold.
#include <algorithm>
#include <atomic>
#include <future>
#include <mutex>
#include <vector>

#include "DevicesFixture.h"

using namespace TavrinTest;

namespace
{
    // Collects every record it is handed under a mutex, because records arrive on whichever thread
    // logs while the test thread may be taking a snapshot at the same time.
    class Recorder : public LoggingEventHandler
    {
    public:
        void OnLogEvent(LoggingEventDataPtr record) override
        {
            std::lock_guard lock(mutex);
            records.push_back(record);
        }
        std::vector<LoggingEventDataPtr> Records()
        {
            std::lock_guard lock(mutex);
            // Returns a copy, so the caller's vector stays fixed even if more records arrive after
            // the call.
            return records;
        }

        std::mutex mutex;
        std::vector<LoggingEventDataPtr> records;
    };
}

TEST_F(DevicesTest, LogRecordsAboveTheThresholdReachTheHandler)
{
    Recorder recorder;
    // The handler is registered and the level set before InitCamera, so the INFO records that Init
    // produces reach the recorder.
    system->RegisterLoggingEventHandler(recorder);
    system->SetLoggingEventPriorityLevel(LOG_LEVEL_INFO);
    EXPECT_EQ(system->GetLoggingEventPriorityLevel(), LOG_LEVEL_INFO);
    InitCamera();

    const auto records = recorder.Records();
    // Records from other categories may come before the camera's, so the search takes the first
    // one in the Tavrin.Camera category rather than the first record.
    const auto cameraRecord = std::find_if(records.begin(), records.end(), [](const LoggingEventDataPtr& r) {
        return std::string(r->GetCategoryName()) == "Tavrin.Camera";
    });
    ASSERT_NE(cameraRecord, records.end());
    const LoggingEventDataPtr& first = *cameraRecord;
    EXPECT_EQ(first->GetPriority(), LOG_LEVEL_INFO);
    EXPECT_STREQ(first->GetPriorityName(), "INFO");
    // The NDC names the camera that logged and ends with its serial.
    EXPECT_STREQ(first->GetNDC(), "Tavrin-Sim-24000001");
    EXPECT_STRNE(first->GetLogMessage(), "");
    // Only the length is compared against a sample in the expected fixed layout, so any timestamp
    // in that format passes whatever its value.
    EXPECT_EQ(std::string(first->GetTimestamp()).size(), std::string("2026-01-01T00:00:00.000000Z").size());

    // Below the threshold, or with logging off, nothing more arrives.
    const size_t before = records.size();
    // At ERROR the INFO records of DeInit are filtered out, and at OFF those of Init are too, so
    // the count taken before must not grow.
    system->SetLoggingEventPriorityLevel(LOG_LEVEL_ERROR);
    camera->DeInit();
    system->SetLoggingEventPriorityLevel(LOG_LEVEL_OFF);
    EXPECT_EQ(system->GetLoggingEventPriorityLevel(), LOG_LEVEL_OFF);
    camera->Init();
    EXPECT_EQ(recorder.Records().size(), before);

    system->UnregisterLoggingEventHandler(recorder);
    // A handler that is no longer registered cannot be unregistered again; the second call fails
    // with an invalid-parameter error.
    ExpectError(TAVRIN_ERR_INVALID_PARAMETER, [&] { system->UnregisterLoggingEventHandler(recorder); });
    system->SetLoggingEventPriorityLevel(LOG_LEVEL_ERROR);
}

TEST_F(DevicesTest, LoggingHandlersMayAskTheCameraAboutItself)
{
    // Records are delivered on the thread that logs, in the middle of its operation.
    class Inquirer : public LoggingEventHandler
    {
    public:
        // Called inside the logging call on the acquiring thread, so these queries re-enter the
        // camera in the middle of its operation; if that blocked, the cycle would hang and the
        // timed wait below would fail.
        void OnLogEvent(LoggingEventDataPtr) override
        {
            if (camera)
            {
                camera->GetNumImagesInUse();
                grabbing = camera->TLStream.StreamIsGrabbing.GetValue();
                ++count;
            }
        }
        CameraPtr camera;
        std::atomic<int> count{0};
        std::atomic<bool> grabbing{false};
    } inquirer;

    InitCamera();
    inquirer.camera = camera;
    system->RegisterLoggingEventHandler(inquirer);
    system->SetLoggingEventPriorityLevel(LOG_LEVEL_INFO);
    // The cycle runs on its own thread so the test thread can bound it with a timeout instead of
    // hanging with it.
    auto cycle = std::async(std::launch::async, [&] {
        camera->BeginAcquisition();
        camera->GetNextImage(1000)->Release();
        camera->EndAcquisition();
    });
    const bool finished = cycle.wait_for(5s) == std::future_status::ready;
    // Cleanup comes before the assertion, so the handler is unregistered and drops its camera even
    // when the cycle hung.
    system->SetLoggingEventPriorityLevel(LOG_LEVEL_ERROR);
    system->UnregisterLoggingEventHandler(inquirer);
    inquirer.camera = nullptr;
    ASSERT_TRUE(finished) << "an acquisition cycle hung in a logging handler";
    // A positive count shows that records were logged during the cycle and the handler ran its
    // queries inside them.
    EXPECT_GT(inquirer.count, 0);
}
