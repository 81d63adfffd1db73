// The transport-layer node maps of a camera: its device (identity, access) and its stream
// (buffer settings, frame counters, state), with values read live from the camera state.
#include <algorithm>
#include <cstdio>

#include "Tavrin/Exception.h"
#include "sdk/devices/internal/CameraState.h"

namespace Tavrin::Detail
{
    namespace
    {
        // Bounds a buffer count to 1 through MaxBufferCount. Its only use is a range test: a value
        // is in range exactly when clamping leaves it unchanged.
        int64_t ClampedCount(int64_t count) { return std::clamp<int64_t>(count, 1, CameraState::MaxBufferCount); }
    }

    // Builds the transport-layer device map. Every feature wraps a getter that runs on each read,
    // so values follow later changes to m_info and to the camera's state. The lambdas capture
    // m_info by reference and capture this, so the map must not outlive this CameraState.
    std::unique_ptr<LiveNodeMap> CameraState::MakeTLDeviceMap()
    {
        const DeviceInfo& info = m_info;
        // Computed once, when the map is built, and captured by value. Any transport other than
        // GigE Vision or USB3 Vision, such as Simulated, reports Custom.
        const int64_t deviceType = info.transport == Transport::GigEVision   ? DeviceType_GigEVision
                                   : info.transport == Transport::USB3Vision ? DeviceType_USB3Vision
                                                                             : DeviceType_Custom;
        std::vector<LiveFeature> features = {
            LiveString("DeviceID", [&info] { return info.id; }),
            LiveString("DeviceSerialNumber", [&info] { return info.serialNumber; }),
            LiveString("DeviceVendorName", [&info] { return info.vendor; }),
            LiveString("DeviceModelName", [&info] { return info.model; }),
            LiveString("DeviceVersion", [&info] { return info.version; }),
            LiveString("DeviceDisplayName", [&info] { return info.vendor + " " + info.model + " (" + info.serialNumber + ")"; }),
            LiveEnumeration<DeviceTypeEnum>("DeviceType", [deviceType] { return deviceType; }),
            LiveEnumeration<DeviceAccessStatusEnum>("DeviceAccessStatus",
                            [this] {
                                // Checked on every read, in this order: an invalid camera reports
                                // NoAccess, an initialized one OpenReadWrite, and any other valid
                                // camera ReadWrite.
                                return int64_t{!m_valid ? DeviceAccessStatus_NoAccess
                                               : IsInitialized() ? DeviceAccessStatus_OpenReadWrite
                                                                 : DeviceAccessStatus_ReadWrite};
                            }),
            LiveEnumeration<GenICamXMLLocationEnum>("GenICamXMLLocation", [] { return int64_t{GenICamXMLLocation_Device}; }),
            LiveBoolean("DeviceIsUpdater", [] { return false; }),
        };
        // GigE Vision cameras get two more features: the device IP address and the packet-size
        // discovery command.
        if (info.transport == Transport::GigEVision)
        {
            features.push_back(LiveInteger("GevDeviceIPAddress", [&info] {
                // Host byte order, as GenTL gives IPv4 addresses.
                unsigned a = 0, b = 0, c = 0, d = 0;
                std::sscanf(info.address.c_str(), "%u.%u.%u.%u", &a, &b, &c, &d);
                return int64_t{(a << 24) | (b << 16) | (c << 8) | d};
            }));
            // Executing the command calls DiscoverMaxPacketSize; the node has no value of its own.
            features.push_back(LiveCommand("GevDeviceDiscoverMaximumPacketSize", [this] { DiscoverMaxPacketSize(); }));
        }
        return std::make_unique<LiveNodeMap>("TLDevice", std::move(features));
    }

