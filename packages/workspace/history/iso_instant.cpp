#include "workspace/history/iso_instant.h"

namespace varnel::workspace {

IsoInstant IsoInstant::local(core::Timestamp at) { return IsoInstant(at, core::formatIsoLocal(at)); }

IsoInstant IsoInstant::utc(core::Timestamp at) { return IsoInstant(at, core::formatIsoUtc(at)); }

std::optional<IsoInstant> IsoInstant::parse(const QString& text)
{
    const auto at = core::parseIso(text);
    if (!at)
        return std::nullopt;
    return IsoInstant(*at, text);
}

} // namespace varnel::workspace
