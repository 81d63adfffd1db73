// Camera firmware update through the camera's GenICam file access.
//
// Arguments (the same for every entry point; UpdateFirmwareConsole takes them the way main()
// does, its first entry being the program name):
//
//     -s <serial>   serial number of the camera to update (required)
//     -f <file>     firmware file (required; a lone argument not starting with '-' also names it)
//     -n            no read-back: skip verifying the upload
//     -h            print this usage through the message callback and return 0
//
// for example {"-s", "24000001", "-f", "camera-2.4.bin"} (the first simulated camera). The
// camera is one of Tavrin::System's; one that is not initialised is initialised for the update
// and de-initialised afterwards. Null entries of an argument vector are skipped.
//
// A firmware file starts with a 20-byte header: the 8 bytes "TAVRINFW", then little-endian
// 32-bit words for the format version (1), the payload length and the CRC-32 of the payload.
// The whole file is written to the camera's "Firmware" file, block by block, and read back.
// The simulated camera installs a firmware whose payload starts with a version text (at most
// 31 printable characters and a NUL) and reports that text as its DeviceFirmwareVersion.
//
// Every entry point returns 0 on success or one of the negative UpdateResult codes, with the
// reason in GetErrorMessage(). Only one update runs at a time; others wait for it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace TavUpdate
{
    enum UpdateResult : int32_t
    {
        UPDATE_SUCCESS = 0,
        UPDATE_ERR_ARGUMENTS = -1,
        UPDATE_ERR_CAMERA_NOT_FOUND = -2,
        UPDATE_ERR_FIRMWARE_FILE = -3,     // unreadable or corrupt
        UPDATE_ERR_NO_FILE_ACCESS = -4,    // the camera offers no file access
        UPDATE_ERR_TRANSFER = -5,
        UPDATE_ERR_VERIFY = -6,            // the camera holds other bytes than were sent
        UPDATE_ERR_CANCELLED = -7,         // a callback asked to stop
        UPDATE_ERR_NO_GUI = -8
    };

    // Called with each message of the update. Return 0 to go on, anything else to stop it.
    typedef int (*UpdatorMessageCallback)(const char* message);
    // Called after each block: the stage ("Uploading", "Verifying"), its percentage done, the
    // blocks done and the blocks in all. Return 0 to go on, anything else to stop the update.
    typedef int (*UpdatorProgressCallback)(const char* stage, unsigned int percent, int done, int total);

    int UpdateFirmware(std::vector<std::string> args);
    int UpdateFirmwareConsole(unsigned int numArgs, char** args);
    // There is no graphical interface on this platform: returns UPDATE_ERR_NO_GUI.
    int UpdateFirmwareGUI(std::string args);

    // Process-wide; a null pointer removes the callback.
    void SetProgressCallback(UpdatorProgressCallback progressCallback);
    void SetMessageCallback(UpdatorMessageCallback messageCallback);

    // The reason of the last failed update; empty after a successful one or before any.
    const char* GetErrorMessage();
}
