/*
 * Loads a firmware file and returns all of it, header included, after checking the 20-byte header.
 * The header holds an 8-byte magic followed by little-endian 32-bit words: a format version that
 * must be 1, a payload length that must equal the bytes after the header, and a CRC-32 of the
 * payload. Any mismatch throws UpdateFailure with UPDATE_ERR_FIRMWARE_FILE.
 */
#include <cstring>
#include <fstream>
#include <iterator>

#include <zlib.h>

#include "sdk/update/internal/Update.h"

namespace TavUpdate::Detail
{
namespace
{
    constexpr char kMagic[8] = {'T', 'A', 'V', 'R', 'I', 'N', 'F', 'W'};
    constexpr size_t kHeaderSize = 20;

    // Assembles the word least significant byte first: bytes 01 00 00 00 give 1 whatever the
    // host's byte order.
    uint32_t Word(const std::vector<uint8_t>& bytes, size_t at)
    {
        return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
               uint32_t(bytes[at + 3]) << 24;
    }
}

std::vector<uint8_t> ReadFirmware(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw UpdateFailure(UPDATE_ERR_FIRMWARE_FILE, "Cannot read the firmware file '" + path + "'.");
    std::vector<uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
    const auto corrupt = [&](const std::string& why) {
        return UpdateFailure(UPDATE_ERR_FIRMWARE_FILE, "The firmware file '" + path + "' is not valid: " + why + ".");
    };
    // The size check comes first, so the memcmp and the Word reads, which reach up to byte 19,
    // stay inside the file.
    if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        throw corrupt("it does not start with a Tavrin firmware header");
    if (Word(bytes, 8) != 1)
        throw corrupt("format version " + std::to_string(Word(bytes, 8)) + " is not known");
    const uint32_t length = Word(bytes, 12);
    if (bytes.size() - kHeaderSize != length)
        throw corrupt("the header announces " + std::to_string(length) + " bytes of firmware, the file holds " +
                      std::to_string(bytes.size() - kHeaderSize));
    // crc32_z(0, nullptr, 0) yields zlib's initial CRC value. The checksum covers only the
    // payload.
    const uint32_t crc = uint32_t(crc32_z(crc32_z(0, nullptr, 0), bytes.data() + kHeaderSize, length));
    if (crc != Word(bytes, 16))
        throw corrupt("its checksum does not match (damaged or truncated)");
    return bytes;
}
}
