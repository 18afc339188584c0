#pragma once
// A small HTTP server on 127.0.0.1 for the preview's tests: each path answers its page (404
// otherwise) and closes the connection. Pages may change between loads.

#include <QHash>
#include <QTcpServer>
#include <QUrl>

namespace varnel::run_app::testing {

class PageServer : public QObject {
public:
    // Port 0: any free one.
    explicit PageServer(quint16 port = 0);
    QUrl url(const QString& path) const;
    void setPage(const QString& path, const QByteArray& html) { pages_.insert(path, html); }
    int requestsFor(const QString& path) const { return requests_.value(path); }

private:
    void accept();

    QTcpServer server_;
    QHash<QString, QByteArray> pages_;
    QHash<QString, int> requests_;
};

} // namespace varnel::run_app::testing
