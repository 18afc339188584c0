/*
 * Cleans tool output for display and decides from a headless run's exit code and JSON whether it
 * succeeded. agentResultError checks the exit code first, then reads the output either as one JSON
 * object or as a stream of one event per line, depending on the provider. In both forms success
 * needs positive proof, so empty or cut-off output counts as a failure.
 */
#include "agent_team_app/run_engine/agent_output_judgement.h"

#include "base/failures.h"
#include "base/json.h"

#include <QRegularExpression>

namespace varnel::agent_team_app {

namespace {

std::optional<Json> jsonObjectOf(const QString& text)
{
    try {
        Json value = parseJson(text.toUtf8());
        if (value.is_object())
            return value;
    } catch (const FormatError&) {
    }
    return std::nullopt;
}

std::string typeOf(const Json& object)
{
    const auto type = object.find("type");
    return type != object.end() && type->is_string() ? type->get<std::string>() : std::string();
}

std::optional<QString> claudeResultError(const QString& standardOutput)
{
    const std::optional<Json> result = jsonObjectOf(standardOutput);
    if (!result)
        return QStringLiteral("에이전트 JSON 결과를 확인할 수 없습니다.");
    const auto isError = result->find("is_error");
    const auto denials = result->find("permission_denials");
    // Only a JSON true in is_error counts. A non-empty denial list fails the run even when the
    // tool itself reports no error.
    if ((isError != result->end() && *isError == true) || (denials != result->end() && denials->is_array() && !denials->empty()))
        return QStringLiteral("에이전트 오류 또는 권한 거부가 발생했습니다. 출력을 확인하세요.");
    if (typeOf(*result) != "result")
        return QStringLiteral("에이전트 최종 결과를 확인할 수 없습니다.");
    return std::nullopt;
}

std::optional<QString> streamResultError(settings_app::CodingAgent provider, const QString& standardOutput)
{
    // The CR LF pair comes first in the pattern so that it is taken as one line end.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    bool completed = false;
    for (const QString& line : standardOutput.split(lineEnd)) {
        const std::optional<Json> event = jsonObjectOf(line);
        // Lines that are not JSON objects, such as plain log text or blank lines, are passed over.
        if (!event)
            continue;
        const std::string type = typeOf(*event);
        if (type == "turn.failed" || type == "error")
            return QStringLiteral("에이전트가 오류를 보고했습니다. 출력을 확인하세요.");
        if (provider == settings_app::CodingAgent::codex) {
            if (type == "turn.completed")
                completed = true;
        } else if (type == "step_start") {
            // A new step withdraws the earlier completion, so a stream that breaks off inside a
            // later step is not taken for a finished run.
            completed = false;
        } else if (type == "step_finish") {
            const auto part = event->find("part");
            // A missing reason becomes JSON null, which does not equal "stop", so the run stays
            // incomplete.
            completed = part != event->end() && part->is_object() && part->value("reason", Json()) == "stop";
        }
    }
    if (!completed)
        return QStringLiteral("에이전트 완료 이벤트가 없습니다.");
    return std::nullopt;
}

} // namespace

QString boundedAgentOutput(const QString& text)
{
    static const QRegularExpression escapes(QStringLiteral("\\x1B\\[[0-?]*[ -/]*[@-~]"));
    static const QRegularExpression controls(QStringLiteral("[\\x00-\\x08\\x0B\\x0C\\x0E-\\x1F]"));
    QString shown = text;
    // Escape sequences must go first. ESC is itself in the control range, so the other order would
    // strip it alone and leave text like "[31m" behind.
    shown.remove(escapes);
    shown.remove(controls);
    // Cutting after the removal makes the limit count shown text only, and the end of the output
    // is what survives.
    if (shown.size() > maxShownOutput)
        shown = shown.right(maxShownOutput);
    return shown;
}

std::optional<QString> agentResultError(settings_app::CodingAgent provider, const QString& standardOutput, int exitCode)
{
    if (exitCode != 0)
        return QStringLiteral("에이전트 종료 코드: ") + QString::number(exitCode);
    if (provider == settings_app::CodingAgent::claude)
        return claudeResultError(standardOutput);
    return streamResultError(provider, standardOutput);
}

} // namespace varnel::agent_team_app
