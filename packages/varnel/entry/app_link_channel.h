#pragma once
// The single-instance hand-over of app links on Linux, where the desktop starts the program once per
// link: a later process that carries a link passes it to the running one over a local socket and
// ends. The socket is the user's own: it lives in the user's runtime folder (or a user-only socket in
// the temporary folder), and both ends check the other's user id with the kernel, so no other user
// can send links in or receive them (they carry one-time sign-in codes).
//
// Protocol: UTF-8 lines, one link each, at most `maxLinkBytes` per line and `maxLinks` per
// connection; the sender closes when done.

#include <QCoroTask>
#include <QLocalServer>
#include <QObject>
#include <QStringList>

namespace varnel::app {

class AppLinkChannel : public QObject {
    Q_OBJECT

public:
    static constexpr qsizetype maxLinkBytes = 8192;
    static constexpr int maxLinks = 16;

    // Per user: "<XDG_RUNTIME_DIR>/varnel-links" when that folder is the user's own and closed to
    // others, else "<temp>/varnel-links-<uid>".
    static QString defaultName();

    using QObject::QObject;
    ~AppLinkChannel() override;

    // Starts receiving on `name`. A socket file left by an ended instance is replaced when it is the
    // user's own; false when another instance answers there or the socket cannot be made.
    bool listen(const QString& name = defaultName());
    QString fullServerName() const { return server_.fullServerName(); }

    // Hands `links` to the instance listening on `name`: false when none of the user's instances
    // answers, or a link could not be sent.
    static QCoro::Task<bool> forward(QStringList links, QString name = defaultName());

signals:
    void linkArrived(const QString& address);
    // A sender that was refused or broke the protocol.
    void failed(const QString& message);

private:
    void accept();

    QLocalServer server_;
};

} // namespace varnel::app
