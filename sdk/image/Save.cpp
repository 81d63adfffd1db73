#include "image/internal/Save.h"

namespace Tavrin::Detail
{
SaveOption DefaultOption(ImageFileFormat, const char*)
{
    TAVRIN_THROW(TAVRIN_ERR_NOT_IMPLEMENTED, "Saving images is not implemented yet.");
}

void SaveImage(const ImageState&, const char*, const SaveOption&)
{
    TAVRIN_THROW(TAVRIN_ERR_NOT_IMPLEMENTED, "Saving images is not implemented yet.");
}
}
