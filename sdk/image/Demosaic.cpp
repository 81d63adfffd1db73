// Demosaicing. Which algorithm does what:
//   NEAREST_NEIGHBOR            each 2x2 cell takes its own R and B; G from the cell's G in the same row
//   NEAREST_NEIGHBOR_AVG        as above, G the mean of the cell's two greens
//   BILINEAR, IPP               OpenCV bilinear
//   EDGE_SENSING, DIRECTIONAL_FILTER, WEIGHTED_DIRECTIONAL_FILTER   OpenCV edge-aware (_EA)
//   HQ_LINEAR, RIGOROUS         Malvar-He-Cutler gradient-corrected linear interpolation
#include <array>
#include <algorithm>

#include <opencv2/imgproc.hpp>

#include "Tavrin/Exception.h"
#include "sdk/image/internal/Planes.h"

namespace Tavrin::Detail
{
namespace
{
    // Where red sits in the 2x2 cell: (column, row). Blue is diagonally opposite.
    struct Cell
    {
        int redX, redY;
    };

    Cell CellOf(BayerPattern pattern)
    {
        switch (pattern)
        {
        case BayerPattern::RG: return {0, 0};
        case BayerPattern::GR: return {1, 0};
        case BayerPattern::GB: return {0, 1};
        case BayerPattern::BG: return {1, 1};
        default: TAVRIN_THROW(TAVRIN_ERR_IM_CONVERT, "The image has no colour filter pattern.");
        }
    }

    // OpenCV names a pattern by the second row's first two pixels, which is offset from camera
    // naming: camera RG is OpenCV's BG.
    int OpenCvCode(BayerPattern pattern, bool edgeAware)
    {
        switch (pattern)
        {
        case BayerPattern::RG: return edgeAware ? cv::COLOR_BayerBG2RGB_EA : cv::COLOR_BayerBG2RGB;
        case BayerPattern::GR: return edgeAware ? cv::COLOR_BayerGB2RGB_EA : cv::COLOR_BayerGB2RGB;
        case BayerPattern::BG: return edgeAware ? cv::COLOR_BayerRG2RGB_EA : cv::COLOR_BayerRG2RGB;
        case BayerPattern::GB: return edgeAware ? cv::COLOR_BayerGR2RGB_EA : cv::COLOR_BayerGR2RGB;
        default: TAVRIN_THROW(TAVRIN_ERR_IM_CONVERT, "The image has no colour filter pattern.");
        }
    }

    template <class T>
    void NearestNeighbour(const cv::Mat& raw, BayerPattern pattern, bool averageGreens, cv::Mat& rgb)
    {
        const Cell cell = CellOf(pattern);
        const int width = raw.cols, height = raw.rows;
        rgb.create(height, width, CV_MAKETYPE(raw.depth(), 3));
        for (int y = 0; y < height; ++y)
        {
            // The two rows of this pixel's cell; an odd last row borrows the row above.
            const int top = y & ~1;
            const int bottom = std::min(top + 1, height - 1);
            const T* redRow = raw.ptr<T>(cell.redY ? bottom : top);
            const T* blueRow = raw.ptr<T>(cell.redY ? top : bottom);
            const bool inRedRow = (y - top) == cell.redY;
            T* out = rgb.ptr<T>(y);
            for (int x = 0; x < width; ++x)
            {
                const int left = x & ~1;
                const int right = std::min(left + 1, width - 1);
                const int redX = cell.redX ? right : left, blueX = cell.redX ? left : right;
                const T greenOfRedRow = redRow[blueX], greenOfBlueRow = blueRow[redX];
                out[3 * x] = redRow[redX];
                out[3 * x + 1] = averageGreens ? T((unsigned(greenOfRedRow) + greenOfBlueRow + 1) / 2)
                                               : (inRedRow ? greenOfRedRow : greenOfBlueRow);
                out[3 * x + 2] = blueRow[blueX];
            }
        }
    }

