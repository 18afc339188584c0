/*
 * Turns a theme into the text style of the running-work line and exposes the dialog's fixed frame
 * beside it, with the resolving done in a free function so that the same look can be had from a
 * theme without creating a QObject.
 */
#include "shell_app/sign_out/sign_out_dialog_style.h"

#include "shell_app/sign_out/sign_out_dialog.h"
#include "vexa_kit/convert/core_text_style_to_toolkit.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/typography/core_text_style_token.h"

namespace varnel::shell_app {

SignOutDialogLook resolveSignOutDialog(const vexa_kit::ThemeData& theme)
{
    const vexa_core::CoreTextStyle running{.role = vexa_core::CoreTextStyleToken::bodySmall,
                                           .color = vexa_core::CoreColor::fromToken(vexa_core::CoreColorTokens::error)};
    return SignOutDialogLook{.runningStyle = {vexa_kit::CoreTextStyleToToolkit::toValue(running, theme)}};
}

SignOutDialogStyle::SignOutDialogStyle(QObject* parent) : ResolvedStyleOf(parent) {}

// The variant holds a copy, so a reader cannot change the shared style through it. Nothing here
// depends on the theme, which is what lets the property be constant.
QVariant SignOutDialogStyle::frame() const { return QVariant::fromValue(_signOutDialogStyle()); }

SignOutDialogLook SignOutDialogStyle::resolve(const vexa_kit::ThemeData& theme) const { return resolveSignOutDialog(theme); }

} // namespace varnel::shell_app
