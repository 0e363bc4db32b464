// Bicubic-spline scaling: each target pixel is a weighted sum of the 4 x 4 source pixels around
// the point it maps to, weighted by the cubic B-spline. Pixel centres map onto pixel centres;
// taps beyond the picture take its edge pixels.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/imaging/ImageCodecs.h"

namespace imaging {
namespace {

// The cubic B-spline: smooth, never negative, and its four taps always sum to 1, so a uniform
// colour stays exactly that colour.
double BSpline(double t)
{
    t = std::fabs(t);
    if (t < 1)
        return (4 - 6 * t * t + 3 * t * t * t) / 6;
    if (t < 2)
        return (2 - t) * (2 - t) * (2 - t) / 6;
    return 0;
}

struct Taps
{
    DWORD index[4];
    double weight[4];
};

// The taps along one axis for every target position.
std::vector<Taps> AxisTaps(DWORD sourceSize, DWORD targetSize)
{
    std::vector<Taps> taps(targetSize);
    const double scale = double(sourceSize) / targetSize;
    for (DWORD i = 0; i < targetSize; ++i) {
        const double at = (i + 0.5) * scale - 0.5;
        const double base = std::floor(at);
        for (int k = 0; k < 4; ++k) {
            const double source = base - 1 + k;
            taps[i].index[k] = static_cast<DWORD>(std::clamp(source, 0.0, double(sourceSize - 1)));
            taps[i].weight[k] = BSpline(source - at);
        }
    }
    return taps;
}

} // namespace

bool ResampleBSpline(const ImagePixels& src, DWORD width, DWORD height, ImagePixels& dst)
{
    ImagePixels scaled;
    if (src.rgb.empty() || !scaled.Allocate(width, height))
        return false;
    const std::vector<Taps> columns = AxisTaps(src.width, width);
    const std::vector<Taps> rows = AxisTaps(src.height, height);
    for (DWORD y = 0; y < height; ++y) {
        BYTE* out = scaled.Row(y);
        for (DWORD x = 0; x < width; ++x, out += 3) {
            double sum[3] = {0, 0, 0};
            double total = 0;
            for (int j = 0; j < 4; ++j) {
                const BYTE* line = src.Row(rows[y].index[j]);
                for (int i = 0; i < 4; ++i) {
                    const double w = rows[y].weight[j] * columns[x].weight[i];
                    const BYTE* p = line + size_t(columns[x].index[i]) * 3;
                    sum[0] += w * p[0];
                    sum[1] += w * p[1];
                    sum[2] += w * p[2];
                    total += w;
                }
            }
            for (int c = 0; c < 3; ++c)
                out[c] = static_cast<BYTE>(std::clamp(std::lround(sum[c] / total), 0L, 255L));
        }
    }
    dst = std::move(scaled);
    return true;
}

} // namespace imaging
