/*
 * Resolves four theme colours and pushes them, as packed RGBA values, into a terminal view. The
 * push happens when the resolved value changes and when another view is set, so view and theme may
 * arrive in either order.
 */
#include "terminal_app/bottom_pane/terminal_scheme_style.h"

#include "vexa_kit/convert/core_color_to_toolkit.h"

#include "vexa_core/color/core_color_tokens.h"

namespace varnel::terminal_app {

using vexa_core::CoreColor;
using vexa_core::CoreColorTokens;

TerminalSchemeColors TerminalSchemeLook::colors() const
{
    return {surface.rgba(), onSurface.rgba(), primary.rgba(), warning.rgba()};
}

TerminalSchemeLook resolveTerminalScheme(const vexa_kit::ThemeData& theme)
{
    const auto colour = [&](const vexa_core::CoreColorToken& token) {
        return vexa_kit::CoreColorToToolkit::toValue(theme.colorScheme().resolve(CoreColor::fromToken(token)));
    };
    // Filled by position in the struct's field order; swapping two would still compile, as all are
    // QColor.
    return {colour(CoreColorTokens::surface), colour(CoreColorTokens::onSurface), colour(CoreColorTokens::primary),
            colour(CoreColorTokens::warning)};
}

TerminalSchemeStyle::TerminalSchemeStyle(QObject* parent) : ResolvedStyleOf(parent)
{
    connect(this, &TerminalSchemeStyle::valueChanged, this, &TerminalSchemeStyle::handOver);
}

void TerminalSchemeStyle::setView(VarnelXtermView* view)
{
    if (view_ == view)
        return;
    view_ = view;
    // A new view does not change the resolved value, so no signal would bring it the colours.
    handOver();
    emit viewChanged();
}

// A default QColor is invalid, so surface alone tells whether a look was resolved.
void TerminalSchemeStyle::handOver()
{
    // Outside any theme the view keeps the scheme it has.
    if (view_ && value().surface.isValid())
        view_->setSchemeColors(value().colors());
}

} // namespace varnel::terminal_app
