#pragma once
// The hits of the current search run in arrival order, for the results list and replace-all. It
// neither groups, limits nor sorts; every added hit is one notification, so the list can follow a
// run as it streams.

#include "workspace/search/search_hit.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

namespace varnel::search_app {

class SearchResultCollector : public QObject {
    Q_OBJECT
public:
    explicit SearchResultCollector(QObject* parent = nullptr) : QObject(parent) {}

    const QList<workspace::SearchHit>& hits() const { return hits_; }
    bool isEmpty() const { return hits_.isEmpty(); }
    // Each hit path once, in the order of its first hit.
    const QList<QString>& pathKeys() const { return pathKeys_; }

    void add(const workspace::SearchHit& hit);
    // Notifies only when it held hits.
    void clear();
    // Nothing is notified any more; a later add or clear raises StateError.
    void dispose();
    bool isDisposed() const { return disposed_; }

signals:
    void changed();

private:
    void checkNotDisposed() const;

    QList<workspace::SearchHit> hits_;
    QList<QString> pathKeys_;
    QSet<QString> seenPaths_;
    bool disposed_ = false;
};

} // namespace varnel::search_app
