/*
 * Answers REST calls for one repository from lists and maps that tests fill in directly. The
 * constructor installs answer() as the world's route; it matches the decoded path segments and the
 * method, and reads the current members on each call, so a change made between two calls shows in
 * the next answer. A dispatch is the one call that alters state: it counts the request and may
 * append a run, which the run list and the single-run lookup then find.
 */
#include "projects_app/testing/hosted_git_repository.h"

#include <algorithm>

namespace varnel::projects_app::testing {
namespace {

// The items of `all` on the page the call asks for.
Json page(const QList<Json>& all, const HostedGitCall& call)
{
    // Defaults are 30 items and page 1, and pages count from 1. With per_page=2 and page=2 the
    // loop takes indexes 2 and 3; a page past the end is an empty array.
    const int size = call.queryValue(QStringLiteral("per_page")).value_or(QStringLiteral("30")).toInt();
    const int number = call.queryValue(QStringLiteral("page")).value_or(QStringLiteral("1")).toInt();
    Json items = Json::array();
    for (qsizetype at = qsizetype(number - 1) * size; at < all.size() && at < qsizetype(number) * size; ++at)
        items.push_back(all.at(at));
    return items;
}

QString textOf(const Json& object, const char* key)
{
    return object.is_object() && object.contains(key) && object.at(key).is_string() ? fromStd(object.at(key).get<std::string>()) : QString();
}

} // namespace

HostedGitRepository::HostedGitRepository(HostedGitWorld& world, QString name, const Clock& clock) : name(std::move(name)), clock_(clock)
{
    // The world holds a single route, so a second repository built on the same world replaces this
    // one. The route points at this object, which must therefore outlive the calls.
    world.route([this](const HostedGitCall& call) { return answer(call); });
}

Json HostedGitRepository::makeRun(qint64 id, const QString& requestId, const QString& workflowSha, Timestamp createdAt) const
{
    const std::string number = std::to_string(id);
    // A new run is queued, has no conclusion and is on attempt 1, so the jobs of run 9001 are
    // looked up under "9001/1".
    return Json{{"id", id},
                {"workflow_id", workflowId},
                {"display_title", toStd(QStringLiteral("varnel-deploy:") + requestId)},
                {"event", "workflow_dispatch"},
                {"head_sha", toStd(workflowSha)},
                {"path", toStd(QStringLiteral(".github/workflows/") + workflowFile + QStringLiteral("@refs/heads/main"))},
                {"repository", {{"full_name", toStd(name)}}},
                {"created_at", toStd(formatIsoUtc(createdAt))},
                {"run_attempt", 1},
                {"status", "queued"},
                {"conclusion", nullptr},
                {"actor", {{"login", "kim"}}},
                {"html_url", "https://github.com/" + toStd(name) + "/actions/runs/" + number}};
}

// Returns a pointer into `runs`, or null for an unknown id. Adding or removing runs can invalidate
// it, so do not keep it across a dispatch.
Json* HostedGitRepository::run(qint64 id)
{
    for (Json& candidate : runs) {
        if (candidate.at("id") == id)
            return &candidate;
    }
    return nullptr;
}

StandInAnswer HostedGitRepository::dispatch(const HostedGitCall& call)
{
    const Json body = parseJson(call.input);
    const QString requestId = textOf(body.at("inputs"), "request_id");
    // Counted before the refusal check, so refused dispatches are included.
    ++dispatches[requestId];
    if (dispatchAnswer == DispatchAnswer::refused)
        return StandInAnswer::httpError(422);
    std::optional<qint64> created;
    if (createRunOnDispatch) {
        created = nextRunId_++;
        runs.append(makeRun(*created, requestId, textOf(body.at("inputs"), "expected_workflow_sha"), clock_.now()));
    }
    // With `empty` the run may already exist, but the caller is not told its id and has to find it
    // in the run list. When no run was created the answer is the same empty object, even under
    // `complete`.
    if (dispatchAnswer == DispatchAnswer::empty || !created)
        return StandInAnswer::json(Json::object());
    const std::string number = std::to_string(*created);
    const std::string webHost = dispatchAnswer == DispatchAnswer::otherHost ? "github.example.test" : "github.com";
    return StandInAnswer::json({{"workflow_run_id", *created},
                                {"run_url", "https://api.github.com/repos/" + toStd(name) + "/actions/runs/" + number},
                                {"html_url", "https://" + webHost + "/" + toStd(name) + "/actions/runs/" + number}});
}

std::optional<StandInAnswer> HostedGitRepository::answer(const HostedGitCall& call)
{
    const QStringList& s = call.segments;
    // Owner and name match in any letter case. Returning none lets the world go on to its contents
    // route and then to 404.
    if (s.size() < 4 || s.at(0) != u"repos" || (s.at(1) + u'/' + s.at(2)).compare(name, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    const QStringList rest = s.mid(3);
    const bool get = call.method == u"GET";
    const bool workflowPath = rest.size() >= 3 && rest.at(0) == u"actions" && rest.at(1) == u"workflows" && rest.at(2) == workflowFile;
    if (get && workflowPath && rest.size() == 3) {
        return StandInAnswer::json({{"id", workflowId},
                                    {"name", "Deploy"},
                                    {"path", toStd(QStringLiteral(".github/workflows/") + workflowFile)},
                                    {"state", toStd(workflowState)}});
    }
    if (!get && workflowPath && rest.size() == 4 && rest.at(3) == u"dispatches")
        return dispatch(call);
    if (get && workflowPath && rest.size() == 4 && rest.at(3) == u"runs") {
        const QString created = call.queryValue(QStringLiteral("created")).value_or(QString());
        const std::optional<Timestamp> since = parseIso(QStringView(created).mid(2));
        QList<Json> matching;
        for (auto it = runs.crbegin(); it != runs.crend(); ++it) {
            // The call must ask for the dispatch event and give a readable ">=" time, or the list
            // stays empty. The bound is inclusive, and a run added by hand needs a created_at that
            // parses.
            if (call.queryValue(QStringLiteral("event")) == u"workflow_dispatch" && created.startsWith(u">=") && since &&
                *parseIso(textOf(*it, "created_at")) >= *since)
                matching.append(*it);
        }
        // The total counts every match, not the page: 45 matches give 45, with 30 runs on the
        // first page at the default size.
        return StandInAnswer::json({{"total_count", matching.size()}, {"workflow_runs", page(matching, call)}});
    }
    if (get && rest.size() == 2 && rest.at(0) == u"commits") {
        const auto found = commits.constFind(rest.at(1));
        return found == commits.cend() ? StandInAnswer::httpError(404) : StandInAnswer::json({{"sha", toStd(*found)}});
    }
    if (rest.size() >= 3 && rest.at(0) == u"actions" && rest.at(1) == u"runs") {
        // Looked up before the method and the rest of the path are checked, so cancelling an
        // unknown run or listing its jobs is a 404 too.
        Json* found = run(rest.at(2).toLongLong());
        if (!found)
            return StandInAnswer::httpError(404);
        if (get && rest.size() == 3)
            return StandInAnswer::json(*found);
        // Cancelling is accepted without touching the stored run; its status stays until a test
        // changes it.
        if (!get && rest.size() == 4 && rest.at(3) == u"cancel")
            return StandInAnswer::json(Json::object());
        if (get && rest.size() == 6 && rest.at(3) == u"attempts" && rest.at(5) == u"jobs") {
            const QList<Json> listed = jobs.value(rest.at(2) + u'/' + rest.at(4));
            return StandInAnswer::json({{"total_count", listed.size()}, {"jobs", page(listed, call)}});
        }
    }
    if (get && rest.size() == 1 && rest.at(0) == u"tags")
        return StandInAnswer::json(page(tags, call));
    if (get && rest.size() == 2 && rest.at(0) == u"compare") {
        const auto found = comparisons.constFind(rest.at(1));
        if (found == comparisons.cend())
            return StandInAnswer::httpError(404);
        Json files = Json::array();
        for (const Json& file : *found)
            files.push_back(file);
        return StandInAnswer::json({{"status", "ahead"}, {"files", files}});
    }
    // An unknown deployment id gives an empty list, not a 404.
    if (get && rest.size() == 3 && rest.at(0) == u"deployments" && rest.at(2) == u"statuses")
        return StandInAnswer::json(page(statuses.value(rest.at(1).toLongLong()), call));
    if (get && rest.size() == 1 && rest.at(0) == u"deployments") {
        QList<Json> matching;
        for (const Json& record : deployments) {
            // A filter the call leaves out accepts every record; one it gives must equal the
            // record's text exactly.
            const auto filter = [&](const char* key) {
                const std::optional<QString> wanted = call.queryValue(QString::fromLatin1(key));
                return !wanted || textOf(record, key) == *wanted;
            };
            if (filter("environment") && filter("sha") && filter("task"))
                matching.append(record);
        }
        return StandInAnswer::json(page(matching, call));
    }
    return std::nullopt;
}

} // namespace varnel::projects_app::testing
