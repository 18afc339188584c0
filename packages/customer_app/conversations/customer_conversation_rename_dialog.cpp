/*
 * Shows the rename dialog and turns its outcome into an optional title. The coroutine owns the
 * model and the QML component while it waits; the model's save or cancel finds the dialog route
 * around the view and closes it with a value, which comes back here as the awaited result.
 */
#include "customer_app/conversations/customer_conversation_rename_dialog.h"

#include "base/failures.h"
#include "customer_app/views/customer_dialog_options.h"
#include "vexa_kit/dialog/dialog_route.h"

#include <QQmlComponent>
#include <QQmlEngine>

namespace varnel::customer_app {

std::optional<QString> conversationRenameResult(const QString& text)
{
    const QString trimmed = text.trimmed();
    // Measured after trimming, so 120 units with spaces around them still pass.
    if (trimmed.isEmpty() || trimmed.size() > 120)
        return std::nullopt;
    return trimmed;
}

CustomerConversationRenameModel::CustomerConversationRenameModel(QString title, QObject* parent)
    : QObject(parent), title_(std::move(title))
{
}

void CustomerConversationRenameModel::save(const QString& text)
{
    if (const std::optional<QString> result = conversationRenameResult(text))
        close(*result);
}

// The invalid variant stands for "no title"; the show function maps it to an empty optional.
void CustomerConversationRenameModel::cancel() { close(QVariant()); }

void CustomerConversationRenameModel::close(const QVariant& result)
{
    // The pointer is null until the view sets it and again once the view is destroyed; closing
    // then does nothing.
    if (!view_)
        return;
    if (vexa_kit::DialogRoute* route = vexa_kit::DialogRoute::enclosing(view_))
        route->close(result);
}

QCoro::Task<std::optional<QString>> showCustomerConversationRenameDialog(QQuickItem* context, QString title)
{
    QQmlEngine* engine = qmlEngine(context);
    if (!engine)
        throw StateError(QStringLiteral("The rename dialog needs a view made by a QML engine"));
    CustomerConversationRenameModel model(title);
    // The model is a local of this coroutine, so the QML engine must not take it over and delete
    // it.
    QQmlEngine::setObjectOwnership(&model, QQmlEngine::CppOwnership);
    QQmlComponent content(engine, QUrl(QStringLiteral("qrc:/varnel/customer_app/CustomerConversationRenameDialog.qml")));
    if (content.isError())
        throw StateError(QStringLiteral("The rename dialog did not load: ") + content.errorString());
    const QVariantMap initial{{QStringLiteral("model"), QVariant::fromValue<QObject*>(&model)}};
    vexa_kit::ShowDialogOptions options = customerDialogOptions();
    options.barrierColor = QColor::fromRgba(0x99000000);
    options.name = QStringLiteral("customer.conversation.rename");
    vexa_kit::DialogContentBuilder builder = vexa_kit::dialogBuilderOf(&content, initial);
    QCoro::Task<QVariant> showing = vexa_kit::showDialogValue(std::move(builder), context, std::move(options));
    // Waiting here keeps the model and component alive for as long as the dialog uses them.
    const QVariant result = co_await std::move(showing);
    if (!result.isValid() || result.isNull())
        co_return std::nullopt;
    co_return result.toString();
}

} // namespace varnel::customer_app
