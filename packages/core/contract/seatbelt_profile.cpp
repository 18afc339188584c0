/*
 * Describes a profile by its key and the length of its text, leaving the text itself out, while
 * the hash takes in both strings in full.
 */
#include "core/contract/seatbelt_profile.h"

#include <ostream>

namespace varnel::core {

QString SeatbeltProfile::toString() const
{
    return QStringLiteral("SeatbeltProfile(key: %1, %2 chars)").arg(key).arg(text.size());
}

size_t qHash(const SeatbeltProfile& profile, size_t seed) { return qHashMulti(seed, profile.text, profile.key); }

void PrintTo(const SeatbeltProfile& profile, std::ostream* out) { *out << profile.toString().toStdString(); }

} // namespace varnel::core
