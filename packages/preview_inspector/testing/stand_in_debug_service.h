#pragma once
// A stand-in for the previewed app's debug service: a WebSocket server on 127.0.0.1 speaking the
// service's JSON-RPC (getVM, getIsolate, streamListen) and the widget inspector's extensions over a
// widget tree the test scripts. The test clicks widgets, turns select mode off "in the app",
// restarts the app (the pub roots forget the marker and every value id changes), sends stream
// events, makes methods fail, answer with a Sentinel, wait until released, or close the socket.

#include "base/json.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>
#include <memory>
#include <optional>

class QWebSocket;
class QWebSocketServer;

namespace varnel::preview_inspector::testing {

// The full name of an inspector extension: "ext.flutter.inspector." + method.
QString ext(const QString& method);

struct StandInWidget {
    // The test's name for the widget; its value id is made from it and the app's generation.
    QString key;
    QString type;
    // The creation file as a URI; none leaves "creationLocation" out.
    std::optional<QString> file;
    int line = 1;
    int column = 1;
    bool local = false;
    // The "data" property of a Text.
    std::optional<QString> text;
    // The layout size as the app sends it (decimal texts).
    std::optional<std::pair<QString, QString>> size;
    QList<StandInWidget> children;
};

struct StandInIsolate {
    QString id;
    QString name;
    QList<QString> extensions;
    bool creationTracked = true;
    // getIsolate answers with a Sentinel.
    bool collected = false;

    // An isolate with every inspector extension the inspector uses.
    static StandInIsolate flutter(const QString& id = QStringLiteral("isolates/1"), const QString& name = QStringLiteral("main"));
};

// One request as received.
struct StandInCall {
    QString method;
    Json params;
};

class StandInDebugService : public QObject {
    Q_OBJECT
public:
    StandInDebugService();
    ~StandInDebugService() override;

    // ws://127.0.0.1:<port>/<code>=/ws; a socket opened on another path is closed at once.
    QUrl uri() const;

    void setIsolates(QList<StandInIsolate> isolates);
    void setTree(StandInWidget root);
    // The value id of a widget in the app's current generation.
    QString idOf(const QString& key) const;
    // The user clicks `key`: it becomes the selected widget, and its nearest local ancestor (itself
    // included) the selected summary widget.
    void click(const QString& key);
    void clearSelection();
    // Sets the two selections one by one (none for null).
    void setSelected(const std::optional<QString>& summaryKey, const std::optional<QString>& rawKey);
    bool selectMode() const { return selectMode_; }
    // The user leaves select mode inside the app.
    void leaveSelectModeInApp() { selectMode_ = false; }
    // "show" answers "false" whatever is asked.
    void refuseSelectMode(bool refuse) { refuseSelectMode_ = refuse; }
    void setTreeReady(bool ready) { treeReady_ = ready; }
    // A hot restart: the pub roots forget our marker, every value id changes, nothing is selected.
    void restart();
    QList<QString> pubRoots() const { return pubRoots_; }

    // Answers `method` with an RPC error until cleared.
    void failMethod(const QString& method, int code = -32000, const QString& message = QStringLiteral("Server error"));
    // Answers `method` with a Sentinel until cleared.
    void sentinelFor(const QString& method);
    void clearFailures();
    // Leaves requests of `method` unanswered until released.
    void holdMethod(const QString& method);
    void releaseHeld();
    // Answers `method` with this JSON text as its extension "result".
    void setRawResult(const QString& method, const QByteArray& resultJson);

    void sendIsolateEvent(const QString& kind, const QString& extensionRPC = {});
    void sendExtensionEvent(const QString& extensionKind);
    // Sends text as it is to every open socket.
    void sendRawFrame(const QString& text);
    void closeConnections();

    int calls(const QString& method) const;
    QList<StandInCall> callsOf(const QString& method) const;
    void forgetCalls() { calls_.clear(); }
    int connections() const { return int(sockets_.size()); }
    int connectionsEver() const { return connectionsEver_; }

private:
    struct Failure {
        bool sentinel = false;
        int code = 0;
        QString message;
    };
    struct Held {
        QWebSocket* socket;
        QString id;
        QString method;
        Json params;
    };

    void onConnection();
    void onMessage(QWebSocket* socket, const QString& text);
    void answer(QWebSocket* socket, const QString& id, const QString& method, const Json& params);
    // The answer's "result" as JSON text.
    QByteArray resultOf(QWebSocket* socket, const QString& method, const Json& params, std::optional<std::pair<int, QString>>& error);
    QByteArray extensionResult(const QString& method, const Json& params, std::optional<std::pair<int, QString>>& error);
    Json nodeJson(const StandInWidget& widget, bool withChildren) const;
    const StandInWidget* widgetById(const QString& valueId) const;
    const StandInWidget* widgetByKey(const QString& key) const;
    std::optional<QString> summaryOf(const QString& key) const;
    void notify(const QString& streamId, const Json& event);

    std::unique_ptr<QWebSocketServer> server_;
    QString code_;
    QList<QWebSocket*> sockets_;
    QHash<QWebSocket*, QSet<QString>> streams_;
    int connectionsEver_ = 0;
    QList<StandInIsolate> isolates_;
    StandInWidget tree_;
    bool hasTree_ = false;
    // The tree's answer text, made once per tree and generation.
    mutable QByteArray treeText_;
    int generation_ = 1;
    std::optional<QString> summaryKey_;
    std::optional<QString> rawKey_;
    bool selectMode_ = false;
    bool refuseSelectMode_ = false;
    bool treeReady_ = true;
    QList<QString> pubRoots_;
    QHash<QString, Failure> failures_;
    QSet<QString> held_;
    QList<Held> heldRequests_;
    QHash<QString, QByteArray> rawResults_;
    QList<StandInCall> calls_;
};

} // namespace varnel::preview_inspector::testing
