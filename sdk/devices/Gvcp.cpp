/*
 * Speaks the GigE Vision control protocol over UDP: each call builds a request with an 8-byte
 * header, sends it from a fresh socket and waits for the acknowledgement carrying the same request
 * id. Discover parses identity fields from the discovery acknowledgement. Probe reads one register
 * to tell whether the device answers, is gone or stays silent. SendActionCommand sends an action,
 * scheduled when a time is given. Request ids come from one process-wide atomic counter shared by
 * all calls.
 */
#include "sdk/devices/internal/Gvcp.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <vector>

namespace Tavrin::Detail::Gvcp
{
    namespace
    {
        constexpr uint16_t Port = 3956;
        constexpr uint8_t Key = 0x42;
        constexpr uint8_t FlagAcknowledge = 0x01;
        constexpr uint8_t FlagScheduledAction = 0x80;
        constexpr uint16_t DiscoveryCommand = 0x0002;
        constexpr uint16_t DiscoveryAck = 0x0003;
        constexpr uint16_t ActionCommand = 0x0100;
        constexpr uint16_t ActionAck = 0x0101;
        constexpr uint16_t ReadRegisterCommand = 0x0080;

        // Owns one UDP socket for its lifetime; if socket() fails, m_fd is negative and every
        // Exchange returns nothing.
        class Socket
        {
        public:
            Socket() : m_fd(::socket(AF_INET, SOCK_DGRAM, 0)) {}
            ~Socket()
            {
                if (m_fd >= 0)
                    ::close(m_fd);
            }
            Socket(const Socket&) = delete;
            Socket& operator=(const Socket&) = delete;

            // Sends one request and waits for the answer with the same request id. A connected
            // socket also hears the network's "nobody here" (ICMP unreachable): `refused` is then set.
            std::optional<std::vector<uint8_t>> Exchange(const std::string& address, const std::vector<uint8_t>& request,
                                                         std::chrono::milliseconds timeout, bool* refused = nullptr)
            {
                sockaddr_in peer{};
                peer.sin_family = AF_INET;
                peer.sin_port = htons(Port);
                if (m_fd < 0 || ::inet_pton(AF_INET, address.c_str(), &peer.sin_addr) != 1)
                    return std::nullopt;
                // The socket is connected only when the caller wants to hear refusals, since an
                // unconnected UDP socket gets no ICMP errors; sendto then passes no address.
                if (refused && ::connect(m_fd, reinterpret_cast<sockaddr*>(&peer), sizeof peer) < 0)
                    return std::nullopt;
                if (::sendto(m_fd, request.data(), request.size(), 0, refused ? nullptr : reinterpret_cast<sockaddr*>(&peer),
                             refused ? 0 : sizeof peer) < 0)
                {
                    if (refused)
                        *refused = Unreachable(errno);
                    return std::nullopt;
                }
                // One deadline covers the whole loop, so stray packets do not extend the wait.
                const auto deadline = std::chrono::steady_clock::now() + timeout;
                std::vector<uint8_t> answer(1024);
                while (true)
                {
                    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
                    if (left.count() <= 0)
                        return std::nullopt;
                    pollfd waiting{m_fd, POLLIN, 0};
                    // A poll timeout or error ends the exchange with no answer.
                    if (::poll(&waiting, 1, static_cast<int>(left.count())) <= 0)
                        return std::nullopt;
                    const ssize_t size = ::recv(m_fd, answer.data(), answer.size(), 0);
                    if (size < 0 && refused && Unreachable(errno))
                    {
                        *refused = true;
                        return std::nullopt;
                    }
                    // An answer to an earlier request of the same socket is skipped.
                    if (size >= 8 && answer[6] == request[6] && answer[7] == request[7])
                    {
                        answer.resize(static_cast<size_t>(size));
                        return answer;
                    }
                }
            }

        private:
            static bool Unreachable(int error) { return error == ECONNREFUSED || error == EHOSTUNREACH || error == ENETUNREACH; }

            int m_fd;
        };

        // Zero is skipped: when the counter wraps from 65535 to 0, the next value, 1, is used
        // instead.
        uint16_t NextRequestId()
        {
            static std::atomic<uint16_t> id{1};
            uint16_t next = id++;
            return next == 0 ? id++ : next;
        }

        // Header bytes: key, flags, command, payload length, then request id; the last three are
        // big-endian. For example, a register read has length 4.
        std::vector<uint8_t> Header(uint8_t flags, uint16_t command, uint16_t length)
        {
            const uint16_t id = NextRequestId();
            return {Key, flags, uint8_t(command >> 8), uint8_t(command), uint8_t(length >> 8), uint8_t(length),
                    uint8_t(id >> 8), uint8_t(id)};
        }

