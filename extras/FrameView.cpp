// Companion module: zero-copy, read-only views of image pixels through the buffer protocol.
//
// A view holds the image's pixel memory (Tavrin::HoldPixels): released images, ended
// acquisitions and dropped cameras never free that memory or hand the frame buffer back to the
// stream under it. The frame returns to its stream when the last view goes.
#include "extras/Parts.h"

#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "Tavrin/Exception.h"
#include "Tavrin/ImagePtr.h"
#include "Tavrin/PixelHold.h"
#include "runtime/RegistryRecords.h"

namespace pytav::extras
{
    namespace
    {
        // The Python object behind a view: the hold keeps the pixel memory alive, and shape,
        // strides, itemsize and format are worked out once at creation so that every buffer
        // request reuses them.
        struct FrameView
        {
            PyObject_HEAD
            Tavrin::PixelHold hold;
            // 2 for a single channel, 3 when channels get an axis of their own.
            int ndim;
            // Rows, columns, channels; the third entry is filled even for one channel but is
            // unused while ndim is 2.
            Py_ssize_t shape[3];
            Py_ssize_t strides[3];
            Py_ssize_t itemsize;
            // One struct-module format character and its terminator, handed out as the buffer's
            // format string.
            char format[2];
        };

        // Set by AddFrameView before any view can be asked for; NewView allocates every view
        // through it.
        PyTypeObject* g_viewType = nullptr;

        // The element of a pixel component, or 0 when the layout is not one numpy can stride
        // over (packed bits, compressed payloads, subsampled colour).
        char ElementFormat(const Tavrin::IImage& image, Py_ssize_t& itemsize)
        {
            char format;
            // UINT10, UINT12 and UINT14 share 'H' with UINT16, and they pass only when the image
            // spends 16 bits on each component, as the check below requires.
            switch (image.GetPixelFormatIntType())
            {
            case Tavrin::IntType_UINT8: format = 'B', itemsize = 1; break;
            case Tavrin::IntType_INT8: format = 'b', itemsize = 1; break;
            case Tavrin::IntType_UINT10:
            case Tavrin::IntType_UINT12:
            case Tavrin::IntType_UINT14:
            case Tavrin::IntType_UINT16: format = 'H', itemsize = 2; break;
            case Tavrin::IntType_INT16: format = 'h', itemsize = 2; break;
            case Tavrin::IntType_FLOAT32: format = 'f', itemsize = 4; break;
            default: return 0;
            }
            // A one-channel 12-bit format packed at 12 bits per pixel fails against 1*2*8 = 16,
            // while three 8-bit channels at 24 bits pass as 3*1*8.
            if (image.IsCompressed() || image.GetBitsPerPixel() != image.GetNumChannels() * size_t(itemsize) * 8)
                return 0;
            return format;
        }

        // The image a class-layer ImagePtr stands for, or null with an error set.
        const Tavrin::IImage* ImageOf(PyObject* handle)
        {
            // SWIG proxies keep the wrapped object in their this attribute; if it is missing, the
            // lookup error is cleared and reported below as a TypeError.
            PyObject* self = PyObject_GetAttrString(handle, "this");
            if (!self)
                PyErr_Clear();
            // Only a real SwigPyObject is reinterpreted as a WrappedObject; the type name
            // comparison guards that cast.
            const auto* wrapped = self && std::strcmp(Py_TYPE(self)->tp_name, "SwigPyObject") == 0
                                      ? reinterpret_cast<const WrappedObject*>(self)
                                      : nullptr;
            // The mangled name has to be exactly ImagePtr's, so a wrapped raw image or any other
            // pointer type is refused.
            const bool isImagePtr = wrapped && wrapped->type && std::strcmp(wrapped->type->mangled, "_p_Tavrin__ImagePtr") == 0;
            const Tavrin::IImage* image =
                isImagePtr && wrapped->pointer ? static_cast<const Tavrin::ImagePtr*>(wrapped->pointer)->get() : nullptr;
            Py_XDECREF(self); // the handle keeps its wrapped object
            // A handle that is not an ImagePtr gets TypeError; an ImagePtr that holds no image
            // gets BufferError.
            if (!isImagePtr)
                PyErr_Format(PyExc_TypeError, "An ImagePtr is expected, not %.200s.", Py_TYPE(handle)->tp_name);
            else if (!image)
                PyErr_SetString(PyExc_BufferError, "The image handle is null.");
            return image;
        }