    // Malvar, He and Cutler (2004): bilinear estimates corrected by the Laplacian of the
    // channel measured at the pixel. The kernels, in sixteenths so they stay integral:
    //   green at red or blue        (8 s + 4 axial1 - 2 axial2) / 16
    //   colour along the row        (10 s + 8 row1 - 2 row2 - 2 diagonal + column2) / 16
    //   colour along the column     (10 s + 8 column1 - 2 column2 - 2 diagonal + row2) / 16
    //   red at blue, blue at red    (12 s + 4 diagonal - 3 axial2) / 16
    // where row1/column1 are the two neighbours at distance 1 in that direction, row2/column2
    // those at distance 2, axial the four of both directions, diagonal the four corners.
    template <class T>
    void MalvarHeCutler(const cv::Mat& raw, BayerPattern pattern, cv::Mat& rgb)
    {
        const Cell cell = CellOf(pattern);
        cv::Mat padded;
        cv::copyMakeBorder(raw, padded, 2, 2, 2, 2, cv::BORDER_REFLECT_101);
        rgb.create(raw.rows, raw.cols, CV_MAKETYPE(raw.depth(), 3));
        const int maximum = raw.depth() == CV_8U ? 255 : 65535;
        auto clamp = [maximum](int sixteenths) { return T(std::clamp((sixteenths + 8) >> 4, 0, maximum)); };
        for (int y = 0; y < raw.rows; ++y)
        {
            const T* r[5];
            for (int k = 0; k < 5; ++k)
                r[k] = padded.ptr<T>(y + k) + 2;
            const bool redRow = (y & 1) == cell.redY;
            T* out = rgb.ptr<T>(y);
            for (int x = 0; x < raw.cols; ++x, out += 3)
            {
                const int s = r[2][x];
                const int row1 = r[2][x - 1] + r[2][x + 1], row2 = r[2][x - 2] + r[2][x + 2];
                const int column1 = r[1][x] + r[3][x], column2 = r[0][x] + r[4][x];
                const int diagonal = r[1][x - 1] + r[1][x + 1] + r[3][x - 1] + r[3][x + 1];
                const bool redColumn = (x & 1) == cell.redX;
                if (redRow == redColumn)   // a red or a blue site
                {
                    const T green = clamp(8 * s + 4 * (row1 + column1) - 2 * (row2 + column2));
                    const T opposite = clamp(12 * s + 4 * diagonal - 3 * (row2 + column2));
                    out[0] = redRow ? T(s) : opposite;
                    out[1] = green;
                    out[2] = redRow ? opposite : T(s);
                }
                else   // a green site: one colour along its row, the other along its column
                {
                    const T alongRow = clamp(10 * s + 8 * row1 - 2 * row2 - 2 * diagonal + column2);
                    const T alongColumn = clamp(10 * s + 8 * column1 - 2 * column2 - 2 * diagonal + row2);
                    out[0] = redRow ? alongRow : alongColumn;
                    out[1] = T(s);
                    out[2] = redRow ? alongColumn : alongRow;
                }
            }
        }
    }
}

void Demosaic(const cv::Mat& raw, BayerPattern pattern, ColorProcessingAlgorithm algorithm, cv::Mat& rgb)
{
    switch (algorithm)
    {
    case NEAREST_NEIGHBOR:
    case NEAREST_NEIGHBOR_AVG:
        if (raw.depth() == CV_8U)
            NearestNeighbour<uint8_t>(raw, pattern, algorithm == NEAREST_NEIGHBOR_AVG, rgb);
        else
            NearestNeighbour<uint16_t>(raw, pattern, algorithm == NEAREST_NEIGHBOR_AVG, rgb);
        return;
    case BILINEAR:
    case IPP:
        cv::cvtColor(raw, rgb, OpenCvCode(pattern, false));
        return;
    case EDGE_SENSING:
    case DIRECTIONAL_FILTER:
    case WEIGHTED_DIRECTIONAL_FILTER:
        cv::cvtColor(raw, rgb, OpenCvCode(pattern, true));
        return;
    case HQ_LINEAR:
    case RIGOROUS:
        if (raw.depth() == CV_8U)
            MalvarHeCutler<uint8_t>(raw, pattern, rgb);
        else
            MalvarHeCutler<uint16_t>(raw, pattern, rgb);
        return;
    default:
        TAVRIN_THROW(TAVRIN_ERR_IM_COLOR_CONVERSION,
                     "Colour processing " + std::to_string(int(algorithm)) + " cannot demosaic.");
    }
}

void Mosaic(const cv::Mat& rgb, BayerPattern pattern, cv::Mat& raw)
{
    const Cell cell = CellOf(pattern);
    raw.create(rgb.rows, rgb.cols, CV_MAKETYPE(rgb.depth(), 1));
    const size_t element = rgb.elemSize1();
    for (int y = 0; y < rgb.rows; ++y)
    {
        const bool redRow = (y & 1) == cell.redY;
        const uint8_t* in = rgb.ptr<uint8_t>(y);
        uint8_t* out = raw.ptr<uint8_t>(y);
        for (int x = 0; x < rgb.cols; ++x)
        {
            const bool redColumn = (x & 1) == cell.redX;
            const int channel = redRow && redColumn ? 0 : (!redRow && !redColumn ? 2 : 1);
            std::copy_n(in + (size_t(x) * 3 + channel) * element, element, out + size_t(x) * element);
        }
    }
}
}
