/*
 * Gathers the test runner's events into a result per test id and two id sets, hidden and skipped,
 * while flags record how the stream itself went. Counts are worked out from these on request, with
 * hidden outranking skipped and skipped outranking the result. For ids 1 success, 2 success but
 * hidden, 3 failure and 4 success but skipped, each of the three counts is 1.
 */
#include "agent_team_app/run_engine/verification_test_report.h"

#include "base/failures.h"
#include "base/json.h"

namespace varnel::agent_team_app {

void VerificationTestReport::line(const QString& text)
{
    if (overflow_)
        return;
    // A hidden or skipped test weighs more than one record, as its id is also in the results.
    // Overflow is final: later lines are dropped.
    if (resultById_.size() + hiddenIds_.size() + skippedIds_.size() > recordBound_) {
        overflow_ = true;
        return;
    }
    Json event;
    try {
        event = parseJson(text.toUtf8());
    } catch (const FormatError&) {
        if (text.trimmed().startsWith(QLatin1Char('{')))
            malformed_ = true;
        return;
    }
    if (!event.is_object())
        return;
    const auto type = event.find("type");
    if (type == event.end() || !type->is_string())
        return;
    const std::string& kind = type->get_ref<const std::string&>();
    if (kind == "error") {
        error_ = true;
    } else if (kind == "done") {
        const auto success = event.find("success");
        // A missing or non-boolean `success` counts as a failed run.
        done_ = success != event.end() && success->is_boolean() && success->get<bool>();
        if (!done_)
            error_ = true;
    } else if (kind == "testDone") {
        const auto id = event.find("testID");
        if (id == event.end() || !id->is_number_integer())
            return;
        const qint64 testId = id->get<qint64>();
        const auto flag = [&event](const char* key) {
            const auto value = event.find(key);
            return value != event.end() && value->is_boolean() && value->get<bool>();
        };
        if (flag("hidden"))
            hiddenIds_.insert(testId);
        if (flag("skipped"))
            skippedIds_.insert(testId);
        const auto result = event.find("result");
        // A repeated id replaces the result but keeps its earlier hidden and skipped marks. A
        // missing result becomes "unknown", which counts as failed.
        resultById_.insert(testId, result != event.end() && result->is_string() ? fromStd(result->get<std::string>())
                                                                                  : QStringLiteral("unknown"));
    }
}

int VerificationTestReport::passed() const
{
    int count = 0;
    for (auto it = resultById_.cbegin(); it != resultById_.cend(); ++it) {
        if (it.value() == QLatin1String("success") && !hiddenIds_.contains(it.key()) && !skippedIds_.contains(it.key()))
            ++count;
    }
    return count;
}

int VerificationTestReport::failed() const
{
    int count = 0;
    for (auto it = resultById_.cbegin(); it != resultById_.cend(); ++it) {
        // Anything but "success" counts, so a new result name from the runner shows up as a
        // failure.
        if (it.value() != QLatin1String("success") && !hiddenIds_.contains(it.key()) && !skippedIds_.contains(it.key()))
            ++count;
    }
    return count;
}

int VerificationTestReport::skipped() const
{
    int count = 0;
    for (const qint64 id : skippedIds_) {
        if (!hiddenIds_.contains(id))
            ++count;
    }
    return count;
}

} // namespace varnel::agent_team_app
