/*
 * Records attempts to verify a task's work and keeps them in a versioned JSON file together with a
 * string-to-string selection. Parsing and updating both end in the same constructor, which
 * enforces the rules of an attempt, so an object that breaks them cannot be built either way.
 * Decoding is all or nothing: the first bad entry raises FormatError for the whole file. Saving
 * takes text that is already encoded and replaces the stored file by a rename.
 */
#include "agent_team_app/run_engine/team_verification.h"

#include "agent_team_app/run_engine/team_json.h"
#include "base/failures.h"
#include "base/posix_file.h"

#include <QSet>

namespace varnel::agent_team_app {

namespace {

const QString attemptPlace = QStringLiteral("TeamVerification");
const QString resultPlace = QStringLiteral("TeamCheckResult");

// An optional count that must not be negative ("Count").
std::optional<int> countField(const Json& object, std::string_view key)
{
    const std::optional<qint64> value = jsonField<std::optional<qint64>>(object, key, resultPlace);
    // Absent stays distinct from 0: the count is unknown, not zero.
    if (!value)
        return std::nullopt;
    // The sign is tested before the int range, so a large negative number is also reported as a
    // bad count.
    if (*value < 0)
        throw FormatError(QStringLiteral("Count"));
    return detail::intFieldValue(*value, key, resultPlace);
}

Timestamp timeField(const QString& text, std::string_view key)
{
    // Text that does not parse as an ISO time fails with the field's name instead of yielding a
    // default time.
    const std::optional<Timestamp> time = parseIso(text);
    if (!time)
        throw FormatError::at(attemptPlace, QStringLiteral("필드 `%1` 의 시각을 읽을 수 없다: %2")
                                                .arg(QString::fromUtf8(key.data(), qsizetype(key.size())), text));
    return *time;
}

} // namespace

TeamVerification::TeamVerification(QString runId, QString taskId, int attempt, QString worktreePath, Timestamp startedAt,
                                   std::optional<Timestamp> finishedAt, QList<TeamCheckResult> results)
    : runId_(std::move(runId)),
      taskId_(std::move(taskId)),
      attempt_(attempt),
      worktreePath_(std::move(worktreePath)),
      startedAt_(startedAt),
      finishedAt_(finishedAt),
      results_(std::move(results))
{
    // The members are tested, not the parameters, because the strings have already been moved out
    // of those. Attempts count from 1.
    if (runId_.isEmpty() || taskId_.isEmpty() || worktreePath_.isEmpty() || attempt_ < 1)
        throw FormatError(QStringLiteral("Verification identity"));
    // A set drops duplicates, so both sizes are needed: analyze, unit, unit and golden make four
    // results but only three distinct checks, and are refused.
    QSet<TeamCheck> checks;
    for (const TeamCheckResult& result : results_)
        checks.insert(result.check);
    if (results_.size() != 4 || checks.size() != 4)
        throw FormatError(QStringLiteral("Exactly four distinct checks are required"));
    // Only running contradicts a finish time. An unfinished attempt may hold results in any state.
    if (finishedAt_) {
        for (const TeamCheckResult& result : results_) {
            if (result.state == TeamCheckState::running)
                throw FormatError(QStringLiteral("A finished attempt cannot be running"));
        }
    }
}

int TeamVerification::passed() const
{
    return int(std::count_if(results_.cbegin(), results_.cend(), [](const TeamCheckResult& r) { return r.state == TeamCheckState::passed; }));
}

// Builds a new attempt with the same identity and start time. The given list replaces all results,
// so it must again hold all four checks, not just the changed one. Without a finish time the
// earlier one is kept, so a finished attempt cannot be reopened, and running results for it throw.
TeamVerification TeamVerification::update(QList<TeamCheckResult> newResults, std::optional<Timestamp> finish) const
{
    return TeamVerification(runId_, taskId_, attempt_, worktreePath_, startedAt_, finish ? finish : finishedAt_, std::move(newResults));
}

Json TeamVerification::toJson() const
{
    Json results = Json::array();
    for (const TeamCheckResult& result : results_)
        results.push_back(checkResultToJson(result));
    Json object = Json::object();
    object["runId"] = toStd(runId_);
    object["taskId"] = toStd(taskId_);
    object["attempt"] = attempt_;
    object["worktreePath"] = toStd(worktreePath_);
    object["startedAt"] = toStd(formatIsoUtc(startedAt_));
    // The key is omitted while the attempt is unfinished, and fromJson reads its absence the same
    // way.
    if (finishedAt_)
        object["finishedAt"] = toStd(formatIsoUtc(*finishedAt_));
    object["results"] = std::move(results);
    return object;
}

TeamVerification TeamVerification::fromJson(const Json& object)
{
    detail::requireJsonObject(object, attemptPlace);
    const QString runId = jsonField<QString>(object, "runId", attemptPlace);
    const QString taskId = jsonField<QString>(object, "taskId", attemptPlace);
    const QString worktreePath = jsonField<QString>(object, "worktreePath", attemptPlace);
    const Timestamp startedAt = timeField(jsonField<QString>(object, "startedAt", attemptPlace), "startedAt");
    // Only the int range is checked here; the constructor refuses values below 1.
    const int attempt = detail::intFieldValue(jsonField<qint64>(object, "attempt", attemptPlace), "attempt", attemptPlace);
    std::optional<Timestamp> finishedAt;
    if (const std::optional<QString> finished = jsonField<std::optional<QString>>(object, "finishedAt", attemptPlace))
        finishedAt = timeField(*finished, "finishedAt");
    QList<TeamCheckResult> results;
    for (const Json& result : jsonArrayField(object, "results", attemptPlace))
        results.append(checkResultFromJson(result));
    // The four-check rule, the identity and the finish rule are all verified by this constructor
    // call, not during the reads above.
    return TeamVerification(runId, taskId, attempt, worktreePath, startedAt, finishedAt, std::move(results));
}

QString TeamVerification::toString() const
{
    return QStringLiteral("TeamVerification(%1 #%2, passed: %3, finished: %4)")
        .arg(taskKey())
        .arg(attempt_)
        .arg(passed())
        .arg(detail::boolText(finishedAt_.has_value()));
}

void PrintTo(const TeamVerification& verification, std::ostream* out) { *out << verification.toString().toStdString(); }

QList<TeamCheckResult> notRunResults()
{
    QList<TeamCheckResult> results;
    // One entry for each check the constructor asks for, so the list is accepted as it stands for
    // a new attempt. A fifth check would need this list and the constructor's count changed
    // together.
    for (const TeamCheck check : {TeamCheck::analyze, TeamCheck::unit, TeamCheck::golden, TeamCheck::integration})
        results.append(TeamCheckResult{.check = check});
    return results;
}

Json checkResultToJson(const TeamCheckResult& result)
{
    Json object = Json::object();
    object["check"] = toStd(enumName(result.check));
    object["state"] = toStd(enumName(result.state));
    // Optional values are written only when set, so a missing key means unknown and a stored 0
    // stays a real 0.
    if (result.reason)
        object["reason"] = toStd(enumName(*result.reason));
    if (result.exitCode)
        object["exitCode"] = *result.exitCode;
    if (result.durationMs)
        object["durationMs"] = *result.durationMs;
    if (result.passedTests)
        object["passedTests"] = *result.passedTests;
    if (result.failedTests)
        object["failedTests"] = *result.failedTests;
    if (result.skippedTests)
        object["skippedTests"] = *result.skippedTests;
    return object;
}

TeamCheckResult checkResultFromJson(const Json& object)
{
    detail::requireJsonObject(object, resultPlace);
    TeamCheckResult result;
    result.check = detail::jsonEnumField<TeamCheck>(object, "check", resultPlace);
    result.state = detail::jsonEnumField<TeamCheckState>(object, "state", resultPlace);
    // Read ahead of the other counts because the next rule depends on it.
    result.passedTests = countField(object, "passedTests");
    // A missing count is treated as 0, so a unit check marked passed without passedTests is
    // refused, while one with passedTests 1 is accepted. Analyze is exempt, and checks in other
    // states may have no passed tests.
    if (result.state == TeamCheckState::passed && result.check != TeamCheck::analyze && result.passedTests.value_or(0) < 1)
        throw FormatError(QStringLiteral("A passed test check needs actual tests"));
    // Tested by presence, so a reason that is there must be a known name; an explicit null fails,
    // unlike null for the optional numbers below.
    if (object.contains("reason"))
        result.reason = detail::jsonEnumField<TeamCheckReason>(object, "reason", resultPlace);
    if (const std::optional<qint64> exitCode = jsonField<std::optional<qint64>>(object, "exitCode", resultPlace))
        result.exitCode = detail::intFieldValue(*exitCode, "exitCode", resultPlace);
    if (const std::optional<qint64> duration = jsonField<std::optional<qint64>>(object, "durationMs", resultPlace)) {
        // Only the sign is checked; the duration is not held to the int range as the counts are.
        if (*duration < 0)
            throw FormatError(QStringLiteral("Count"));
        result.durationMs = *duration;
    }
    result.failedTests = countField(object, "failedTests");
    result.skippedTests = countField(object, "skippedTests");
    return result;
}

QByteArray encodeVerificationFile(const TeamVerificationFile& file)
{
    Json history = Json::array();
    for (const TeamVerification& attempt : file.history)
        history.push_back(attempt.toJson());
    Json selection = Json::object();
    for (auto it = file.selection.cbegin(); it != file.selection.cend(); ++it)
        selection[toStd(it.key())] = toStd(it.value());
    Json object = Json::object();
    // Must match the number decodeVerificationFile accepts; raising it here alone would make new
    // files unreadable.
    object["version"] = 1;
    object["history"] = std::move(history);
    object["selection"] = std::move(selection);
    return dumpJson(object);
}

TeamVerificationFile decodeVerificationFile(const QByteArray& text)
{
    const QString where = QStringLiteral("verification-runs.json");
    const Json object = parseJson(text, where);
    detail::requireJsonObject(object, where);
    // A missing version is an empty optional, which also differs from 1, so it is refused like any
    // other number.
    if (jsonField<std::optional<qint64>>(object, "version", where) != 1)
        throw FormatError(QStringLiteral("Version"));
    TeamVerificationFile file;
    // The stored order of the attempts is kept.
    for (const Json& attempt : jsonArrayField(object, "history", where))
        file.history.append(TeamVerification::fromJson(attempt));
    const Json selection = jsonField<Json>(object, "selection", where);
    for (auto it = selection.cbegin(); it != selection.cend(); ++it) {
        // Tested before the value is taken out, so that a wrong type raises FormatError with the
        // offending key and not an error of the JSON library.
        if (!it->is_string())
            throw FormatError::at(where, QStringLiteral("선택은 문자열이어야 한다: ") + fromStd(it.key()));
        file.selection.insert(fromStd(it.key()), fromStd(it->get<std::string>()));
    }
    return file;
}

void TeamVerificationStorage::save(const QByteArray& text) const
{
    const QString target = directory_ + QLatin1Char('/') + QLatin1String(verificationFileName);
    // The temporary file sits next to the target, which keeps the rename within one directory.
    const QString temporary = target + QStringLiteral(".tmp");
    // The order matters: the directory must exist before the write, and the text must be
    // completely written before the rename. If the write throws, the previous file is still in
    // place under its own name.
    posix::createDirectories(directory_);
    posix::writeFileSynced(temporary, text);
    posix::renamePath(temporary, target);
}

} // namespace varnel::agent_team_app
