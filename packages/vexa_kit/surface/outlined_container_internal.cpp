#include "vexa_kit/surface/outlined_container_internal.h"

#include "vexa_kit/theme/theme.h"

#include <QOpenGLContext>
#include <QQuickWindow>
#include <QSGRendererInterface>

namespace varnel::vexa_kit {

bool surfaceShaderFiltersSupported()
{
    const QSGRendererInterface::GraphicsApi api = QQuickWindow::graphicsApi();
    if (!QSGRendererInterface::isApiRhiBased(api))
        return false;
    if (api != QSGRendererInterface::OpenGL)
        return true;
    // Qt Quick asks for OpenGL and falls back to its software renderer where no context can be made
    // (the offscreen platform without a display); the answer is the same for the whole process.
    static const bool openGl = [] {
        QOpenGLContext context;
        return context.create();
    }();
    return openGl;
}

bool surfaceShaderFiltersSupported(const QQuickItem* item)
{
    const QQuickWindow* window = item ? item->window() : nullptr;
    const QSGRendererInterface* renderer = window ? window->rendererInterface() : nullptr;
    if (!renderer)
        return surfaceShaderFiltersSupported();
    return QSGRendererInterface::isApiRhiBased(renderer->graphicsApi());
}

std::optional<double> surfaceDrawnBlur(std::optional<double> blur,
                                       const std::optional<vexa_core::CoreSurfaceRefraction>& refraction)
{
    if (!blur)
        return std::nullopt;
    double drawn = *blur;
    if (refraction && !surfaceShaderFiltersSupported())
        drawn += refraction->fallbackBlurAdd;
    if (drawn > 0)
        return drawn;
    return std::nullopt;
}

bool surfaceDrawsBackdropPass(std::optional<double> blur,
                              const std::optional<vexa_core::CoreSurfaceRefraction>& refraction)
{
    return surfaceDrawnBlur(blur, refraction).has_value();
}

std::optional<double> resolveSurfaceFrost(QQuickItem* item)
{
    // The theme is looked up so that a caller reading frost depends on the theme like every other
    // surface value; no theme carries frost.
    (void)Theme::maybeOf(item);
    return std::nullopt;
}

} // namespace varnel::vexa_kit
