/*
 * Finds out by experiment whether a folder's volume ignores case: probe() creates a file under an
 * upper-case name and looks it up under the lower-case one. File system errors do not leave
 * probe(); they become an unmeasured result that carries the error text.
 */
#include "workspace/layout/volume_case_sensitivity.h"

#include "base/failures.h"
#include "base/iso_time.h"
#include "base/posix_file.h"

#include <QRandomGenerator>

namespace varnel::workspace {

namespace posix = varnel::posix;

QString VolumeCaseSensitivity::toString() const
{
    auto flag = [](bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); };
    QString out = QStringLiteral("VolumeCaseSensitivity(caseInsensitive: %1, measured: %2").arg(flag(caseInsensitive_), flag(measured_));
    if (failure_)
        out += QStringLiteral(", failure: ") + *failure_;
    return out + QLatin1Char(')');
}

QCoro::Task<VolumeCaseSensitivity> VolumeCaseSensitivity::probe(QString directory)
{
    QRandomGenerator random(QRandomGenerator::system()->generate());
    for (int attempt = 0; attempt < 4; ++attempt) {
        // Both names share this stamp and differ only in the case of their prefix, so a hit on the
        // second name can come from case folding alone.
        const QString stamp = QStringLiteral("%1-%2").arg(varnel::epochMicros(varnel::nowTimestamp())).arg(random.bounded(1u << 30), 0, 16);
        const QString upper = directory + QStringLiteral("/.CASEPROBE-") + stamp;
        const QString lower = directory + QStringLiteral("/.caseprobe-") + stamp;
        bool created = false;
        try {
            posix::createDirectories(directory);
            // A leftover under either name would spoil the answer, so another stamp is tried, up
            // to four times in all. Other failures end the probe at once.
            if (posix::statNoFollow(upper).exists() || posix::statNoFollow(lower).exists())
                continue;
            posix::createExclusive(upper);
            created = true;
            const bool insensitive = posix::statNoFollow(lower).exists();
            // The answer is already known here, so failing to delete the probe file does not turn
            // it into an unmeasured one.
            try {
                posix::removeFile(upper);
            } catch (const varnel::FileSystemError&) {
            }
            co_return VolumeCaseSensitivity(insensitive, true);
        } catch (const varnel::FileSystemError& e) {
            // Deletes the file only if this attempt created it; before that point the name may
            // belong to someone else.
            if (created) {
                try {
                    posix::removeFile(upper);
                } catch (const varnel::FileSystemError&) {
                }
            }
            co_return VolumeCaseSensitivity(true, false, e.text());
        }
    }
    co_return VolumeCaseSensitivity(true, false, QStringLiteral("프로브 이름이 4회 연속 이미 존재했다"));
}

} // namespace varnel::workspace
