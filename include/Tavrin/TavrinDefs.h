// Core SDK enumerations and small value records shared by every part of the SDK.
//
// Every public enumeration of the SDK has a fixed 32-bit underlying type, so that any 32-bit
// value a caller passes (the Python binding lets every one through) is a valid value of the
// type; the operations refuse the values they do not know.
#pragma once

#include <cstdint>

namespace Tavrin
{
    // Error codes carried by Tavrin::Exception::GetError().
    enum Error : int32_t
    {
        // Codes group by thousands: 0 is success, SDK errors run down from -1001 to -1022, GenICam
        // errors from -2001, image-processing errors from -3001, and TAVRIN_ERR_CUSTOM_ID sits
        // apart at -10000.
        TAVRIN_ERR_SUCCESS = 0,
        TAVRIN_ERR_ERROR = -1001,
        TAVRIN_ERR_NOT_INITIALIZED = -1002,
        TAVRIN_ERR_NOT_IMPLEMENTED = -1003,
        TAVRIN_ERR_RESOURCE_IN_USE = -1004,
        TAVRIN_ERR_ACCESS_DENIED = -1005,
        TAVRIN_ERR_INVALID_HANDLE = -1006,
        TAVRIN_ERR_INVALID_ID = -1007,
        TAVRIN_ERR_NO_DATA = -1008,
        TAVRIN_ERR_INVALID_PARAMETER = -1009,
        TAVRIN_ERR_IO = -1010,
        TAVRIN_ERR_TIMEOUT = -1011,
        TAVRIN_ERR_ABORT = -1012,
        TAVRIN_ERR_INVALID_BUFFER = -1013,
        TAVRIN_ERR_NOT_AVAILABLE = -1014,
        TAVRIN_ERR_INVALID_ADDRESS = -1015,
        TAVRIN_ERR_BUFFER_TOO_SMALL = -1016,
        TAVRIN_ERR_INVALID_INDEX = -1017,
        TAVRIN_ERR_PARSING_CHUNK_DATA = -1018,
        TAVRIN_ERR_INVALID_VALUE = -1019,
        TAVRIN_ERR_RESOURCE_EXHAUSTED = -1020,
        TAVRIN_ERR_OUT_OF_MEMORY = -1021,
        TAVRIN_ERR_BUSY = -1022,
        GENICAM_ERR_INVALID_ARGUMENT = -2001,
        GENICAM_ERR_OUT_OF_RANGE = -2002,
        GENICAM_ERR_PROPERTY = -2003,
        GENICAM_ERR_RUN_TIME = -2004,
        GENICAM_ERR_LOGICAL = -2005,
        GENICAM_ERR_ACCESS = -2006,
        GENICAM_ERR_TIMEOUT = -2007,
        GENICAM_ERR_DYNAMIC_CAST = -2008,
        GENICAM_ERR_GENERIC = -2009,
        GENICAM_ERR_BAD_ALLOCATION = -2010,
        TAVRIN_ERR_IM_CONVERT = -3001,
        TAVRIN_ERR_IM_COPY = -3002,
        TAVRIN_ERR_IM_MALLOC = -3003,
        TAVRIN_ERR_IM_NOT_SUPPORTED = -3004,
        TAVRIN_ERR_IM_HISTOGRAM_RANGE = -3005,
        TAVRIN_ERR_IM_HISTOGRAM_MEAN = -3006,
        TAVRIN_ERR_IM_MIN_MAX = -3007,
        TAVRIN_ERR_IM_COLOR_CONVERSION = -3008,
        TAVRIN_ERR_IM_DECOMPRESSION = -3009,
        TAVRIN_ERR_CUSTOM_ID = -10000
    };

    // Values are implicit, 0 to 6; TAVRIN_EVENT_UNKNOWN is 5, not last, because
    // INTERFACE_ARRIVAL_REMOVAL follows it as 6, so UNKNOWN cannot serve as a count.
    enum EventType : int32_t
    {
        TAVRIN_EVENT_ARRIVAL_REMOVAL,
        TAVRIN_EVENT_DEVICE,
        TAVRIN_EVENT_DEVICE_SPECIFIC,
        TAVRIN_EVENT_NEW_BUFFER,
        TAVRIN_EVENT_LOGGING_EVENT,
        TAVRIN_EVENT_UNKNOWN,
        TAVRIN_EVENT_INTERFACE_ARRIVAL_REMOVAL
    };

