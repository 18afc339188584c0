#pragma once
// A scripted native side of the "desktop_updater" channel on the router: per method an answer, a
// queue of answers (the last one repeats), a channel error, or no implementation; every call is
// recorded with its arguments. Detaching it leaves the channel with no handler at all.

#include "base/completer.h"
#include "core/contract/method_channel_router.h"

#include <QHash>
#include <QList>
#include <QSet>

namespace varnel::desktop_updater::testing {

struct RecordedChannelCall {
    QString method;
    Json arguments;
};

class ScriptedDesktopUpdaterHandler {
public:
    // Registers on the router; answers null to every method until scripted.
    explicit ScriptedDesktopUpdaterHandler(core::MethodChannelRouter& router);
    ~ScriptedDesktopUpdaterHandler();

    void answer(const QString& method, Json value) { answerInTurn(method, {std::move(value)}); }
    void answerInTurn(const QString& method, QList<Json> values);
    // The method answers a channel error with this code and message.
    void fail(const QString& method, const QString& code, const QString& message);
    void leaveUnimplemented(const QString& method);
    // Calls of the method wait, recorded, until `release()`; then they answer as scripted.
    void hold(const QString& method) { held_.insert(method); }
    void release();
    // Removes the handler from the channel: every call then finds no handler.
    void detach();

    const QList<RecordedChannelCall>& calls() const { return calls_; }
    int callsOf(const QString& method) const;
    // The status map a native side answers, by names.
    static Json status(const QString& transactionId, const QString& state, const QString& resultCode);

private:
    struct Script {
        QList<Json> answers;
        std::optional<std::pair<QString, QString>> error;
        bool unimplemented = false;
    };
    QCoro::Task<Json> handle(QString method, Json arguments);

    core::MethodChannelRouter& router_;
    QHash<QString, Script> scripts_;
    QList<RecordedChannelCall> calls_;
    QSet<QString> held_;
    varnel::Completer<> gate_;
};

} // namespace varnel::desktop_updater::testing