        // Appends big-endian, e.g. 0x01020304 becomes 01 02 03 04.
        void Append32(std::vector<uint8_t>& out, uint32_t value)
        {
            for (int shift = 24; shift >= 0; shift -= 8)
                out.push_back(uint8_t(value >> shift));
        }

        // Reads a fixed-size field up to its first NUL byte; a field beyond the packet's end
        // yields an empty string.
        std::string Text(const std::vector<uint8_t>& packet, size_t offset, size_t length)
        {
            if (packet.size() < offset + length)
                return {};
            const char* begin = reinterpret_cast<const char*>(packet.data() + offset);
            return std::string(begin, strnlen(begin, length));
        }

        uint16_t Read16(const std::vector<uint8_t>& packet, size_t offset) { return uint16_t(packet[offset] << 8 | packet[offset + 1]); }
    }

    std::optional<Identity> Discover(const std::string& address, std::chrono::milliseconds timeout)
    {
        Socket socket;
        const auto answer = socket.Exchange(address, Header(FlagAcknowledge, DiscoveryCommand, 0), timeout);
        // The reply must hold the header plus a 248-byte body, be a discovery acknowledgement and
        // carry a zero status in its first two bytes.
        if (!answer || answer->size() < 8 + 248 || Read16(*answer, 2) != DiscoveryAck || Read16(*answer, 0) != 0)
            return std::nullopt;
        // The discovery acknowledgement's fixed layout, after the 8-byte header.
        constexpr size_t body = 8;
        Identity identity;
        // The six MAC bytes at body offset 10 are packed most significant first into one integer.
        for (size_t i = 0; i < 6; ++i)
            identity.macAddress = identity.macAddress << 8 | (*answer)[body + 10 + i];
        identity.vendor = Text(*answer, body + 72, 32);
        identity.model = Text(*answer, body + 104, 32);
        identity.version = Text(*answer, body + 136, 32);
        identity.serialNumber = Text(*answer, body + 216, 16);
        identity.userName = Text(*answer, body + 232, 16);
        return identity;
    }

    // No reply is Gone if the network refused it and Silent otherwise. `value`, if given, is
    // filled only from a zero-status reply of at least 12 bytes, read big-endian from bytes 8 to
    // 11.
    Presence Probe(const std::string& address, std::chrono::milliseconds timeout, uint32_t reg, std::optional<uint32_t>* value)
    {
        auto request = Header(FlagAcknowledge, ReadRegisterCommand, 4);
        Append32(request, reg);
        Socket socket;
        bool refused = false;
        const auto answer = socket.Exchange(address, request, timeout, &refused);
        if (!answer)
            return refused ? Presence::Gone : Presence::Silent;
        // Any answer, even a refusal, is a sign of life; only a successful one carries the value.
        if (value && answer->size() >= 12 && Read16(*answer, 0) == 0)
            *value = uint32_t((*answer)[8]) << 24 | uint32_t((*answer)[9]) << 16 | uint32_t((*answer)[10]) << 8 | (*answer)[11];
        return Presence::Answers;
    }

    std::optional<uint16_t> SendActionCommand(const std::string& address, uint32_t deviceKey, uint32_t groupKey,
                                              uint32_t groupMask, uint64_t actionTime, std::chrono::milliseconds timeout)
    {
        // An action time of 0 means act immediately; any other value sets the scheduled flag and
        // appends the 64-bit time, high word first, making the payload 20 bytes instead of 12.
        const bool scheduled = actionTime != 0;
        auto request = Header(FlagAcknowledge | (scheduled ? FlagScheduledAction : 0), ActionCommand, scheduled ? 20 : 12);
        Append32(request, deviceKey);
        Append32(request, groupKey);
        Append32(request, groupMask);
        if (scheduled)
        {
            Append32(request, uint32_t(actionTime >> 32));
            Append32(request, uint32_t(actionTime));
        }
        Socket socket;
        const auto answer = socket.Exchange(address, request, timeout);
        if (!answer)
            return std::nullopt;
        // A reply that claims success without being an action acknowledgement is rejected; any
        // other reply returns its status word, so a non-zero status comes back as is.
        if (Read16(*answer, 2) != ActionAck && Read16(*answer, 0) == 0)
            return std::nullopt;
        return Read16(*answer, 0);
    }
}
