// Binding, image family (the SDK side is sdk/image/): numpy copies of image pixels.
#include "image/ImageArrays.h"

#include <array>

#include "runtime/CallFrame.h"
#include "runtime/NumpyApi.h"
#include "runtime/SdkError.h"

namespace pytav
{
    namespace
    {
        using namespace Tavrin;

        // The formats whose pixels numpy can describe by shape and strides alone: whole-byte
        // components, channels of a pixel adjacent.
        constexpr PixelFormatEnums kShapedFormats[] = {
            PixelFormat_Mono8, PixelFormat_Mono16, PixelFormat_RGB8Packed, PixelFormat_BayerGR8,
            PixelFormat_BayerRG8, PixelFormat_BayerGB8, PixelFormat_BayerBG8, PixelFormat_BayerGR16,
            PixelFormat_BayerRG16, PixelFormat_BayerGB16, PixelFormat_BayerBG16, PixelFormat_YUV444Packed,
            PixelFormat_YCbCr8, PixelFormat_BGR8, PixelFormat_BGRa8, PixelFormat_Mono8s, PixelFormat_Mono10,
            PixelFormat_Mono12, PixelFormat_Mono14, PixelFormat_BayerBG10, PixelFormat_BayerBG12,
            PixelFormat_BayerGB10, PixelFormat_BayerGB12, PixelFormat_BayerGR10, PixelFormat_BayerGR12,
            PixelFormat_BayerRG10, PixelFormat_BayerRG12, PixelFormat_RGBa8, PixelFormat_RGBa10,
            PixelFormat_RGBa12, PixelFormat_RGBa14, PixelFormat_RGBa16, PixelFormat_RGB8, PixelFormat_RGB10,
            PixelFormat_RGB12, PixelFormat_RGB14, PixelFormat_RGB16, PixelFormat_BGRa10, PixelFormat_BGRa12,
            PixelFormat_BGRa14, PixelFormat_BGRa16, PixelFormat_BGR10, PixelFormat_BGR12, PixelFormat_BGR14,
            PixelFormat_BGR16, PixelFormat_R8, PixelFormat_R10, PixelFormat_R12, PixelFormat_R16, PixelFormat_G8,
            PixelFormat_G10, PixelFormat_G12, PixelFormat_G16, PixelFormat_B8, PixelFormat_B10, PixelFormat_B12,
            PixelFormat_B16, PixelFormat_YCbCr8_CbYCr, PixelFormat_YCbCr10_CbYCr, PixelFormat_YCbCr12_CbYCr,
            PixelFormat_YCbCr601_8_CbYCr, PixelFormat_YCbCr601_10_CbYCr, PixelFormat_YCbCr709_8_CbYCr,
            PixelFormat_YCbCr709_10_CbYCr, PixelFormat_YCbCr709_12_CbYCr, PixelFormat_YUV8_UYV,
            PixelFormat_Raw16, PixelFormat_Raw8,
        };
        // Pins the list at 68 entries, so adding or dropping a format must update this count.
        static_assert(std::size(kShapedFormats) == 68);

        // Built at compile time as a table indexed by format value, so each listed format needs a
        // value below 256.
        constexpr auto kShaped = [] {
            std::array<bool, 256> table{};
            for (PixelFormatEnums f : kShapedFormats)
                table[f] = true;
            return table;
        }();

        bool IsShaped(PixelFormatEnums format)
        {
            // Values outside 0 to 255, including negative ones, report unshaped without indexing
            // the table.
            return format >= 0 && static_cast<size_t>(format) < kShaped.size() && kShaped[format];
        }

        // A sentinel that no numpy type number takes, as those are non-negative.
        constexpr int kPacked = -1;

        // The 10, 12 and 14-bit types are read as one 16-bit word per component, so they map to
        // unsigned short like 16-bit; any other type, float included, gives kPacked.
        int ShapedElementType(PixelFormatIntType type)
        {
            switch (type)
            {
            case IntType_UINT8: return NPY_UBYTE;
            case IntType_INT8: return NPY_BYTE;
            case IntType_UINT10:
            case IntType_UINT12:
            case IntType_UINT14:
            case IntType_UINT16: return NPY_USHORT;
            default: return kPacked;
            }
        }

