/*
 * Builds the preview's web view from its QML file, either as a component for others to instantiate
 * or as a finished item. Both make functions with a public declaration go through makeView and
 * differ in the initial properties and context they pass. webEngineStarting is called before a
 * component is made on either path.
 */
#include "run_app/preview/varnel_preview_web_view.h"

#include "ui/preview/varnel_web_engine_start.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>

namespace varnel::run_app {

namespace {

const QUrl viewUrl(QStringLiteral("qrc:/varnel/run_app/VarnelPreviewWebView.qml"));

} // namespace

QQmlComponent* varnelPreviewWebViewComponent(QQmlEngine* engine, QObject* owner)
{
    ui::webEngineStarting();
    return new QQmlComponent(engine, viewUrl, owner);
}

namespace {

QQuickItem* makeView(QQmlEngine& engine, const QVariantMap& properties, QQmlContext* context)
{
    ui::webEngineStarting();
    QQmlComponent component(&engine, viewUrl);
    // Given at creation, so the view completes with its address and reload token already set.
    QObject* made = component.createWithInitialProperties(properties, context ? context : engine.rootContext());
    auto* view = qobject_cast<QQuickItem*>(made);
    if (!view) {
        qWarning("The preview's web view did not load: %s", qPrintable(component.errorString()));
        delete made;
        return nullptr;
    }
    // Keeps the QML engine's garbage collector from deleting the view; the caller must delete it
    // or give it an owner.
    QQmlEngine::setObjectOwnership(view, QQmlEngine::CppOwnership);
    return view;
}

} // namespace

QQuickItem* makeVarnelPreviewWebView(QQmlEngine& engine, const QString& address, int reloadToken, QQmlContext* context)
{
    return makeView(engine, {{QStringLiteral("url"), address}, {QStringLiteral("reloadToken"), reloadToken}}, context);
}

QQuickItem* makeConfinedPreviewWebView(QQmlEngine& engine, const QString& address, int reloadToken)
{
    return makeView(engine,
                    {{QStringLiteral("url"), address}, {QStringLiteral("reloadToken"), reloadToken}, {QStringLiteral("confined"), true}},
                    nullptr);
}

} // namespace varnel::run_app
