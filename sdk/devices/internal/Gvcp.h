// The GigE Vision control messages the SDK sends itself, always by unicast to a known address:
// discovery of one camera (to learn who answers at an address without taking control of it), a
// register read that tells whether an open camera is still there, and action commands.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace Tavrin::Detail::Gvcp
{
    struct Identity
    {
        std::string vendor;
        std::string model;
        std::string version;
        std::string serialNumber;
        std::string userName;
        uint64_t macAddress = 0;
    };

    // Nothing when no camera answered within the time-out.
    std::optional<Identity> Discover(const std::string& address, std::chrono::milliseconds timeout);

    // Whether anything answers GigE Vision control at the address: Gone when the network says
    // nobody listens there (a camera process that died, a host that is unreachable), Silent when
    // no answer came in time (which a lossy link explains as well as a lost camera).
    // Asks for register `reg` (the version register by default); `value` gets it when the camera
    // grants the read.
    enum class Presence { Answers, Gone, Silent };
    Presence Probe(const std::string& address, std::chrono::milliseconds timeout, uint32_t reg = 0,
                   std::optional<uint32_t>* value = nullptr);

    // The camera's status answer (0 on success), or nothing when it did not answer.
    std::optional<uint16_t> SendActionCommand(const std::string& address, uint32_t deviceKey, uint32_t groupKey,
                                              uint32_t groupMask, uint64_t actionTime, std::chrono::milliseconds timeout);
}