        // Packed and unknown layouts come out as their raw bytes.
        int FlatElementType(PixelFormatIntType type)
        {
            // Unlike the shaped mapping, float becomes a float32 element and UINT8 falls to the
            // default byte type.
            switch (type)
            {
            case IntType_INT8: return NPY_BYTE;
            case IntType_UINT10:
            case IntType_UINT12:
            case IntType_UINT14:
            case IntType_UINT16: return NPY_USHORT;
            case IntType_FLOAT32: return NPY_FLOAT;
            default: return NPY_UBYTE;
            }
        }

        // Bytes per element for the three kinds the mappings produce: 2 for unsigned short, 4 for
        // float, 1 otherwise.
        size_t ElementSize(int elementType)
        {
            return elementType == NPY_USHORT ? 2 : elementType == NPY_FLOAT ? 4 : 1;
        }
    }

    PyObject* ShapedImageArray(const IImage& image)
    {
        static constexpr char kFunction[] = "Tavrin_IImage_GetNDArray";
        // The format check comes first; a listed format can still fail the element-type check
        // below.
        if (!IsShaped(image.GetPixelFormat()))
            RaiseSdkError(__LINE__, kFunction,
                          "The current pixel format is not supported. Please convert the image to a supported format.",
                          TAVRIN_ERR_NOT_IMPLEMENTED);
        const int elementType = ShapedElementType(image.GetPixelFormatIntType());
        if (elementType == kPacked)
            RaiseSdkError(__LINE__, kFunction,
                          "Packed image formats are not supported in this function. Please convert the image to a "
                          "supported format.",
                          TAVRIN_ERR_NOT_IMPLEMENTED);
        // The geometry is read as int32 to fill the npy_intp dimensions and strides.
        const auto height = static_cast<int32_t>(image.GetHeight());
        const auto width = static_cast<int32_t>(image.GetWidth());
        const auto channels = static_cast<int32_t>(image.GetNumChannels());
        const auto stride = static_cast<int32_t>(image.GetStride());
        const size_t size = image.GetImageSize();
        const void* data = image.GetData();

        const npy_intp e = static_cast<npy_intp>(ElementSize(elementType));
        // The array reads height rows of stride bytes: an image without them (released, or
        // never given pixels) would hand numpy memory it does not have.
        const npy_intp span = height > 0 && width > 0 ? (height - 1) * npy_intp(stride) + width * channels * e : 0;
        // For RGB8 with width 100, height 2 and a padded stride of 304, span is 1 * 304 + 100 * 3
        // * 1 = 604: the last row needs only its pixels, not a whole stride, so size must be at
        // least 604.
        if (!data || static_cast<npy_intp>(size) < span)
            RaiseSdkError(__LINE__, kFunction, "The image holds no pixel data for its geometry (empty or released).",
                          TAVRIN_ERR_INVALID_BUFFER);

        npy_intp dims[3] = {height, width, channels};
        // A row is stride bytes, a pixel channels * e bytes and a channel e bytes; for Mono16 at
        // stride 1280 that is {1280, 2, 2}, with ndim 2 leaving the channel axis out.
        npy_intp strides[3] = {stride, channels * e, e};
        // The lock is taken only after every SDK read, for the numpy work alone.
        LockState locked;
        return NewOwnedArray(elementType, channels > 1 ? 3 : 2, dims, strides, data, size, ArrayAccess::ReadOnly,
                             kFunction);
    }

    PyObject* FlatImageArray(const IImage& image)
    {
        // No format check here: every integer type maps to some element type, so no format is
        // refused.
        const int elementType = FlatElementType(image.GetPixelFormatIntType());
        const size_t size = image.GetImageSize();
        const void* data = image.GetData();
        const npy_intp e = static_cast<npy_intp>(ElementSize(elementType));
        // A null data pointer gives zero length and zero bytes, an empty array; otherwise size / e
        // elements, such as 614400 bytes of a 16-bit type giving 307200.
        npy_intp length = data ? static_cast<npy_intp>(size) / e : 0;
        npy_intp stride = e;
        LockState locked;
        return NewOwnedArray(elementType, 1, &length, &stride, data, data ? size : 0, ArrayAccess::ReadOnly,
                             "Tavrin_IImage_GetData__SWIG_1");
    }
}