        PyObject* NewView(PyObject* handle)
        {
            const Tavrin::IImage* image = ImageOf(handle);
            if (!image)
                return nullptr;
            Tavrin::PixelHold hold;
            try
            {
                // A Tavrin::Exception from HoldPixels becomes a BufferError carrying its message;
                // a hold taken here but refused further down is dropped when the function returns.
                hold = Tavrin::HoldPixels(*image);
            }
            catch (const Tavrin::Exception& error)
            {
                PyErr_SetString(PyExc_BufferError, error.GetErrorMessage());
                return nullptr;
            }
            Py_ssize_t itemsize = 0;
            const char format = ElementFormat(*image, itemsize);
            if (!format)
            {
                PyErr_Format(PyExc_BufferError,
                             "%s pixels are packed, compressed or subsampled: convert the image, or read its bytes with GetData().",
                             image->GetPixelFormatName().c_str());
                return nullptr;
            }
            const auto height = static_cast<Py_ssize_t>(image->GetHeight());
            const auto width = static_cast<Py_ssize_t>(image->GetWidth());
            const auto channels = static_cast<Py_ssize_t>(image->GetNumChannels());
            // Stride is the byte distance between row starts, so strides[0] uses it; for 1024
            // Mono8 rows 1280 wide with stride 1536, the check below needs 1023*1536 + 1280 =
            // 1572608 bytes, not 1024*1536.
            const auto stride = static_cast<Py_ssize_t>(image->GetStride());
            // The last row need not carry its padding; every row before it does.
            if ((height - 1) * stride + width * channels * itemsize > static_cast<Py_ssize_t>(hold.size))
            {
                PyErr_SetString(PyExc_BufferError, "The image holds fewer bytes than its geometry needs.");
                return nullptr;
            }
            // PyObject_New runs no C++ constructor, so the hold is placement-constructed into the
            // raw slot and destroyed by hand in ViewDealloc.
            auto* view = PyObject_New(FrameView, g_viewType);
            if (!view)
                return nullptr;
            new (&view->hold) Tavrin::PixelHold(std::move(hold));
            view->ndim = channels > 1 ? 3 : 2;
            view->shape[0] = height, view->shape[1] = width, view->shape[2] = channels;
            // Row stride comes from the image, column stride is one pixel and channel stride is
            // one element: unpadded RGB8 1280 wide gives 3840, 3, 1.
            view->strides[0] = stride, view->strides[1] = channels * itemsize, view->strides[2] = itemsize;
            view->itemsize = itemsize;
            view->format[0] = format, view->format[1] = '\0';
            return reinterpret_cast<PyObject*>(view);
        }

        void ViewDealloc(PyObject* object)
        {
            auto* view = reinterpret_cast<FrameView*>(object);
            view->hold.~PixelHold(); // the last view of a frame hands its buffer back here
            // PyObject_Free releases the memory that PyObject_New allocated.
            PyObject_Free(object);
        }

        int ViewGetBuffer(PyObject* object, Py_buffer* buffer, int flags)
        {
            auto* view = reinterpret_cast<FrameView*>(object);
            // Any writable request fails, so no consumer can write into the frame's memory through
            // this buffer.
            if (flags & PyBUF_WRITABLE)
            {
                PyErr_SetString(PyExc_BufferError, "Frame views are read-only.");
                return -1;
            }
            // Rows are contiguous when the row stride equals width times the pixel stride; a
            // consumer that did not ask for strides would assume that, so padded frames refuse it.
            const bool contiguous = view->strides[0] == view->shape[1] * view->strides[1];
            if (!(flags & PyBUF_STRIDES) && !contiguous)
            {
                PyErr_SetString(PyExc_BufferError, "The frame's rows are padded: ask for strides.");
                return -1;
            }
            // len is the element count times itemsize, the size of a contiguous copy, not the span
            // that includes row padding.
            Py_ssize_t length = view->itemsize;
            for (int i = 0; i < view->ndim; ++i)
                length *= view->shape[i];
            buffer->buf = const_cast<void*>(view->hold.data);
            // The buffer's reference to the view, dropped by PyBuffer_Release, keeps the hold and
            // so the pixels alive while the buffer exists.
            Py_INCREF(object);
            buffer->obj = object;
            buffer->len = length;
            buffer->readonly = 1;
            buffer->itemsize = view->itemsize;
            buffer->format = (flags & PyBUF_FORMAT) ? view->format : nullptr;
            // Without PyBUF_ND the consumer sees one flat dimension of len bytes; this happens
            // only for a contiguous view, since PyBUF_STRIDES implies PyBUF_ND.
            buffer->ndim = (flags & PyBUF_ND) ? view->ndim : 1;
            buffer->shape = (flags & PyBUF_ND) ? view->shape : nullptr;
            buffer->strides = (flags & PyBUF_STRIDES) ? view->strides : nullptr;
            buffer->suboffsets = nullptr;
            buffer->internal = nullptr;
            return 0;
        }

