/*
 * Asks the trust question through a QML dialog and turns the text the dialog answers with into a
 * trust value. The coroutine takes the engine from the context item, builds the component, awaits
 * the dialog and disposes of the component on both the normal and the failing path before it maps
 * the answer.
 */
#include "varnel/app_state/workspace_trust_dialog.h"

#include "vexa_kit/dialog/show_dialog.h"
#include "workspace/repository/repository_display.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>

namespace varnel::app {

QCoro::Task<std::optional<core::WorkspaceTrust>> showWorkspaceTrustDialog(QQuickItem* context, QString path,
                                                                          std::optional<QString> remoteUrl,
                                                                          QString restrictedNote)
{
    QQmlEngine* engine = context ? qmlEngine(context) : nullptr;
    if (!engine)
        co_return std::nullopt;
    const QVariantMap initial{
        {QStringLiteral("path"), workspace::displayRepositoryPath(path)},
        {QStringLiteral("remoteUrl"), remoteUrl ? workspace::displayRemoteUrl(*remoteUrl) : QString()},
        {QStringLiteral("restrictedNote"), restrictedNote},
    };
    // The component is a child of `context`, which may be destroyed while the dialog is awaited;
    // the QPointer then reads null and the deleteLater calls below are skipped.
    QPointer<QQmlComponent> component =
        new QQmlComponent(engine, QUrl(QStringLiteral("qrc:/varnel/varnel/WorkspaceTrustDialog.qml")), context);
    std::optional<QString> answer;
    try {
        answer = co_await vexa_kit::showDialog<QString>(vexa_kit::dialogBuilderOf(component, initial), context,
                                                        {.barrierDismissible = false, .name = QStringLiteral("varnel.workspace_trust.dialog")});
    } catch (...) {
        if (component)
            component->deleteLater();
        throw;
    }
    if (component)
        component->deleteLater();
    // An empty optional equals neither text, so a dialog that ended without an answer falls
    // through to none, as does any unknown text.
    if (answer == u"trusted")
        co_return core::WorkspaceTrust::trusted;
    if (answer == u"untrusted")
        co_return core::WorkspaceTrust::untrusted;
    co_return std::nullopt;
}

} // namespace varnel::app
