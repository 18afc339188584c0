#include "run_app/preview/varnel_preview_web_view.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>

namespace varnel::run_app {

namespace {

const QUrl viewUrl(QStringLiteral("qrc:/varnel/run_app/VarnelPreviewWebView.qml"));

} // namespace

QQmlComponent* varnelPreviewWebViewComponent(QQmlEngine* engine, QObject* owner)
{
    return new QQmlComponent(engine, viewUrl, owner);
}

QQuickItem* makeVarnelPreviewWebView(QQmlEngine& engine, const QString& address, int reloadToken, QQmlContext* context)
{
    QQmlComponent component(&engine, viewUrl);
    QObject* made = component.createWithInitialProperties(
        {{QStringLiteral("url"), address}, {QStringLiteral("reloadToken"), reloadToken}}, context ? context : engine.rootContext());
    auto* view = qobject_cast<QQuickItem*>(made);
    if (!view) {
        qWarning("The preview's web view did not load: %s", qPrintable(component.errorString()));
        delete made;
        return nullptr;
    }
    QQmlEngine::setObjectOwnership(view, QQmlEngine::CppOwnership);
    return view;
}

} // namespace varnel::run_app
