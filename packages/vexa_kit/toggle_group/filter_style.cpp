/*
 * Translates a filter's style and options into what a toggle group takes, keeping no state of its
 * own between calls.
 */
#include "vexa_kit/toggle_group/filter_style.h"

#include "vexa_core/component/core_style.h"

#include <QVariantMap>

namespace varnel::vexa_kit {

ResolvedFilter resolveFilter(const std::optional<vexa_core::CoreFilterStyle>& style)
{
    const vexa_core::CoreFilterStyle chain = vexa_core::resolveStyleChain(vexa_core::CoreFilterStyle{}, {style});
    return ResolvedFilter{chain.toggleGroupStyleFor()};
}

QVariantList filterToggleGroupItems(const QVariantList& options)
{
    QVariantList items;
    items.reserve(options.size());
    for (const QVariant& entry : options) {
        // An entry that is not a map converts to an empty one and still yields an item, so indexes
        // keep matching the input.
        const QVariantMap option = entry.toMap();
        // An absent key gives an invalid QVariant, which is how a missing flag is told from an
        // explicit false.
        const QVariant showLabel = option.value(QStringLiteral("showLabel"));
        items.append(QVariantMap{
                {QStringLiteral("value"), option.value(QStringLiteral("value"))},
                {QStringLiteral("label"), option.value(QStringLiteral("label")).toString()},
                {QStringLiteral("icon"), option.value(QStringLiteral("icon"))},
                {QStringLiteral("showLabel"), showLabel.isValid() ? showLabel.toBool() : true},
        });
    }
    return items;
}

} // namespace varnel::vexa_kit
