/*
 * Walks the two icon tables in turn and stores each body in the given resolver under its prefixed
 * name.
 */
#include "ui/icons/register_varnel_icons.h"

#include "ui/icons/varnel_icon_bodies.h"
#include "vexa_kit/icons/icon_resolver.h"

namespace varnel::ui {

namespace {

void registerVarnelIconRows(vexa_kit::IconResolver& resolver, std::span<const VarnelIconBody> rows)
{
    // Names are read as Latin-1 and bodies as UTF-8, so a name should stay plain ASCII.
    for (const VarnelIconBody& icon : rows)
        resolver.registerIcon(QStringLiteral("lucide:") + QLatin1String(icon.name),
                              vexa_core::IconSvgData{QString::fromUtf8(icon.body), 24, 24});
}

} // namespace

void registerVarnelIcons(vexa_kit::IconResolver& resolver)
{
    registerVarnelIconRows(resolver, varnelIconTable());
    registerVarnelIconRows(resolver, varnelAddedIcons());
}

} // namespace varnel::ui
