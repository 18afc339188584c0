#pragma once
// The tests' reference blur: a separable Gaussian over a float image, cut at three sigma like the
// kit's shader, with either clamped edges (the border pixel repeats) or decal edges (transparent
// past the border).

#include <QList>
#include <cmath>

namespace varnel::vexa_kit {

enum class CpuBlurEdge { Clamp, Decal };

// One channel, row-major `width` × `height`.
struct CpuPlane {
    int width = 0;
    int height = 0;
    QList<double> values;

    double at(int x, int y) const { return values[y * width + x]; }
    double& at(int x, int y) { return values[y * width + x]; }
};

inline CpuPlane cpuBlurPass(const CpuPlane& in, double sigma, bool across, CpuBlurEdge edge)
{
    CpuPlane out{in.width, in.height, QList<double>(in.values.size(), 0.0)};
    const int reach = int(std::ceil(3 * sigma));
    QList<double> weights;
    double total = 0;
    for (int i = -reach; i <= reach; ++i) {
        weights.append(std::exp(-double(i * i) / (2 * sigma * sigma)));
        total += weights.last();
    }
    for (int y = 0; y < in.height; ++y)
        for (int x = 0; x < in.width; ++x) {
            double sum = 0;
            for (int i = -reach; i <= reach; ++i) {
                int sx = across ? x + i : x;
                int sy = across ? y : y + i;
                const bool outside = sx < 0 || sy < 0 || sx >= in.width || sy >= in.height;
                if (outside && edge == CpuBlurEdge::Decal)
                    continue;
                sx = std::clamp(sx, 0, in.width - 1);
                sy = std::clamp(sy, 0, in.height - 1);
                sum += weights[i + reach] * in.at(sx, sy);
            }
            out.at(x, y) = sum / total;
        }
    return out;
}

inline CpuPlane cpuBlur(const CpuPlane& in, double sigma, CpuBlurEdge edge)
{
    if (sigma <= 0)
        return in;
    return cpuBlurPass(cpuBlurPass(in, sigma, true, edge), sigma, false, edge);
}

} // namespace varnel::vexa_kit
