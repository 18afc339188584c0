/*
 * Paints a shape as a soft shadow on the CPU. A shape without blur is filled directly; otherwise
 * its coverage is drawn into an alpha image in device pixels, softened by three rounds of row and
 * column box blurs, tinted with the colour and drawn back at logical size. The radii come from a
 * sigma derived from the blur radius, and two float buffers of equal size swap roles between the
 * passes.
 */
#include "vexa_kit/surface/box_shadow_paint.h"

#include <QImage>
#include <QPaintDevice>
#include <QVector>
#include <algorithm>
#include <array>
#include <cmath>

namespace varnel::vexa_kit {

namespace {

// Three box blurs in a row come within a few percent of a Gaussian at any sigma, at a cost that
// does not grow with it.
std::array<int, 3> boxShadowBoxRadii(double sigma)
{
    const int n = 3;
    const double ideal = std::sqrt(12 * sigma * sigma / n + 1);
    int lower = int(std::floor(ideal));
    // Box widths must be odd to have a centre pixel, so the ideal width falls between two odd
    // neighbours.
    if (lower % 2 == 0)
        --lower;
    const int upper = lower + 2;
    // How many of the three boxes take the smaller width so that the variances add up to about
    // sigma squared. For sigma 2 the ideal is 4.12, the widths are 3 and 5, and m rounds 1.5 to 2,
    // giving radii 1, 1, 2.
    const double m = std::round((12 * sigma * sigma - n * lower * lower - 4 * n * lower - 3 * n) / (-4 * lower - 4));
    std::array<int, 3> radii{};
    for (int i = 0; i < n; ++i)
        radii[i] = ((i < m ? lower : upper) - 1) / 2;
    return radii;
}

// One box pass along rows (stride 1) or columns (stride = width) of a coverage buffer; outside is 0.
void boxShadowPass(const QVector<float>& in, QVector<float>& out, int lines, int length, int lineStep, int step,
                   int radius)
{
    const float scale = 1.0f / float(2 * radius + 1);
    for (int line = 0; line < lines; ++line) {
        const int base = line * lineStep;
        float sum = 0;
        // The sum starts with the right half of the first window; the loop then adds one sample
        // and drops one per step, whatever the radius. The buffers must differ, since dropped
        // samples are read again from the input.
        for (int i = 0; i <= std::min(radius, length - 1); ++i)
            sum += in[base + i * step];
        for (int i = 0; i < length; ++i) {
            out[base + i * step] = sum * scale;
            const int add = i + radius + 1;
            const int drop = i - radius;
            if (add < length)
                sum += in[base + add * step];
            if (drop >= 0)
                sum -= in[base + drop * step];
        }
    }
}

} // namespace

double boxShadowSigma(double blurRadius)
{
    return blurRadius * 0.57735 + 0.5;
}

void paintBoxShadowShape(QPainter& painter, const QPainterPath& shape, const QColor& color, double blurRadius,
                         QPainter::CompositionMode mode)
{
    painter.save();
    painter.setCompositionMode(mode);
    painter.setPen(Qt::NoPen);
    painter.setRenderHint(QPainter::Antialiasing);
    // Taken before sigma is worked out, whose added 0.5 would soften even a sharp shadow.
    if (!(blurRadius > 0)) {
        painter.setBrush(color);
        painter.drawPath(shape);
        painter.restore();
        return;
    }
    const double scale = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const double sigma = boxShadowSigma(blurRadius);
    // Each box radius comes near sigma, so three rounds spread about 3 sigma. A blur radius of 10
    // gives sigma 6.27 and a margin of 19, against radii 5, 6 and 6.
    const double margin = std::ceil(3 * sigma);
    const QRectF bounds = shape.boundingRect().adjusted(-margin, -margin, margin, margin);
    const int width = std::max(1, int(std::ceil(bounds.width() * scale)));
    const int height = std::max(1, int(std::ceil(bounds.height() * scale)));

    QImage coverage(width, height, QImage::Format_Alpha8);
    coverage.fill(0);
    {
        QPainter raster(&coverage);
        raster.setRenderHint(QPainter::Antialiasing);
        raster.setPen(Qt::NoPen);
        raster.setBrush(Qt::black);
        raster.scale(scale, scale);
        raster.translate(-bounds.topLeft());
        raster.drawPath(shape);
    }
    QVector<float> a(width * height), b(width * height);
    for (int y = 0; y < height; ++y) {
        // Image rows may be padded, so they are copied one by one into a buffer whose stride is
        // exactly the width.
        const uchar* line = coverage.constScanLine(y);
        for (int x = 0; x < width; ++x)
            a[y * width + x] = line[x];
    }
    for (const int radius : boxShadowBoxRadii(sigma * scale)) {
        boxShadowPass(a, b, height, width, width, 1, radius);
        // The column pass writes back into a, so every round starts from a and the result ends
        // there.
        boxShadowPass(b, a, width, height, 1, width, radius);
    }
    QImage blurred(width, height, QImage::Format_ARGB32_Premultiplied);
    const QRgb rgba = color.rgba();
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(blurred.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // The running float sum can drift slightly past either end.
            const float cover = std::clamp(a[y * width + x] / 255.0f, 0.0f, 1.0f);
            const float alpha = float(qAlpha(rgba)) * cover / 255.0f;
            // The format wants colours already multiplied by alpha: red 200 with alpha 128 at half
            // cover stores red 50 and alpha 64.
            line[x] = qRgba(int(qRed(rgba) * alpha + 0.5f), int(qGreen(rgba) * alpha + 0.5f),
                            int(qBlue(rgba) * alpha + 0.5f), int(qAlpha(rgba) * cover + 0.5f));
        }
    }
    blurred.setDevicePixelRatio(scale);
    painter.drawImage(bounds.topLeft(), blurred);
    painter.restore();
}

} // namespace varnel::vexa_kit
