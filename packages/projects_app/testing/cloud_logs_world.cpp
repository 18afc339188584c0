/*
 * Plays the `aws` command for log tests by registering itself with a HostedGitWorld as the one
 * that answers for that program. A call is split into service, operation and input JSON, logged
 * once its input has parsed, and then answered from an override for its service, the identity or
 * the stored pages. Tests build pages with event() and page() and store them with putPage(); a
 * page's nextToken leads on only if another page was put under that token.
 */
#include "projects_app/testing/cloud_logs_world.h"

#include "base/failures.h"

namespace varnel::projects_app::testing {
namespace {

// The tool's own answer to an unknown token, and to a command it does not know.
StandInAnswer cloudRefusal(const QByteArray& text) { return StandInAnswer{.diagnostics = "\nAn error occurred " + text + "\n", .exitCode = 254}; }

} // namespace

std::optional<QString> CloudLogsCall::nextToken() const
{
    if (!input || !input->contains("nextToken"))
        return std::nullopt;
    return fromStd(input->at("nextToken").get<std::string>());
}

CloudLogsWorld::CloudLogsWorld(HostedGitWorld& transport)
    : identity_(Json{{"UserId", "AIDAEXAMPLE"}, {"Account", toStd(kAccount)}, {"Arn", toStd(QStringLiteral("arn:aws:iam::") + kAccount + QStringLiteral(":user/dev"))}})
{
    // The handler keeps a pointer to this object, so this object must stay alive and in place for
    // as long as `transport` may receive `aws` calls.
    transport.answerProgram(QStringLiteral("aws"), [this](const HostedGitCall& call) { return answerFor(call); });
}

void CloudLogsWorld::putPage(std::optional<QString> token, Json page)
{
    if (token)
        pages_.insert(*token, std::move(page));
    else
        firstPage_ = std::move(page);
}

Json CloudLogsWorld::event(const QString& id, qint64 timestampMs, const QString& message, const QString& stream,
                           std::optional<qint64> ingestionMs)
{
    // Without an ingestion time the event counts as ingested 5 ms after its timestamp: 1000 gives
    // 1005.
    return Json{{"logStreamName", toStd(stream)},
                {"timestamp", timestampMs},
                {"message", toStd(message)},
                {"ingestionTime", ingestionMs.value_or(timestampMs + 5)},
                {"eventId", toStd(id)}};
}

Json CloudLogsWorld::page(Json events, std::optional<QString> nextToken)
{
    Json page{{"events", std::move(events)}, {"searchedLogStreams", Json::array()}};
    if (nextToken)
        page["nextToken"] = toStd(*nextToken);
    return page;
}

StandInAnswer CloudLogsWorld::answerFor(const HostedGitCall& call)
{
    CloudLogsCall logged{.arguments = call.arguments,
                         .service = call.arguments.value(0),
                         .operation = call.arguments.value(1),
                         .input = std::nullopt};
    const qsizetype input = call.arguments.indexOf(QStringLiteral("--cli-input-json"));
    // A flag that comes last has no value and is treated as no input.
    if (input >= 0 && input + 1 < call.arguments.size()) {
        try {
            logged.input = parseJson(call.arguments.at(input + 1).toUtf8());
        } catch (const FormatError&) {
            return cloudRefusal("(ParamValidation): the input JSON does not parse");
        }
    }
    calls_.append(logged);
    // Checked after logging, so an overridden call still shows in calls(). The key is the service
    // alone, so one override covers all its operations.
    if (const auto fixed = overrides_.constFind(logged.service); fixed != overrides_.cend())
        return *fixed;
    if (logged.service == u"sts" && logged.operation == u"get-caller-identity")
        return StandInAnswer::json(identity_);
    if (logged.service == u"logs" && logged.operation == u"filter-log-events") {
        const std::optional<QString> token = logged.nextToken();
        // Without a first page, a call that has no token falls through to the same refusal as an
        // unknown token.
        if (!token && firstPage_)
            return StandInAnswer::json(*firstPage_);
        if (token && pages_.contains(*token))
            return StandInAnswer::json(pages_.value(*token));
        return cloudRefusal("(InvalidParameterException) when calling the FilterLogEvents operation: The specified nextToken is invalid.");
    }
    return cloudRefusal("(InvalidCommand): unknown command");
}

} // namespace varnel::projects_app::testing
