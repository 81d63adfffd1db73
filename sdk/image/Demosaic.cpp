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
#include "image/internal/Planes.h"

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
        auto at = [&](int x, int y) { return raw.at<T>(std::min(y, height - 1), std::min(x, width - 1)); };
        for (int y = 0; y < height; ++y)
        {
            const int cy = y & ~1;
            auto* out = rgb.ptr<T>(y);
            for (int x = 0; x < width; ++x)
            {
                const int cx = x & ~1;
                const T red = at(cx + cell.redX, cy + cell.redY);
                const T blue = at(cx + 1 - cell.redX, cy + 1 - cell.redY);
                const T greenOfRedRow = at(cx + 1 - cell.redX, cy + cell.redY);
                const T greenOfBlueRow = at(cx + cell.redX, cy + 1 - cell.redY);
                T green;
                if (averageGreens)
                    green = static_cast<T>((unsigned(greenOfRedRow) + unsigned(greenOfBlueRow) + 1) / 2);
                else
                    green = (y - cy) == cell.redY ? greenOfRedRow : greenOfBlueRow;
                out[3 * x] = red;
                out[3 * x + 1] = green;
                out[3 * x + 2] = blue;
            }
        }
    }

    // Malvar, He and Cutler (2004): bilinear estimates corrected by the Laplacian of the
    // channel that was measured at the pixel. Kernels in eighths.
    void MalvarHeCutler(const cv::Mat& raw, BayerPattern pattern, cv::Mat& rgb)
    {
        static const cv::Mat greenAtRedOrBlue = (cv::Mat_<float>(5, 5) <<
             0, 0, -1, 0, 0,
             0, 0,  2, 0, 0,
            -1, 2,  4, 2, -1,
             0, 0,  2, 0, 0,
             0, 0, -1, 0, 0) / 8.0;
        // At a green pixel, the colour whose samples are left and right of it.
        static const cv::Mat alongRow = (cv::Mat_<float>(5, 5) <<
             0,  0, 0.5,  0,  0,
             0, -1,   0, -1,  0,
            -1,  4,   5,  4, -1,
             0, -1,   0, -1,  0,
             0,  0, 0.5,  0,  0) / 8.0;
        static const cv::Mat alongColumn = alongRow.t();
        // Red at a blue pixel and blue at a red one.
        static const cv::Mat acrossDiagonal = (cv::Mat_<float>(5, 5) <<
               0, 0, -1.5, 0,    0,
               0, 2,    0, 2,    0,
            -1.5, 0,    6, 0, -1.5,
               0, 2,    0, 2,    0,
               0, 0, -1.5, 0,    0) / 8.0;

        cv::Mat source;
        raw.convertTo(source, CV_32F);
        std::array<cv::Mat, 4> estimate;
        const std::array<const cv::Mat*, 4> kernels{&greenAtRedOrBlue, &alongRow, &alongColumn, &acrossDiagonal};
        for (size_t i = 0; i < kernels.size(); ++i)
            cv::filter2D(source, estimate[i], CV_32F, *kernels[i], cv::Point(-1, -1), 0, cv::BORDER_REFLECT_101);

        const Cell cell = CellOf(pattern);
        cv::Mat result(raw.rows, raw.cols, CV_32FC3);
        for (int y = 0; y < raw.rows; ++y)
        {
            const bool redRow = (y & 1) == cell.redY;
            const float* s = source.ptr<float>(y);
            const float* g = estimate[0].ptr<float>(y);
            const float* row = estimate[1].ptr<float>(y);
            const float* column = estimate[2].ptr<float>(y);
            const float* diagonal = estimate[3].ptr<float>(y);
            auto* out = result.ptr<cv::Vec3f>(y);
            for (int x = 0; x < raw.cols; ++x)
            {
                const bool redColumn = (x & 1) == cell.redX;
                if (redRow && redColumn)
                    out[x] = {s[x], g[x], diagonal[x]};
                else if (!redRow && !redColumn)
                    out[x] = {diagonal[x], g[x], s[x]};
                else if (redRow)   // green between reds in its row, blues above and below
                    out[x] = {row[x], s[x], column[x]};
                else               // green between blues in its row, reds above and below
                    out[x] = {column[x], s[x], row[x]};
            }
        }
        result.convertTo(rgb, CV_MAKETYPE(raw.depth(), 3));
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
        MalvarHeCutler(raw, pattern, rgb);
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
