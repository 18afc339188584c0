/*
 * Resolves the section heading using the application-wide layout direction, the theme and the
 * stored caller style.
 */
#include "vexa_kit/tabs/sidebar_section_look.h"

#include <QGuiApplication>

namespace varnel::vexa_kit {

ResolvedSidebarSection SidebarSectionStyle::resolve(const ThemeData& theme) const
{
    return resolveSidebarSection(theme, QGuiApplication::layoutDirection() == Qt::RightToLeft, style_);
}

} // namespace varnel::vexa_kit
