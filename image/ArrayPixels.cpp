// Binding, image family (the SDK side is sdk/image/): images over numpy arrays.
#include "image/ArrayPixels.h"

#include "Tavrin/CallerMemory.h"
#include "Tavrin/PixelFormatInfo.h"
#include "runtime/CallFrame.h"
#include "runtime/NumpyApi.h"
#include "runtime/SdkError.h"

namespace pytav
{
    namespace
    {
        using namespace Tavrin;

        // The bytes an uncompressed image of this geometry occupies without padding; the
        // older packed formats keep two components in three bytes.
        size_t GeometryBytes(PixelFormatEnums format, size_t width, size_t height)
        {
            const PixelFormatInfo& info = GetPixelFormatInfo(format);
            if (info.compressed)
                return 0;
            const size_t row = info.packing == Packing::GigE ? (width + 1) / 2 * 3 : (width * info.bitsPerPixel + 7) / 8;
            return row * height;
        }

        // The array's memory, once it is known to be a C-contiguous numpy array of `needed`
        // bytes at least; `keep` adds a reference for the image. Takes the lock for it.
        void* ArrayMemory(PyObject* pData, size_t needed, bool keep, const char* function)
        {
            LockState locked;
            if (!PyObject_TypeCheck(pData, &PyArray_Type))
                RaiseSdkError(__LINE__, function, "Last argument is not a NumPy array.", TAVRIN_ERR_INVALID_PARAMETER);
            auto* array = reinterpret_cast<PyArrayObject*>(pData);
            // The SDK reads the memory as rows from the data address on; another layout would
            // be read wrongly or past its end.
            if (!PyArray_IS_C_CONTIGUOUS(array))
                RaiseSdkError(__LINE__, function, "The NumPy array is not C-contiguous.", TAVRIN_ERR_INVALID_PARAMETER);
            if (static_cast<size_t>(PyArray_NBYTES(array)) < needed)
                RaiseSdkError(__LINE__, function, "The NumPy array holds fewer bytes than the image needs.",
                              TAVRIN_ERR_BUFFER_TOO_SMALL);
            if (keep)
                Py_INCREF(pData);
            return PyArray_DATA(array);
        }

        void DropReference(PyObject* object)
        {
            // An image that outlives the interpreter leaves the array to the process's end.
            if (!Py_IsInitialized())
                return;
            LockState locked;
            Py_DECREF(object);
        }

        template <class Reset>
        void ResetOver(IImage& image, PyObject* pData, size_t needed, const char* function, Reset reset)
        {
            void* memory = ArrayMemory(pData, needed, true, function);
            try
            {
                reset(memory);
            }
            catch (...)
            {
                DropReference(pData);
                throw;
            }
            try
            {
                OnCallerMemoryReleased(image, [pData] { DropReference(pData); });
            }
            catch (const Exception&)
            {
                // No hook for this image: the array stays referenced for good, as the image may
                // use its memory for good.
            }
        }
    }

    ImagePtr CreateFromArray(size_t width, size_t height, size_t offsetX, size_t offsetY, PixelFormatEnums pixelFormat,
                             PyObject* pData, const char* function)
    {
        void* memory = ArrayMemory(pData, GeometryBytes(pixelFormat, width, height), false, function);
        return Image::Create(width, height, offsetX, offsetY, pixelFormat, memory);
    }

    ImagePtr CreateFromArray(size_t width, size_t height, size_t offsetX, size_t offsetY, PixelFormatEnums pixelFormat,
                             PyObject* pData, PayloadTypeInfoIDs dataPayloadType, size_t dataSize, const char* function)
    {
        void* memory = ArrayMemory(pData, dataSize, false, function);
        return Image::Create(width, height, offsetX, offsetY, pixelFormat, memory, dataPayloadType, dataSize);
    }

    void ResetImageOverArray(IImage& image, size_t width, size_t height, size_t offsetX, size_t offsetY,
                             PixelFormatEnums pixelFormat, PyObject* pData, const char* function)
    {
        ResetOver(image, pData, GeometryBytes(pixelFormat, width, height), function, [&](void* memory) {
            image.ResetImage(width, height, offsetX, offsetY, pixelFormat, memory);
        });
    }

    void ResetImageOverArray(IImage& image, size_t width, size_t height, size_t offsetX, size_t offsetY,
                             PixelFormatEnums pixelFormat, PyObject* pData, PayloadTypeInfoIDs dataPayloadType,
                             size_t dataSize, const char* function)
    {
        ResetOver(image, pData, dataSize, function, [&](void* memory) {
            image.ResetImage(width, height, offsetX, offsetY, pixelFormat, memory, dataPayloadType, dataSize);
        });
    }
}
