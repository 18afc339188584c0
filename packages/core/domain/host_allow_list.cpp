/*
 * Builds the list and answers lookups through the same normalizeHost, so both sides of a
 * comparison have one form. The vector keeps insertion order for display, the set serves lookup
 * and equality, and the constructor fills them together.
 */
#include "core/domain/host_allow_list.h"

#include <ostream>

namespace varnel::core {

HostAllowList::HostAllowList(const QList<QString>& hosts)
{
    for (const QString& text : hosts) {
        const QString host = normalizeHost(text);
        if (host.isEmpty() || set_.contains(host))
            continue;
        set_.insert(host);
        hosts_.append(host);
    }
}

QString HostAllowList::normalizeHost(const QString& text)
{
    QString host = text.trimmed();
    if (host.isEmpty())
        return {};
    if (host.startsWith(QLatin1Char('['))) {
        const qsizetype close = host.indexOf(QLatin1Char(']'));
        if (close < 0)
            return {};
        // Drops whatever follows the bracket: "[::1]:443" becomes "[::1]", brackets kept.
        host.truncate(close + 1);
    } else if (const qsizetype colon = host.indexOf(QLatin1Char(':')); colon >= 0 && colon == host.lastIndexOf(QLatin1Char(':'))) {
        // A single colon marks a port; "::1" has two and stays whole.
        host.truncate(colon);
    }
    host = host.toLower();
    // Runs after the port is cut, because the dot precedes it: "A.Example.:443" ends as
    // "a.example".
    while (host.endsWith(QLatin1Char('.')))
        host.chop(1);
    return host;
}

bool HostAllowList::allows(const QString& host) const
{
    const QString normalized = normalizeHost(host);
    return !normalized.isEmpty() && set_.contains(normalized);
}

QString HostAllowList::toString() const { return QStringLiteral("HostAllowList(%1 hosts)").arg(hosts_.size()); }

size_t qHash(const HostAllowList& list, size_t seed)
{
    // Order-independent, like equality.
    size_t hash = 0;
    // XOR would cancel a repeated host, but the constructor keeps each one once.
    for (const QString& host : list.hosts())
        hash ^= qHash(host);
    return qHashMulti(seed, hash, list.hosts().size());
}

void PrintTo(const HostAllowList& list, std::ostream* out) { *out << list.toString().toStdString(); }

} // namespace varnel::core
