/*
 * Tests the firmware updater against a simulated camera without any transport. The fixture loads
 * the simulated camera's XML description into a node map, connects it to a port that reads and
 * writes that camera's registers, and installs a locator that gives the map to the updater for the
 * camera's serial number. Firmware files are built in memory with a magic tag, three little-endian
 * words and a generated payload, then written to a temporary directory. The progress and message
 * callbacks record into globals that SetUp resets and TearDown unhooks, so each test sees only its
 * own calls.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <zlib.h>

#include "TavUpdate/TavUpdate.h"
#include "Tavrin/Camera.h"
#include "Tavrin/CameraList.h"
#include "Tavrin/Exception.h"
#include "Tavrin/System.h"
#include "sdk/devices/internal/Discovery.h"
#include "sdk/genapi/internal/AravisNodeMap.h"
#include "sdk/sim/internal/CameraXml.h"
#include "sdk/sim/internal/SimulatedCamera.h"
#include "sdk/update/internal/CameraLocator.h"
#include "../TestSupport.h"

using namespace TavUpdate;
namespace fs = std::filesystem;

namespace
{
    constexpr uint32_t kFirmwareFile = 0;   // the simulated camera's "Firmware" entry

    // The simulated camera's registers as a node map port.
    class SimulatedPort : public Tavrin::GenApi::IPort
    {
    public:
        explicit SimulatedPort(Tavrin::Sim::SimulatedCamera& camera) : m_camera(camera) {}
        Tavrin::GenApi::EAccessMode GetAccessMode() const override { return Tavrin::GenApi::RW; }
        // A register access the camera rejects becomes an access exception carrying the camera's
        // own error text.
        void Read(void* buffer, int64_t address, int64_t length) override
        {
            std::string error;
            if (!m_camera.Read(uint64_t(address), uint32_t(length), buffer, error))
                TAVRIN_THROW(Tavrin::GENICAM_ERR_ACCESS, error);
        }
        void Write(const void* buffer, int64_t address, int64_t length) override
        {
            std::string error;
            if (!m_camera.Write(uint64_t(address), uint32_t(length), buffer, error))
                TAVRIN_THROW(Tavrin::GENICAM_ERR_ACCESS, error);
        }

    private:
        Tavrin::Sim::SimulatedCamera& m_camera;
    };

    // File layout: the 8-byte magic tag, then three 32-bit little-endian words (the value 1, the
    // payload size, the payload's CRC-32), then the payload, so the file is payloadSize + 20
    // bytes, e.g. 10000 gives 10020.
    std::vector<uint8_t> Firmware(size_t payloadSize)
    {
        std::vector<uint8_t> payload(payloadSize);
        for (size_t i = 0; i < payloadSize; ++i)
            payload[i] = uint8_t(i * 31 + i / 7);
        // The CRC is seeded with zlib's own initial value, crc32_z(0, nullptr, 0), and covers only
        // the payload, not the header.
        const uint32_t crc = uint32_t(crc32_z(crc32_z(0, nullptr, 0), payload.data(), payload.size()));
        std::vector<uint8_t> file{'T', 'A', 'V', 'R', 'I', 'N', 'F', 'W'};
        for (uint32_t word : {1u, uint32_t(payloadSize), crc})
            for (int shift = 0; shift < 32; shift += 8)
                file.push_back(uint8_t(word >> shift));
        file.insert(file.end(), payload.begin(), payload.end());
        return file;
    }

    // The callbacks receive no context pointer, so what they observe is kept in file-level
    // globals.
    int g_progressCalls = 0;
    int g_lastDone = 0;
    int g_lastTotal = 0;
    int g_cancelAfter = -1;
    std::vector<std::string> g_messages;

    int CountProgress(const char*, unsigned int percent, int done, int total)
    {
        EXPECT_LE(percent, 100u);
        ++g_progressCalls;
        g_lastDone = done;
        g_lastTotal = total;
        // Returning 1 asks the updater to cancel once the call count reaches g_cancelAfter; the
        // default of -1 never cancels.
        return g_cancelAfter >= 0 && g_progressCalls >= g_cancelAfter ? 1 : 0;
    }

    int KeepMessage(const char* message)
    {
        g_messages.emplace_back(message);
        return 0;
    }
}

class Update : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_map.LoadXMLFromString(std::string(Tavrin::Sim::CameraXml()));
        ASSERT_TRUE(m_map.Connect(&m_port));
        // Any serial other than the simulated camera's yields nullptr, which the updater reports
        // as a camera that was not found.
        Detail::SetCameraLocator([this](const std::string& serial) -> std::shared_ptr<Tavrin::GenApi::INodeMap> {
            if (serial != m_camera.SerialNumber())
                return nullptr;
            // The aliasing constructor with an empty owner points at m_map but owns nothing, so
            // the updater releasing its pointer never deletes the fixture's member.
            return std::shared_ptr<Tavrin::GenApi::INodeMap>(std::shared_ptr<void>(), &m_map);
        });
        g_progressCalls = g_lastDone = g_lastTotal = 0;
        g_cancelAfter = -1;
        g_messages.clear();
        SetProgressCallback(CountProgress);
        SetMessageCallback(KeepMessage);
    }

    void TearDown() override
    {
        // The locator lambda captures this, so it must be removed before the fixture is destroyed.
        Detail::SetCameraLocator(nullptr);
        SetProgressCallback(nullptr);
        SetMessageCallback(nullptr);
    }

    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        const auto path = (m_dir.Path() / name).string();
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path;
    }

    // m_port holds a reference to m_camera, so m_camera must be declared first; members are
    // constructed in declaration order.
    Tavrin::Sim::SimulatedCamera m_camera{"SIM-1"};
    SimulatedPort m_port{m_camera};
    Tavrin::GenApi::Internal::AravisNodeMap m_map;
    TavrinTest::TemporaryDirectory m_dir{"tavrin-update"};
};

TEST_F(Update, UploadsBlockByBlockAndVerifies)
{
    const auto firmware = Firmware(10000);   // 10020 bytes: three 4096-byte blocks
    const auto path = Write("fw.bin", firmware);
    ASSERT_EQ(UpdateFirmware({"-s", "SIM-1", "-f", path}), UPDATE_SUCCESS) << GetErrorMessage();
    EXPECT_STREQ(GetErrorMessage(), "");
    EXPECT_EQ(m_camera.FileContents(kFirmwareFile), firmware);
    // Three blocks written, then the same three read back for verification.
    EXPECT_EQ(g_progressCalls, 6);   // upload and read-back
    EXPECT_EQ(g_lastDone, 3);
    EXPECT_EQ(g_lastTotal, 3);
    ASSERT_FALSE(g_messages.empty());
    EXPECT_EQ(g_messages.back(), "Camera SIM-1 updated.");
}

TEST_F(Update, ReachesTheSystemsCamerasBySerialNumber)
{
    // Without the test locator the updater finds cameras through the system's own discovery, here
    // limited to two simulated cameras on the simulated transport.
    Detail::SetCameraLocator(nullptr);
    setenv("TAVRIN_SIMULATED_CAMERAS", "2", 1);
    setenv("TAVRIN_TRANSPORTS", "sim", 1);
    const auto firmware = Firmware(5000);
    ASSERT_EQ(UpdateFirmware({"-s", "24000002", "-f", Write("fw.bin", firmware)}), UPDATE_SUCCESS) << GetErrorMessage();
    EXPECT_EQ(Tavrin::Detail::SimulatedCameraModel("24000002")->FileContents(kFirmwareFile), firmware);
    // A serial outside the simulated set is not found.
    EXPECT_EQ(UpdateFirmware({"-s", "24000009", "-f", Write("fw.bin", firmware)}), UPDATE_ERR_CAMERA_NOT_FOUND);

    // The camera the updater initialised is closed again; one the program holds open stays so.
    Tavrin::SystemPtr system = Tavrin::System::GetInstance();
    Tavrin::CameraList cameras = system->GetCameras();
    Tavrin::CameraPtr camera = cameras.GetBySerial("24000002");
    EXPECT_FALSE(camera->IsInitialized());
    camera->Init();
    EXPECT_EQ(UpdateFirmware({"-s", "24000002", "-f", Write("fw.bin", firmware)}), UPDATE_SUCCESS) << GetErrorMessage();
    EXPECT_TRUE(camera->IsInitialized());
    camera->DeInit();
    // The camera and the list are released before the system instance.
    camera = nullptr;
    cameras.Clear();
    system->ReleaseInstance();
}

TEST_F(Update, ConsoleFormSkipsTheProgramNameAndNullEntries)
{
    const auto path = Write("fw.bin", Firmware(100));
    std::string program = "updater", serialFlag = "-s", serial = "SIM-1", file = path, noVerify = "-n";
    // argc is 6, so the trailing nullptr is not counted, while the nullptr at index 3 sits inside
    // the arguments and is skipped.
    char* argv[] = {program.data(), serialFlag.data(), serial.data(), nullptr, file.data(), noVerify.data(), nullptr};
    EXPECT_EQ(UpdateFirmwareConsole(6, argv), UPDATE_SUCCESS) << GetErrorMessage();
    // 120 bytes fit in one block, and -n skips the read-back.
    EXPECT_EQ(g_progressCalls, 1);   // one block, no read-back
    EXPECT_EQ(m_camera.FileContents(kFirmwareFile), Firmware(100));
}

TEST_F(Update, CorruptFirmwareIsRefusedBeforeTouchingTheCamera)
{
    auto badChecksum = Firmware(500);
    // Flipping the last payload byte breaks the CRC; 400 bytes is shorter than the declared 520;
    // the fourth case is an empty file.
    badChecksum.back() ^= 0xff;
    auto truncated = Firmware(500);
    truncated.resize(400);
    auto wrongMagic = Firmware(500);
    wrongMagic[0] = 'X';
    for (const auto& bytes : {badChecksum, truncated, wrongMagic, std::vector<uint8_t>{}})
    {
        EXPECT_EQ(UpdateFirmware({"-s", "SIM-1", "-f", Write("bad.bin", bytes)}), UPDATE_ERR_FIRMWARE_FILE);
        EXPECT_NE(std::string(GetErrorMessage()).find("not valid"), std::string::npos) << GetErrorMessage();
    }
    EXPECT_EQ(UpdateFirmware({"-s", "SIM-1", "-f", (m_dir.Path() / "missing.bin").string()}), UPDATE_ERR_FIRMWARE_FILE);
    // None of the bad files reached the camera: no contents written and no progress reported.
    EXPECT_TRUE(m_camera.FileContents(kFirmwareFile).empty());
    EXPECT_EQ(g_progressCalls, 0);
}

TEST_F(Update, FailuresAreReportedByResultAndMessage)
{
    const auto path = Write("fw.bin", Firmware(100));
    EXPECT_EQ(UpdateFirmware({"-s", "NOPE", "-f", path}), UPDATE_ERR_CAMERA_NOT_FOUND);
    EXPECT_STREQ(GetErrorMessage(), "No camera with serial number 'NOPE' was found.");
    EXPECT_EQ(UpdateFirmware({"-f", path}), UPDATE_ERR_ARGUMENTS);
    EXPECT_EQ(UpdateFirmware({"-s", "SIM-1"}), UPDATE_ERR_ARGUMENTS);
    EXPECT_EQ(UpdateFirmware({"-s", "SIM-1", "-x", path}), UPDATE_ERR_ARGUMENTS);
    // The GUI form is refused, and its message points to the console entry point.
    EXPECT_EQ(UpdateFirmwareGUI("-s SIM-1 -f " + path), UPDATE_ERR_NO_GUI);
    EXPECT_NE(std::string(GetErrorMessage()).find("UpdateFirmwareConsole"), std::string::npos);
    EXPECT_EQ(UpdateFirmware({"-h"}), UPDATE_SUCCESS);
    EXPECT_NE(g_messages.back().find("usage"), std::string::npos);
}

TEST_F(Update, ProgressCallbackCanCancel)
{
    g_cancelAfter = 2;
    // 20020 bytes need five blocks, but the second progress call cancels.
    EXPECT_EQ(UpdateFirmware({"-s", "SIM-1", "-f", Write("fw.bin", Firmware(20000))}), UPDATE_ERR_CANCELLED);
    EXPECT_EQ(g_progressCalls, 2);
}
