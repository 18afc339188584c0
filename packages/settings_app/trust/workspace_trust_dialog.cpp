#include "settings_app/trust/workspace_trust_dialog.h"

#include "vexa_kit/dialog/show_dialog.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

namespace varnel::settings_app {

QCoro::Task<std::optional<core::WorkspaceTrust>> showWorkspaceTrustDialog(QQuickItem* context, QString path,
                                                                          std::optional<QString> remoteUrl,
                                                                          WorkspaceTrustDialogOptions options)
{
    QQmlEngine* engine = context && context->window() ? qmlEngine(context) : nullptr;
    if (!engine)
        co_return std::nullopt;
    // The card shows both in display form; the raw texts go in.
    const QVariantMap initial{
        {QStringLiteral("path"), path},
        {QStringLiteral("remoteUrl"), remoteUrl.value_or(QString())},
        {QStringLiteral("restrictedNote"), options.restrictedNote.value_or(QString())},
        {QStringLiteral("allowRestrict"), options.allowRestrict},
        {QStringLiteral("title"), options.title},
        {QStringLiteral("trustLabel"), options.trustLabel},
    };
    QPointer<QQmlComponent> component =
        new QQmlComponent(engine, QUrl(QStringLiteral("qrc:/varnel/settings_app/WorkspaceTrustDialog.qml")), context);
    vexa_core::CoreDialogStyle style;
    style.panelMaxWidth = 560;
    std::optional<QString> answer;
    try {
        answer = co_await vexa_kit::showDialog<QString>(vexa_kit::dialogBuilderOf(component, initial), context,
                                                        {.barrierDismissible = false,
                                                         .dialogStyle = style,
                                                         .name = QStringLiteral("varnel.workspace_trust.dialog")});
    } catch (...) {
        if (component)
            component->deleteLater();
        throw;
    }
    if (component)
        component->deleteLater();
    if (answer == u"trusted")
        co_return core::WorkspaceTrust::trusted;
    if (answer == u"untrusted" && options.allowRestrict)
        co_return core::WorkspaceTrust::untrusted;
    co_return std::nullopt;
}

} // namespace varnel::settings_app