    // The namespace values are explicit and not contiguous: 0 to 4, then CUSTOM_ID at 1000.
    enum PixelFormatNamespaceID : int32_t
    {
        TAVRIN_PIXELFORMAT_NAMESPACE_UNKNOWN = 0,
        TAVRIN_PIXELFORMAT_NAMESPACE_GEV = 1,
        TAVRIN_PIXELFORMAT_NAMESPACE_IIDC = 2,
        TAVRIN_PIXELFORMAT_NAMESPACE_PFNC_16BIT = 3,
        TAVRIN_PIXELFORMAT_NAMESPACE_PFNC_32BIT = 4,
        TAVRIN_PIXELFORMAT_NAMESPACE_CUSTOM_ID = 1000
    };

    // Implicit values: DEFAULT is 0 and WEIGHTED_DIRECTIONAL_FILTER is 10.
    enum ColorProcessingAlgorithm : int32_t
    {
        DEFAULT,
        NO_COLOR_PROCESSING,
        NEAREST_NEIGHBOR,
        NEAREST_NEIGHBOR_AVG,
        BILINEAR,
        EDGE_SENSING,
        HQ_LINEAR,
        IPP,
        DIRECTIONAL_FILTER,
        RIGOROUS,
        WEIGHTED_DIRECTIONAL_FILTER
    };

    enum ImageFileFormat : int32_t
    {
        // FROM_FILE_EXT is -1, so the real formats number from PGM 0 to JPEG12_C 8;
        // IMAGE_FILE_FORMAT_FORCE_32BITS, 0x7fffffff, is the largest int32_t and names no format.
        FROM_FILE_EXT = -1,
        PGM,
        PPM,
        BMP,
        JPEG,
        JPEG2000,
        TIFF,
        PNG,
        RAW,
        JPEG12_C,
        IMAGE_FILE_FORMAT_FORCE_32BITS = 0x7fffffff
    };

    enum ImageStatus : int32_t
    {
        // IMAGE_NO_ERROR is 0 and the failure values count on from 1 (CRC_CHECK_FAILED) to 12
        // (NO_SYSTEM_RESOURCES); only the unknown error is negative.
        IMAGE_UNKNOWN_ERROR = -1,
        IMAGE_NO_ERROR = 0,
        IMAGE_CRC_CHECK_FAILED,
        IMAGE_DATA_OVERFLOW,
        IMAGE_MISSING_PACKETS,
        IMAGE_LEADER_BUFFER_SIZE_INCONSISTENT,
        IMAGE_TRAILER_BUFFER_SIZE_INCONSISTENT,
        IMAGE_PACKETID_INCONSISTENT,
        IMAGE_MISSING_LEADER,
        IMAGE_MISSING_TRAILER,
        IMAGE_DATA_INCOMPLETE,
        IMAGE_INFO_INCONSISTENT,
        IMAGE_CHUNK_DATA_INVALID,
        IMAGE_NO_SYSTEM_RESOURCES
    };

    enum StatisticsChannel : int32_t
    {
        GREY,
        RED,
        GREEN,
        BLUE,
        HUE,
        SATURATION,
        LIGHTNESS,
        // NUM_STATISTICS_CHANNELS is 7, the count of the channels above it, and names no channel.
        NUM_STATISTICS_CHANNELS
    };

    enum TavrinLogLevel : int32_t
    {
        // Levels step by 100 from FATAL 0 to NOTSET 800, in the order of falling severity by name;
        // OFF is -1, below every level.
        LOG_LEVEL_OFF = -1,
        LOG_LEVEL_FATAL = 0,
        LOG_LEVEL_ALERT = 100,
        LOG_LEVEL_CRIT = 200,
        LOG_LEVEL_ERROR = 300,
        LOG_LEVEL_WARN = 400,
        LOG_LEVEL_NOTICE = 500,
        LOG_LEVEL_INFO = 600,
        LOG_LEVEL_DEBUG = 700,
        LOG_LEVEL_NOTSET = 800
    };

