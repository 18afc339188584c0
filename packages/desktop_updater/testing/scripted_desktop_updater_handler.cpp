/*
 * Answers channel calls from a table with one script per method. A call is recorded first, waits
 * if its method is held, and only then reads its script, so a test can see a call arrive, change
 * its answer and then release it. Scripting a method replaces whatever was scripted for it before.
 */
#include "desktop_updater/testing/scripted_desktop_updater_handler.h"

#include "desktop_updater/channel/method_channel_desktop_updater.h"

namespace varnel::desktop_updater::testing {

ScriptedDesktopUpdaterHandler::ScriptedDesktopUpdaterHandler(core::MethodChannelRouter& router) : router_(router)
{
    // The callback captures this object, so the destructor has to detach it, and the router must
    // outlive the handler.
    router_.setHandler(MethodChannelDesktopUpdater::channelName,
                       [this](QString method, Json arguments) { return handle(std::move(method), std::move(arguments)); });
}

ScriptedDesktopUpdaterHandler::~ScriptedDesktopUpdaterHandler()
{
    detach();
}

// An empty list answers null, like a method never scripted.
void ScriptedDesktopUpdaterHandler::answerInTurn(const QString& method, QList<Json> values)
{
    scripts_[method] = Script{.answers = std::move(values)};
}

void ScriptedDesktopUpdaterHandler::fail(const QString& method, const QString& code, const QString& message)
{
    scripts_[method] = Script{.error = std::pair{code, message}};
}

void ScriptedDesktopUpdaterHandler::leaveUnimplemented(const QString& method)
{
    scripts_[method] = Script{.unimplemented = true};
}

void ScriptedDesktopUpdaterHandler::detach()
{
    router_.setHandler(MethodChannelDesktopUpdater::channelName, {});
}

// Frees all held methods at once. They are cleared first, so a call made while the waiting ones
// resume does not wait; the fresh gate lets a later hold() block again.
void ScriptedDesktopUpdaterHandler::release()
{
    held_.clear();
    gate_.complete();
    gate_ = varnel::Completer<>();
}

int ScriptedDesktopUpdaterHandler::callsOf(const QString& method) const
{
    return int(std::count_if(calls_.begin(), calls_.end(), [&](const RecordedChannelCall& call) { return call.method == method; }));
}

Json ScriptedDesktopUpdaterHandler::status(const QString& transactionId, const QString& state, const QString& resultCode)
{
    return Json{{"transactionId", toStd(transactionId)}, {"state", toStd(state)}, {"resultCode", toStd(resultCode)}};
}

QCoro::Task<Json> ScriptedDesktopUpdaterHandler::handle(QString method, Json arguments)
{
    calls_.append({method, arguments});
    if (held_.contains(method)) {
        QCoro::Task<void> waiting = gate_.future();
        co_await std::move(waiting);
    }
    // Looked up after the wait, because a reference into the hash could dangle if another call
    // added an entry meanwhile.
    Script& script = scripts_[method];
    if (script.unimplemented)
        throw core::MethodNotImplementedError(MethodChannelDesktopUpdater::channelName, method);
    if (script.error)
        throw core::MethodChannelError(script.error->first, script.error->second);
    if (script.answers.isEmpty())
        co_return Json();
    // Answers A and B give A, B, B and so on: the last one is never taken out.
    Json answer = script.answers.size() > 1 ? script.answers.takeFirst() : script.answers.first();
    co_return answer;
}

} // namespace varnel::desktop_updater::testing
