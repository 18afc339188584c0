#pragma once
// What the tests of the kit's shaders share: whether the scene renders in software (where no shader
// runs), and per-channel comparison of a grabbed pixel with a reference colour.

#include "vexa_kit/testing/kit_scene.h"

#include <QColor>
#include <QImage>
#include <QSGRendererInterface>
#include <algorithm>
#include <cmath>
#include <string>

namespace varnel::vexa_kit {

inline bool rendersInSoftware(KitScene& scene)
{
    scene.grab();
    QSGRendererInterface* renderer = scene.window().rendererInterface();
    return !renderer || renderer->graphicsApi() == QSGRendererInterface::Software;
}

// The largest difference of one channel (red, green, blue, alpha) between two colours, 0–255.
inline int channelGap(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b)),
                     std::abs(qAlpha(a) - qAlpha(b))});
}

inline std::string rgbText(QRgb c)
{
    return QStringLiteral("(%1, %2, %3, %4)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c)).arg(qAlpha(c)).toStdString();
}

} // namespace varnel::vexa_kit
