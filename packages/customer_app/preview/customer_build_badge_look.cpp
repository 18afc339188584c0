/*
 * Picks the badge's colours, icon and measures from two flags, and lets QML bind to the result.
 * The style object stores just the flags; the look is worked out anew on each read.
 */
#include "customer_app/preview/customer_build_badge_look.h"

#include "customer_app/views/customer_palette.h"

namespace varnel::customer_app {

CustomerBuildBadgeLook customerBuildBadgeLook(bool warning, bool applied)
{
    CustomerBuildBadgeLook look;
    look.background = warning ? CustomerPalette::warningFill() : CustomerPalette::successFill();
    look.label = warning ? CustomerPalette::warning() : CustomerPalette::success();
    // The colours are already chosen, so on the chip a warning changes them and nothing else.
    if (applied) {
        look.radius = 6;
        look.paddingX = 8;
        look.paddingY = 3;
        look.icon = QStringLiteral("editor-applied-dot");
        look.iconSize = 6;
        look.gap = 5;
        return look;
    }
    look.radius = 999;
    look.paddingX = 10;
    look.paddingY = 5;
    look.icon = warning ? QStringLiteral("editor-warning-zap") : QStringLiteral("editor-zap");
    look.iconSize = 12;
    look.gap = 6;
    return look;
}

void CustomerBuildBadgeStyle::setWarning(bool warning)
{
    // An unchanged flag emits nothing, which spares bindings a needless update; changed() also
    // announces the derived look.
    if (warning == warning_)
        return;
    warning_ = warning;
    emit changed();
}

void CustomerBuildBadgeStyle::setApplied(bool applied)
{
    if (applied == applied_)
        return;
    applied_ = applied;
    emit changed();
}

} // namespace varnel::customer_app
