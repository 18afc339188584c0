#include "vexa_core/component/contracts/command/core_command_item.h"

namespace varnel::vexa_core::detail {

bool commandLabelMatches(const QString& label, const QString& query)
{
    // QString's case mapping is Unicode's and ignores the locale, so a Turkish system matches "I" too.
    const QString needle = query.trimmed().toLower();
    return needle.isEmpty() || label.toLower().contains(needle);
}

} // namespace varnel::vexa_core::detail
