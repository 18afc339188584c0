/*
 * Asks the sign-out question by loading a QML dialog with the running count, suspending until it
 * is answered and reducing the answer to a bool. The component serves one showing: it is created
 * before the wait and released on both the normal and the throwing path. The style built here is
 * handed out by reference, so its callers read one shared object.
 */
#include "shell_app/sign_out/sign_out_dialog.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_kit/dialog/show_dialog.h"

#include <QQmlComponent>
#include <QQmlEngine>

namespace varnel::shell_app {

const vexa_core::CoreDialogStyle& _signOutDialogStyle()
{
    using namespace vexa_core;
    static const CoreDialogStyle style = CoreDialogStyle{}.copyWith(CoreDialogStyle{
            .panelBorderRadius = CoreBorderRadius{20, 20, 20, 20},
            .panelPadding = CoreEdgeInsets(26, 24, 26, 22),
            .panelBoxShadow = CoreShadowLayers{CoreShadowLayer{
                    .blurRadius = 54.5596, .inset = false, .offsetX = 0, .offsetY = 24, .opacity = 0.125, .spreadRadius = 0}},
            .barrierColor = CoreColor(0xFF000000),
            .barrierOpacity = 0.6,
            .sectionGapStyle = CoreGapStyle{.size = 16},
            .actionsSpacing = 20,
            .titleStyle = CoreTextStyle{.fontSize = 24, .lineHeight = 1.5, .fontWeight = 700},
            .contentStyle = CoreTextStyle{.fontSize = 14, .lineHeight = 1.5, .fontWeight = 400,
                                          .color = CoreColor::fromToken(CoreColorTokens::onSurfaceVariant)},
    });
    return style;
}

QCoro::Task<bool> confirmSignOut(QQuickItem* context, int running)
{
    QQmlEngine* engine = qmlEngine(context);
    // An item that belongs to no QML engine has nothing to load the dialog with, so the answer is
    // false, as for a refusal.
    if (!engine)
        co_return false;
    auto* component = new QQmlComponent(engine, QUrl(QStringLiteral("qrc:/varnel/shell_app/SignOutDialog.qml")), context);
    const QVariantMap initial{{QStringLiteral("running"), running}};
    std::optional<bool> answer;
    try {
        answer = co_await vexa_kit::showDialog<bool>(vexa_kit::dialogBuilderOf(component, initial), context,
                                                     {.barrierDismissible = false, .name = QStringLiteral("varnel.shell.sign_out_dialog")});
    } catch (...) {
        // The parent, `context`, would otherwise keep the component until it dies itself, so a
        // failed showing releases it before the error travels on.
        component->deleteLater();
        throw;
    }
    component->deleteLater();
    // A showing that ends without a value leaves the optional empty, which counts as not
    // confirmed.
    co_return answer.value_or(false);
}

} // namespace varnel::shell_app