        PyObject* ViewRepr(PyObject* object)
        {
            auto* view = reinterpret_cast<FrameView*>(object);
            // Rows, columns and, for colour, channels: for example <FrameView (1024, 1280, 3)
            // 'B'>.
            std::string shape = std::to_string(view->shape[0]) + ", " + std::to_string(view->shape[1]);
            if (view->ndim == 3)
                shape += ", " + std::to_string(view->shape[2]);
            return PyUnicode_FromFormat("<FrameView (%s) '%s'>", shape.c_str(), view->format);
        }

        // The exporter base: an ImagePtr that derives from it is its own buffer, through a new view.
        int ExporterGetBuffer(PyObject* object, Py_buffer* buffer, int flags)
        {
            // object is the ImagePtr proxy itself, whose this attribute NewView reads just as
            // view() does.
            PyObject* view = NewView(object);
            if (!view)
                return -1;
            const int result = ViewGetBuffer(view, buffer, flags);
            Py_DECREF(view); // the buffer holds it
            return result;
        }

        PyObject* View(PyObject*, PyObject* image) { return NewView(image); }

        PyMethodDef g_functions[] = {
            {"view", View, METH_O,
             "view(image) -> FrameView: the image's pixels, read-only and without a copy, as "
             "numpy.asarray(image) shapes them. The view keeps the pixel memory (and a frame's "
             "stream buffer) until it goes, whatever happens to the image."},
            {nullptr, nullptr, 0, nullptr},
        };

        // Only getbuffer is given; releasing needs no slot, because the reference in buffer->obj
        // does the work.
        PyBufferProcs g_viewBuffer = {ViewGetBuffer, nullptr};
        PyBufferProcs g_exporterBuffer = {ExporterGetBuffer, nullptr};

        // Filled member by member from a zeroed PyTypeObject, so every slot left unset stays null.
        PyTypeObject g_view = [] {
            PyTypeObject type{};
            reinterpret_cast<PyObject*>(&type)->ob_refcnt = 1; // what PyVarObject_HEAD_INIT gives a static type
            type.tp_name = "PyTav._extras.FrameView";
            type.tp_basicsize = sizeof(FrameView);
            type.tp_dealloc = ViewDealloc;
            type.tp_repr = ViewRepr;
            type.tp_as_buffer = &g_viewBuffer;
            type.tp_flags = Py_TPFLAGS_DEFAULT;
            type.tp_doc = "A read-only view of an image's pixels; its buffer keeps them alive.";
            return type;
        }();

        // Adds nothing to the instance, so a class layer's ImagePtr can take it as a base.
        PyTypeObject g_exporter = [] {
            PyTypeObject type{};
            reinterpret_cast<PyObject*>(&type)->ob_refcnt = 1;
            type.tp_name = "PyTav._extras.FrameExporter";
            type.tp_basicsize = sizeof(PyObject);
            type.tp_as_buffer = &g_exporterBuffer;
            // BASETYPE lets the class layer's ImagePtr derive from it; the generic tp_new is
            // enough because the instance carries nothing beyond the object header.
            type.tp_flags = Py_TPFLAGS_DEFAULT | Py_TPFLAGS_BASETYPE;
            type.tp_doc = "Base of ImagePtr: memoryview(image) and numpy.asarray(image) read the image's pixels without a copy.";
            type.tp_new = PyType_GenericNew;
            return type;
        }();
    }

    bool AddFrameView(PyObject* module)
    {
        // Set before the types are added, so NewView has a type to allocate from before any view
        // can be requested.
        g_viewType = &g_view;
        // The && chain stops at the first failure and returns false, leaving the later type or
        // functions unadded.
        return AddType(module, "FrameView", &g_view) && AddType(module, "FrameExporter", &g_exporter) &&
               PyModule_AddFunctions(module, g_functions) == 0;
    }
}
