#include "image/internal/Statistics.h"

namespace Tavrin::Detail
{
void CalculateStatistics(const ImageState&, ImageStatistics&)
{
    TAVRIN_THROW(TAVRIN_ERR_NOT_IMPLEMENTED, "Image statistics are not implemented yet.");
}
}
