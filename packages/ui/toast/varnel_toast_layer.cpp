/*
 * Configures the kit's toast host and keeps its widest toast in step with the layer's width and
 * the theme's scaling. `measure` does that work at construction, on geometry changes and when the
 * theme link reports a change. The attached object supplies the same layer as a QML component
 * built on demand.
 */
#include "ui/toast/varnel_toast_layer.h"

#include "vexa_kit/theme/theme.h"

#include <QQmlEngine>
#include <algorithm>

namespace varnel::ui {

double varnelToastMaxWidth(double available, double scaling)
{
    // At scaling 1, a width of 400 gives 352, 500 gives 452 and is cut to 420, and 40 gives -8 and
    // is raised to 0.
    return std::clamp(available - 48 * scaling, 0.0, 420.0);
}

VarnelToastLayer::VarnelToastLayer(QQuickItem* parent) : vexa_kit::ToastLayer(parent)
{
    setMaxStacked(3);
    setPadding(24);
    setStackScale(0.9);
    setSpacing(8);
    setToastMinWidth(0);
    measure();
    if (auto* theme = vexa_kit::ScopeLink<vexa_kit::ThemeValue>::at(this))
        connect(theme, &vexa_kit::ScopeLinkBase::changed, this, &VarnelToastLayer::measure);
}

void VarnelToastLayer::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    // The item already reports its new width here, so the base class handles the change with the
    // new limit set.
    measure();
    vexa_kit::ToastLayer::geometryChange(newGeometry, oldGeometry);
}

void VarnelToastLayer::measure()
{
    const std::optional<vexa_kit::ThemeData> theme = vexa_kit::Theme::maybeOf(this);
    setToastMaxWidth(varnelToastMaxWidth(width(), theme ? theme->scaling() : 1.0));
}

VarnelToastLayerAttached* VarnelToastLayer::qmlAttachedProperties(QObject* object)
{
    return new VarnelToastLayerAttached(object);
}

QQmlComponent* VarnelToastLayerAttached::appBuilder()
{
    if (builder_)
        return builder_;
    // Without an engine nothing is cached, so a later call can still succeed.
    QQmlEngine* engine = qmlEngine(parent());
    if (!engine)
        return nullptr;
    builder_ = new QQmlComponent(engine, this);
    builder_->setData(QByteArrayLiteral(R"(
import QtQuick
import varnel.ui
VarnelToastLayer {
    objectName: "varnel.ui.toast_layer"
    Item { objectName: "varnel.ui.toast_layer.empty"; width: 0; height: 0 }
}
)"),
                      QUrl(QStringLiteral("qrc:/varnel/ui/VarnelToastLayerBuilder.qml")));
    return builder_;
}

} // namespace varnel::ui
