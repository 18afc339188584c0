#pragma once
// The host names one egress proxy admits. Matching is exact after one normalisation, applied both when
// the list is built and when a requested host is tested: no wildcards, no subdomains, so a list holding
// a.example never admits b.a.example.

#include <QList>
#include <QSet>
#include <QString>

namespace varnel::core {

class HostAllowList {
public:
    HostAllowList() = default;
    // Accepts any form a person or a table may write: with a port, a trailing dot, capitals, blanks.
    explicit HostAllowList(const QList<QString>& hosts);

    // Trimmed, port dropped (an unbracketed IPv6 address stays whole), lower case, trailing dots gone;
    // empty when nothing of a host is left.
    static QString normalizeHost(const QString& text);

    bool allows(const QString& host) const;
    bool isEmpty() const { return hosts_.isEmpty(); }
    // Insertion order.
    const QList<QString>& hosts() const { return hosts_; }

    // Equal when both hold the same hosts, whatever their order.
    bool operator==(const HostAllowList& other) const { return set_ == other.set_; }
    // "HostAllowList(<N> hosts)"
    QString toString() const;

private:
    QList<QString> hosts_;
    QSet<QString> set_;
};

size_t qHash(const HostAllowList& list, size_t seed = 0);
void PrintTo(const HostAllowList& list, std::ostream* out);

} // namespace varnel::core
