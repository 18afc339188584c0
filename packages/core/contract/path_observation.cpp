/*
 * Renders and hashes one observation of a path.
 */
#include "core/contract/path_observation.h"

#include <ostream>

namespace varnel::core {

QString PathObservation::toString() const
{
    // The file flag is tested first, so a hash stored beside a false flag is not shown.
    const QString seen = !isRegularFile ? QStringLiteral("정규 파일 아님") : contentHash.value_or(QStringLiteral("부재"));
    return QStringLiteral("PathObservation(") + seen + QStringLiteral(", last=") + lastSnapshotId.value_or(QStringLiteral("없음"))
        + QLatin1Char(')');
}

size_t qHash(const PathObservation& observation, size_t seed)
{
    // Presence is hashed beside the value, so an absent hash and a present but empty one, which
    // operator== tells apart, feed different input.
    return qHashMulti(seed, observation.contentHash.has_value(), observation.contentHash.value_or(QString()),
                      observation.isRegularFile, observation.lastSnapshotId.has_value(),
                      observation.lastSnapshotId.value_or(QString()));
}

void PrintTo(const PathObservation& observation, std::ostream* out) { *out << observation.toString().toStdString(); }

} // namespace varnel::core
