// The pieces of an update, each reporting failure as an UpdateFailure.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "TavGenApi/INodeMap.h"
#include "TavUpdate/TavUpdate.h"

namespace TavUpdate::Detail
{
    struct UpdateFailure : std::runtime_error
    {
        UpdateFailure(UpdateResult code, const std::string& message) : std::runtime_error(message), code(code) {}
        UpdateResult code;
    };

    struct Request
    {
        std::string serial;
        std::string firmwareFile;
        bool verify = true;
        bool usage = false;
    };

    Request ParseArguments(const std::vector<std::string>& args);
    std::string Usage();

    // The whole file, checked against its header.
    std::vector<uint8_t> ReadFirmware(const std::string& path);

    // Reports a stage's progress; false asks to stop.
    using Progress = std::function<bool(const char* stage, unsigned percent, int done, int total)>;

    // Writes `data` to the camera file `file` and, with `verify`, reads it back.
    void Upload(Tavrin::GenApi::INodeMap& camera, const char* file, const std::vector<uint8_t>& data, bool verify,
                const Progress& progress);
}
