#pragma once
// A client of the previewed app's debug service: JSON-RPC 2.0 over one WebSocket. Requests carry
// their own ids and wait in a pending map; when the socket goes every pending request fails with
// "Service connection disposed". Owned through std::shared_ptr (makeVmServiceClient), because the
// connection's end can arrive while a handler of its own signal runs.

#include "base/completer.h"
#include "base/json.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QWebSocket>
#include <memory>

namespace varnel::preview_inspector {

struct VmIsolateRef {
    QString id;
    QString name;
    bool operator==(const VmIsolateRef&) const = default;
};

// An event of a stream the client listens to.
struct VmServiceEvent {
    QString streamId;
    QString kind;
    QString extensionRPC;
    QString extensionKind;
};

class VmServiceClient : public QObject {
    Q_OBJECT
public:
    explicit VmServiceClient(QObject* parent = nullptr);
    ~VmServiceClient() override;

    // Completes once the socket is open; raises StateError when it cannot be opened.
    QCoro::Task<void> open(const QUrl& uri);
    // The answer's "result"; raises VmServiceRpcError for an error answer and VmServiceSentinel
    // when the result is a Sentinel.
    QCoro::Task<Json> request(const QString& method, Json params = Json::object());

    QCoro::Task<QList<VmIsolateRef>> getVM();
    // The isolate's `extensionRPCs`.
    QCoro::Task<QList<QString>> getIsolate(const QString& isolateId);
    QCoro::Task<void> streamListen(const QString& streamId);
    // The answer's map.
    QCoro::Task<Json> callServiceExtension(const QString& method, const QString& isolateId, const QMap<QString, QString>& args);

    // Closes the socket and fails every pending request; later requests fail at once.
    void dispose();
    bool isDisposed() const { return disposed_; }

signals:
    void eventReceived(const varnel::preview_inspector::VmServiceEvent& event);
    // The connection ended (closed by either side or disposed); emitted once.
    void done();

private:
    void onMessage(const QString& message);
    void onClosed();
    void failPending();

    QWebSocket socket_;
    QHash<QString, Completer<Json>> pending_;
    quint64 nextId_ = 0;
    bool disposed_ = false;
    bool doneSent_ = false;
};

std::shared_ptr<VmServiceClient> makeVmServiceClient();

} // namespace varnel::preview_inspector
