/*
 * Builds a dialog from a file in the customer mode's QML resources, suspends until it closes, and
 * reduces the result to a bool. The component has to outlive the wait, so it is released only
 * afterwards, on the throwing path as well.
 */
#include "customer_app/views/customer_dialog_answer.h"

#include "customer_app/views/customer_dialog_options.h"

#include <QQmlComponent>
#include <QQmlEngine>

namespace varnel::customer_app {

QCoro::Task<bool> askCustomerDialog(QQuickItem* context, QString file, QVariantMap initial, QString name)
{
    QQmlEngine* engine = context ? qmlEngine(context) : nullptr;
    if (!engine)
        co_return false;
    auto* component = new QQmlComponent(engine, QUrl(QStringLiteral("qrc:/varnel/customer_app/") + file), context);
    vexa_kit::ShowDialogOptions options = customerDialogOptions();
    // The leading byte is alpha: 0x99 is 153 of 255, a black barrier at 60% opacity.
    options.barrierColor = QColor::fromRgba(0x99000000);
    options.name = name;
    std::optional<bool> answer;
    try {
        answer = co_await vexa_kit::showDialog<bool>(vexa_kit::dialogBuilderOf(component, initial), context, std::move(options));
    } catch (...) {
        component->deleteLater();
        throw;
    }
    component->deleteLater();
    co_return answer.value_or(false);
}

} // namespace varnel::customer_app