    // Builds the stream map. Settings are kept in atomic members and can be written only while the
    // stream is stopped. Counters and buffer figures are read live from m_stream.
    std::unique_ptr<LiveNodeMap> CameraState::MakeTLStreamMap()
    {
        // Picked the same way as the device type, so Simulated streams report Custom.
        const int64_t streamType = m_info.transport == Transport::GigEVision   ? StreamType_GigEVision
                                   : m_info.transport == Transport::USB3Vision ? StreamType_USB3Vision
                                                                               : StreamType_Custom;
        // Turns a pointer to a FrameCounters field into a getter. Each read takes a fresh
        // Counters() snapshot from the stream and casts that one field to int64_t.
        auto counter = [this](uint64_t FrameCounters::*field) {
            return [this, field] { return static_cast<int64_t>(m_stream->Counters().*field); };
        };
        // Builds a setter for an atomic setting. While the stream grabs, it throws
        // GENICAM_ERR_ACCESS. Otherwise it stores whatever validate returns, and validate may
        // throw to reject the value. The setting is captured by reference and must be a member
        // that lives as long as this object.
        auto whileStopped = [this](std::atomic<int64_t>& setting, auto validate) {
            return [this, &setting, validate](int64_t value) {
                if (m_stream->IsGrabbing())
                    TAVRIN_THROW(GENICAM_ERR_ACCESS, "Stream settings cannot change while the stream runs.");
                setting = validate(value);
            };
        };
        std::vector<LiveFeature> features = {
            LiveString("StreamID", [] { return std::string("Stream0"); }),
            LiveEnumeration<StreamTypeEnum>("StreamType", [streamType] { return streamType; }),
            LiveEnumeration<StreamBufferCountModeEnum>("StreamBufferCountMode", [this] { return m_bufferCountMode.load(); },
                                                       whileStopped(m_bufferCountMode, [](int64_t v) { return v; })),
            LiveInteger("StreamBufferCountManual", [this] { return m_bufferCountManual.load(); },
                        whileStopped(m_bufferCountManual, [](int64_t v) {
                            // A count of 0 clamps to 1, differs, and throws; a count of 5 is
                            // unchanged and is accepted.
                            if (v != ClampedCount(v))
                                TAVRIN_THROW(GENICAM_ERR_OUT_OF_RANGE, "StreamBufferCountManual must be 1 to 1000.");
                            return v;
                        })),
            LiveInteger("StreamBufferCountResult", [this] {
                // While grabbing, this is the stream's real buffer count. When stopped, it is the
                // count a start would use: AutoBufferCount in Auto mode, and the manual value in
                // any other mode.
                return static_cast<int64_t>(m_stream->IsGrabbing() ? m_stream->BufferCount()
                                            : m_bufferCountMode == StreamBufferCountMode_Auto ? AutoBufferCount
                                                                                             : m_bufferCountManual.load());
            }),
            LiveInteger("StreamBufferCountMax", [] { return MaxBufferCount; }),
            LiveInteger("StreamAnnounceBufferMinimum", [] { return int64_t{1}; }),
            LiveInteger("StreamAnnouncedBufferCount", [this] { return static_cast<int64_t>(m_stream->BufferCount()); }),
            LiveEnumeration<StreamBufferHandlingModeEnum>("StreamBufferHandlingMode", [this] { return m_handlingMode.load(); },
                                                          whileStopped(m_handlingMode, [](int64_t v) { return v; })),
            LiveInteger("StreamStartedFrameCount", counter(&FrameCounters::started)),
            LiveInteger("StreamDeliveredFrameCount", counter(&FrameCounters::delivered)),
            LiveInteger("StreamLostFrameCount", counter(&FrameCounters::lost)),
            LiveInteger("StreamDroppedFrameCount", counter(&FrameCounters::dropped)),
            LiveInteger("StreamFailedBufferCount", counter(&FrameCounters::failed)),
            LiveInteger("StreamInputBufferCount", [this] { return static_cast<int64_t>(m_stream->ProducerCount()); }),
            LiveInteger("StreamOutputBufferCount", [this] { return static_cast<int64_t>(m_stream->WaitingCount()); }),
            LiveBoolean("StreamIsGrabbing", [this] { return m_stream->IsGrabbing(); }),
        };
        // GigE Vision streams also expose packet counters, read through the same counter helper as
        // the frame counters.
        if (m_info.transport == Transport::GigEVision)
            for (auto [name, field] : {std::pair{"GevTotalPacketCount", &FrameCounters::packets},
                                       std::pair{"GevFailedPacketCount", &FrameCounters::failedPackets},
                                       std::pair{"GevResendPacketCount", &FrameCounters::resentPackets},
                                       std::pair{"GevResendRequestCount", &FrameCounters::resendRequests}})
                features.push_back(LiveInteger(name, counter(field)));
        // The map takes ownership of the feature list under the name "TLStream".
        return std::make_unique<LiveNodeMap>("TLStream", std::move(features));
    }
}
