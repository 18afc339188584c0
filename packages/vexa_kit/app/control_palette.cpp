/*
 * Builds one flat set of control colours, from the theme when there is one and otherwise from the
 * application's palette. The result is a plain copy, so a later change of either source shows only
 * after another call.
 */
#include "vexa_kit/app/control_palette.h"

#include <QGuiApplication>
#include <QPalette>

namespace varnel::vexa_kit {

ControlPalette ControlPalette::of(const ThemeObject* theme)
{
    // Designated initialisers must keep the order in which the struct declares its fields, and a
    // field left out would hold an invalid colour. Some roles feed several fields: `onSurface`
    // gives `windowText`, `text` and `buttonText`, so changing it moves all three.
    if (theme)
        return {
                .window = theme->surface(),
                .windowText = theme->onSurface(),
                .base = theme->surfaceContainerLowest(),
                .alternateBase = theme->surfaceContainerLow(),
                .text = theme->onSurface(),
                .button = theme->surfaceContainerHigh(),
                .buttonText = theme->onSurface(),
                .highlight = theme->primary(),
                .highlightedText = theme->onPrimary(),
                .link = theme->link(),
                .placeholderText = theme->placeholder(),
                .toolTipBase = theme->inverseSurface(),
                .toolTipText = theme->inverseOnSurface(),
                .brightText = theme->onError(),
                .light = theme->surfaceContainerLowest(),
                .midlight = theme->surfaceContainerHigh(),
                .mid = theme->outlineVariant(),
                .dark = theme->outline(),
                .shadow = theme->shadow(),
        };
    // Accessors called without a colour group read the palette's current group, so separate
    // disabled or inactive colours are not carried over. Both branches must fill the same fields;
    // a new one needs a line in each.
    const QPalette app = QGuiApplication::palette();
    return {
            .window = app.window().color(),
            .windowText = app.windowText().color(),
            .base = app.base().color(),
            .alternateBase = app.alternateBase().color(),
            .text = app.text().color(),
            .button = app.button().color(),
            .buttonText = app.buttonText().color(),
            .highlight = app.highlight().color(),
            .highlightedText = app.highlightedText().color(),
            .link = app.link().color(),
            .placeholderText = app.placeholderText().color(),
            .toolTipBase = app.toolTipBase().color(),
            .toolTipText = app.toolTipText().color(),
            .brightText = app.brightText().color(),
            .light = app.light().color(),
            .midlight = app.midlight().color(),
            .mid = app.mid().color(),
            .dark = app.dark().color(),
            .shadow = app.shadow().color(),
    };
}

} // namespace varnel::vexa_kit
