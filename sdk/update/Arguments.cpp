/*
 * Turns the updater's argument list into a Request and supplies the usage text that every argument
 * error repeats. ParseArguments throws UpdateFailure with UPDATE_ERR_ARGUMENTS for an unknown
 * option, an option without its value, or a missing serial or file.
 */
#include "sdk/update/internal/Update.h"

namespace TavUpdate::Detail
{
std::string Usage()
{
    return "usage: -s <serial> -f <firmware file> [-n]\n"
           "  -s  serial number of the camera to update\n"
           "  -f  firmware file to write to it\n"
           "  -n  do not read the firmware back to verify it\n";
}

Request ParseArguments(const std::vector<std::string>& args)
{
    Request request;
    for (size_t i = 0; i < args.size(); ++i)
    {
        const std::string& arg = args[i];
        // Consumes the value by advancing the loop index, so the value is not parsed again as an
        // argument; an option that ends the list has no value and fails.
        auto value = [&](const char* what) {
            if (i + 1 >= args.size())
                throw UpdateFailure(UPDATE_ERR_ARGUMENTS, std::string("Option ") + arg + " needs " + what + ".\n" + Usage());
            return args[++i];
        };
        if (arg == "-s")
            request.serial = value("a serial number");
        else if (arg == "-f")
            request.firmwareFile = value("a file name");
        else if (arg == "-n")
            request.verify = false;
        else if (arg == "-h")
            request.usage = true;
        else if (!arg.empty() && arg[0] != '-' && request.firmwareFile.empty())
            request.firmwareFile = arg;
        else
            throw UpdateFailure(UPDATE_ERR_ARGUMENTS, "Unexpected argument '" + arg + "'.\n" + Usage());
    }
    // With -h the required-field checks are skipped, so usage can be asked for alone.
    if (request.usage)
        return request;
    if (request.serial.empty())
        throw UpdateFailure(UPDATE_ERR_ARGUMENTS, "No camera serial number was given (-s).\n" + Usage());
    if (request.firmwareFile.empty())
        throw UpdateFailure(UPDATE_ERR_ARGUMENTS, "No firmware file was given (-f).\n" + Usage());
    return request;
}
}
