/*
 * Scales the page margin with the theme: scaling 1.5 gives 24.
 */
#include "vexa_kit/window/dialog_page_style.h"

namespace varnel::vexa_kit {

ResolvedDialogPage resolveDialogPage(const ThemeData& theme)
{
    return {.outerMargin = 16 * theme.scaling()};
}

} // namespace varnel::vexa_kit
