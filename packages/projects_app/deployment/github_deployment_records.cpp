/*
 * Turns parsed JSON into typed values, or throws DeploymentFailure invalid. The helpers are meant
 * to be nested: member looks up a key and gives null when it is absent, and the typed reader
 * around it then refuses that null or, as conclusion does, reads it as no value. run combines them
 * to tie a run record to one intent. Nothing is kept between calls.
 */
#include "projects_app/deployment/github_deployment_records.h"

#include "projects_app/deployment/deployment_failure.h"

#include <chrono>

namespace varnel::projects_app::github_records {
namespace {

[[noreturn]] void refuse() { throw DeploymentFailure(DeploymentFailureKind::invalid); }

} // namespace

// The unsigned case comes first because a number above the qint64 maximum would turn negative when
// read as signed: 9223372036854775807 passes and 9223372036854775808 is refused. A fraction such
// as 5.0 or the string "5" is refused too.
qint64 positive(const Json& value)
{
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number == 0 || number > std::uint64_t(std::numeric_limits<qint64>::max()))
            refuse();
        return qint64(number);
    }
    if (!value.is_number_integer() || value.get<qint64>() <= 0)
        refuse();
    return value.get<qint64>();
}

Json object(const Json& value)
{
    if (!value.is_object())
        refuse();
    return value;
}

Json list(const Json& value)
{
    if (!value.is_array())
        refuse();
    return value;
}

// An empty string passes; callers that need content check for it themselves.
QString text(const Json& value)
{
    if (!value.is_string())
        refuse();
    return fromStd(value.get<std::string>());
}

// The reference points into the given object, or to a shared null. It may be kept while that
// object lives, but for a temporary it must be used within the same statement. A missing key and
// an explicit null look alike to the caller.
const Json& member(const Json& object, const char* key)
{
    static const Json null;
    if (!object.is_object())
        refuse();
    const auto found = object.find(key);
    return found == object.end() ? null : *found;
}

Timestamp date(const Json& value)
{
    const QString written = text(value);
    // A date alone is no moment.
    if (!written.contains(u'T') && !written.contains(u' '))
        refuse();
    const std::optional<Timestamp> parsed = parseIso(written);
    if (!parsed)
        refuse();
    return *parsed;
}

// The match is exact, so "Completed" or a state not listed here is refused rather than passed on.
QString status(const Json& value)
{
    const QString written = text(value);
    for (const char* known : {"queued", "in_progress", "completed", "requested", "waiting", "pending"}) {
        if (written == QLatin1String(known))
            return written;
    }
    refuse();
}

// A missing key reads as null and so gives none; an empty string is not null and is refused.
std::optional<QString> conclusion(const Json& value)
{
    if (value.is_null())
        return std::nullopt;
    const QString written = text(value);
    for (const char* known :
         {"success", "failure", "cancelled", "skipped", "timed_out", "action_required", "neutral", "stale", "startup_failure"}) {
        if (written == QLatin1String(known))
            return written;
    }
    refuse();
}

QString sha(const Json& value)
{
    const QString written = text(value);
    if (!isDeploymentSha(written))
        refuse();
    return written;
}

QString digest(const Json& value)
{
    const QString written = text(value);
    if (!isDeploymentDigest(written))
        refuse();
    return written;
}

bool sameGitHubUri(const QString& candidate, const QString& expectedHost, const QString& expectedPath)
{
    const QUrl url(candidate, QUrl::StrictMode);
    return url.isValid() && url.scheme() == u"https" && url.host() == expectedHost && url.port(443) == 443 && url.userInfo().isEmpty() &&
           !url.hasQuery() && !url.hasFragment() && url.path().compare(expectedPath, Qt::CaseInsensitive) == 0;
}

QUrl runUrl(const Json& value, const DeploymentConnection& connection, qint64 id, const GitHubDeploymentSettings& settings)
{
    const QString written = text(value);
    // Run 42 of owner/app must be at the path "/owner/app/actions/runs/42".
    const QString path = u'/' + connection.repository() + QStringLiteral("/actions/runs/") + QString::number(id);
    if (written.isEmpty() || !sameGitHubUri(written, settings.webHost, path))
        refuse();
    return QUrl(written, QUrl::StrictMode);
}

void requireRunApiUrl(const Json& value, const DeploymentConnection& connection, qint64 id, const GitHubDeploymentSettings& settings)
{
    const QString written = text(value);
    const QString path = QStringLiteral("/repos/") + connection.repository() + QStringLiteral("/actions/runs/") + QString::number(id);
    if (written.isEmpty() || !sameGitHubUri(written, settings.apiHost, path))
        refuse();
}

// Throws on a mismatch instead of reporting it, so a caller searching a list must filter first, as
// recover does by title. It does not know which run id was asked for; readRun compares that
// afterwards.
DeploymentRun run(const DeploymentIntent& intent, const Json& record, qint64 workflowId, Timestamp now,
                  const GitHubDeploymentSettings& settings)
{
    using namespace std::chrono_literals;
    const DeploymentConnection& connection = intent.connection();
    const qint64 id = positive(member(record, "id"));
    const Timestamp createdAt = date(member(record, "created_at"));
    if (positive(member(record, "workflow_id")) != workflowId)
        refuse();
    if (text(member(record, "display_title")) != intent.runTitle() || text(member(record, "event")) != u"workflow_dispatch")
        refuse();
    // Ties the run to the workflow commit the intent was made with, so a run started from a moved
    // branch does not pass.
    if (text(member(record, "head_sha")) != intent.workflowSha())
        refuse();
    const QString path = text(member(record, "path"));
    if (path.isEmpty() || path.section(u'@', 0, 0) != QStringLiteral(".github/workflows/") + connection.workflowFile())
        refuse();
    const QString repository = text(member(object(member(record, "repository")), "full_name"));
    if (repository.isEmpty() || repository.compare(connection.repository(), Qt::CaseInsensitive) != 0)
        refuse();
    // Leaves room for clocks that differ. For an intent of 12:00:00 read at 12:10:00, a run
    // created from 11:55:00 to 12:15:00 passes, both ends included. recover uses the same 300 s as
    // the lower bound of its search.
    if (createdAt < intent.createdAt() - 300s || createdAt > now + 300s)
        refuse();
    const qint64 attempt = positive(member(record, "run_attempt"));
    const QString state = status(member(record, "status"));
    const std::optional<QString> concluded = conclusion(member(record, "conclusion"));
    const QString actor = text(member(object(member(record, "actor")), "login"));
    if (actor.isEmpty())
        refuse();
    return DeploymentRun{
        .id = id,
        .runAttempt = attempt,
        .status = state,
        .conclusion = concluded,
        .actorLogin = actor,
        .createdAt = createdAt,
        .htmlUrl = runUrl(member(record, "html_url"), connection, id, settings),
    };
}

} // namespace varnel::projects_app::github_records
