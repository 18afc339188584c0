/*
 * Builds instants whose text is either formatted from the time or, in `parse`, the caller's input
 * unchanged, so equality compares times and not spellings.
 */
#include "workspace/history/iso_instant.h"

namespace varnel::workspace {

IsoInstant IsoInstant::local(varnel::Timestamp at) { return IsoInstant(at, varnel::formatIsoLocal(at)); }

IsoInstant IsoInstant::utc(varnel::Timestamp at) { return IsoInstant(at, varnel::formatIsoUtc(at)); }

std::optional<IsoInstant> IsoInstant::parse(const QString& text)
{
    const auto at = varnel::parseIso(text);
    if (!at)
        return std::nullopt;
    return IsoInstant(*at, text);
}

} // namespace varnel::workspace
