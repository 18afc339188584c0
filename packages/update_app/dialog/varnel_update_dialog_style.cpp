/*
 * Derives the update dialog's three text styles from a theme. The free function does the work and
 * the style object's resolve override hands its theme straight to it, so a direct call and the
 * style object give the same look for the same theme.
 */
#include "update_app/dialog/varnel_update_dialog_style.h"

#include "vexa_kit/convert/core_text_style_to_toolkit.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/typography/core_text_style_token.h"

namespace varnel::update_app {

VarnelUpdateDialogLook resolveVarnelUpdateDialog(const vexa_kit::ThemeData& theme)
{
    using namespace vexa_core;
    // Holds the theme by reference, which is enough because the lambda is called and dropped
    // within this function.
    const auto text = [&theme](const CoreTextStyleToken& role, std::optional<CoreColor> color) {
        return vexa_kit::DisplayTextStyle{vexa_kit::CoreTextStyleToToolkit::toValue(CoreTextStyle{.role = role, .color = color}, theme)};
    };
    return VarnelUpdateDialogLook{
        .titleStyle = text(CoreTextStyleToken::titleSmall, CoreColor::fromToken(CoreColorTokens::onSurface)),
        .lineStyle = text(CoreTextStyleToken::bodySmall, CoreColor::fromToken(CoreColorTokens::onSurfaceVariant)),
        .noticeStyle = text(CoreTextStyleToken::bodySmall, CoreColor::fromToken(CoreColorTokens::warning)),
    };
}

VarnelUpdateDialogStyle::VarnelUpdateDialogStyle(QObject* parent) : ResolvedStyleOf(parent) {}

VarnelUpdateDialogLook VarnelUpdateDialogStyle::resolve(const vexa_kit::ThemeData& theme) const { return resolveVarnelUpdateDialog(theme); }

} // namespace varnel::update_app