    enum PayloadTypeInfoIDs : int32_t
    {
        PAYLOAD_TYPE_UNKNOWN,
        PAYLOAD_TYPE_IMAGE,
        PAYLOAD_TYPE_RAW_DATA,
        PAYLOAD_TYPE_FILE,
        PAYLOAD_TYPE_CHUNK_DATA,
        PAYLOAD_TYPE_JPEG,
        PAYLOAD_TYPE_JPEG2000,
        PAYLOAD_TYPE_H264,
        PAYLOAD_TYPE_CHUNK_ONLY,
        PAYLOAD_TYPE_DEVICE_SPECIFIC,
        PAYLOAD_TYPE_MULTI_PART,
        // Standard payload types run 0 to 10; CUSTOM_ID is 1000 and the entries after it count on
        // implicitly, EXTENDED_CHUNK 1001 to CHUNK_DATA_LOSSY_COMPRESSED 1006.
        PAYLOAD_TYPE_CUSTOM_ID = 1000,
        PAYLOAD_TYPE_EXTENDED_CHUNK,
        PAYLOAD_TYPE_LOSSLESS_COMPRESSED,
        PAYLOAD_TYPE_LOSSY_COMPRESSED,
        PAYLOAD_TYPE_JPEG_LOSSLESS_COMPRESSED,
        PAYLOAD_TYPE_CHUNK_DATA_LOSSLESS_COMPRESSED,
        PAYLOAD_TYPE_CHUNK_DATA_LOSSY_COMPRESSED
    };

    enum ActionCommandStatus : int32_t
    {
        // Every status but OK has an explicit hexadecimal value, so the entries are not
        // contiguous; ActionCommandResult carries one of them per device.
        ACTION_COMMAND_STATUS_OK = 0,
        ACTION_COMMAND_STATUS_NO_REF_TIME = 0x8013,
        ACTION_COMMAND_STATUS_OVERFLOW = 0x8015,
        ACTION_COMMAND_STATUS_ACTION_LATE = 0x8016,
        ACTION_COMMAND_STATUS_ERROR = 0x8fff
    };

    enum PixelFormatIntType : int32_t
    {
        // Implicit values 0 to 12, with IntType_UNKNOWN last; the lower-case p and upper-case P
        // variants are distinct values.
        IntType_UINT8,
        IntType_INT8,
        IntType_UINT10,
        IntType_UINT10p,
        IntType_UINT10P,
        IntType_UINT12,
        IntType_UINT12p,
        IntType_UINT12P,
        IntType_UINT14,
        IntType_UINT16,
        IntType_INT16,
        IntType_FLOAT32,
        IntType_UNKNOWN
    };

    enum BufferOwnership : int32_t
    {
        // BUFFER_OWNERSHIP_SYSTEM is 0 and BUFFER_OWNERSHIP_USER is 1.
        BUFFER_OWNERSHIP_SYSTEM,
        BUFFER_OWNERSHIP_USER
    };

    enum CCMColorTemperature : int32_t
    {
        TUNGSTEN_2800K,
        WARM_FLUORESCENT_3000K,
        COOL_FLUORESCENT_4000K,
        SUNNY_5000K,
        CLOUDY_6500K,
        SHADE_8000K
    };

    enum CCMType : int32_t
    {
        LINEAR_3X3,
        POLYNOMIAL_9X3
    };

    enum CCMSensor : int32_t
    {
        // The only sensor value is IMX250, which is 0.
        IMX250
    };

    enum InferenceBoxType : int32_t
    {
        INFERENCE_BOX_TYPE_RECTANGLE,
        INFERENCE_BOX_TYPE_CIRCLE,
        INFERENCE_BOX_TYPE_ROTATED_RECTANGLE
    };

    // Special time-outs of the image-waiting operations, in milliseconds.
    extern const uint64_t EVENT_TIMEOUT_NONE;
    // Both time-outs are declared extern, so their values live in a compiled source and code
    // should compare against the names rather than a literal number.
    extern const uint64_t EVENT_TIMEOUT_INFINITE;

    struct LibraryVersion
    {
        unsigned int major;
        unsigned int minor;
        unsigned int type;
        unsigned int build;
    };

    // One record per answering device: SendActionCommand takes an array of them together with
    // pResultSize.
    struct ActionCommandResult
    {
        unsigned int DeviceAddress;
        ActionCommandStatus Status;
    };
}

// The four version parts, in the same order as the fields of LibraryVersion.
#define ORLEK_TAVRIN_VERSION_MAJOR 2
#define ORLEK_TAVRIN_VERSION_MINOR 4
#define ORLEK_TAVRIN_VERSION_TYPE 0
#define ORLEK_TAVRIN_VERSION_BUILD 144
