// The stand-in's feedback board: issues with votes and comments, shared by every account. As the
// service does, it sends flags as the text "true" and lists and issues as JSON text inside the reply.

#include "base/iso_time.h"
#include "fake_service/fake_customer_service.h"
#include "fake_service/fake_fields.h"

#include <algorithm>

namespace varnel::fake_service {

namespace {

// Page length shared by the issue list and an issue's comments. With 65 entries, offset 30 gives
// entries 30 to 59 and more to come (60 < 65); offset 60 gives the last five and nothing after (90
// is not below 65).
constexpr qsizetype fakeFeedbackPage = 30;

// Accepts a member only when it is present, an integer and not negative, so 1.5, "3" and -1 all
// fail. The result is used as a list index afterwards, which is why callers must check it before
// reading the offset.
bool fakeFeedbackCount(const Json& body, const char* key)
{
    const auto found = body.find(key);
    return found != body.end() && found->is_number_integer() && found->get<qint64>() >= 0;
}

const char* fakeFeedbackFlag(bool value) { return value ? "true" : "false"; }

// Adds the votes seeded as a bare number to the accounts that voted here: 12 outside votes and two
// voters make 14. Each stored issue needs its "voters" array, even when empty, because it is read
// without a check.
qint64 fakeFeedbackVotes(const Json& issue) { return issue.value("outsideVotes", qint64(0)) + qint64(issue["voters"].size()); }

} // namespace

// Appends to the board instead of replacing it, so seeding the same issues twice stores them twice
// under new ids. An empty array merely creates the board, which is how feedbackCall uses it.
void FakeCustomerService::seedFeedback(const Json& issues)
{
    Json& board = state_["feedback"];
    if (!board.is_object())
        board = Json{{"nextId", 1}, {"issues", Json::array()}};
    for (const Json& seeded : issues) {
        // The counter is kept in the board itself, next to the issues, so numbering carries on
        // with the saved state and an id is not handed out twice.
        const qint64 id = board["nextId"].get<qint64>();
        board["nextId"] = id + 1;
        const QString author = fakeFieldText(seeded, "authorEmail");
        // The author is resolved once, at seeding: the user id and display name are copied into
        // the issue, so accounts have to exist before the issues that name them. The qualified
        // call is needed because the new local hides the member function of the same name.
        const std::optional<Json> account = this->account(author);
        Json comments = Json::array();
        for (const Json& comment : seeded.value("comments", Json::array())) {
            const std::optional<Json> commenter = this->account(fakeFieldText(comment, "authorEmail"));
            comments.push_back(Json{{"authorUserId", commenter ? (*commenter)["userId"] : Json("")},
                                    {"author", commenter ? (*commenter)["displayName"] : Json("익명")},
                                    {"createdAt", comment.value("createdAt", "")},
                                    {"body", comment.value("body", "")}});
        }
        board["issues"].push_back(Json{{"id", id},
                                       {"title", seeded.value("title", "")},
                                       {"kind", seeded.value("kind", "improvement")},
                                       {"status", seeded.value("status", "open")},
                                       {"authorUserId", account ? (*account)["userId"] : Json("")},
                                       {"author", account ? (*account)["displayName"] : Json("익명")},
                                       {"createdAt", seeded.value("createdAt", "")},
                                       {"description", seeded.value("description", "")},
                                       {"reason", seeded.value("reason", "")},
                                       {"steps", seeded.value("steps", "")},
                                       {"screenshot", seeded.value("screenshot", Json(nullptr))},
                                       {"outsideVotes", seeded.value("votes", 0)},
                                       {"voters", Json::array()},
                                       {"comments", comments}});
    }
    changed();
}

// Hands out a copy, so a caller can't change the board through it. A board not created yet reads
// as an empty one and gives nullopt.
std::optional<Json> FakeCustomerService::feedbackIssue(qint64 id) const
{
    for (const Json& issue : state_.value("feedback", Json::object()).value("issues", Json::array())) {
        if (issue["id"] == id)
            return issue;
    }
    return std::nullopt;
}

// Builds the view one person gets. The voter list, author's user id and comments stay behind; from
// the voters come only the total and whether this viewer is among them.
Json FakeCustomerService::feedbackIssueReply(const Json& issue, const QString& viewer) const
{
    const Json& voters = issue["voters"];
    return Json{{"id", issue["id"]},
                {"title", issue["title"]},
                {"kind", issue["kind"]},
                {"status", issue["status"]},
                {"author", issue["author"]},
                {"createdAt", issue["createdAt"]},
                {"votes", fakeFeedbackVotes(issue)},
                {"voted", std::find(voters.begin(), voters.end(), Json(toStd(viewer))) != voters.end()},
                {"description", issue["description"]},
                {"reason", issue["reason"]},
                {"steps", issue["steps"]},
                {"screenshot", issue["screenshot"]}};
}

// The caller must already carry a user id, since it is dereferenced unchecked. Refusals return
// early, before anything on the board has been altered by the request.
FakeCustomerService::Reply FakeCustomerService::feedbackCall(const QString& method, const Json& body, const Caller& caller)
{
    const Json* account = accountById(*caller.userId);
    if (!account)
        return workspaceError(404, "account_not_found");
    const bool admin = fakeFieldText(*account, "plan") == u"admin";
    // The board must exist before the reference below is taken: indexing a null value would create
    // a board without "nextId", and the next create would fail reading it.
    if (!state_["feedback"].is_object())
        seedFeedback(Json::array());
    Json& issues = state_["feedback"]["issues"];

    if (method == u"list") {
        if (!fakeFieldIs(body, "kind", Json::value_t::string) || !fakeFieldIs(body, "status", Json::value_t::string)
            || !fakeFieldIs(body, "search", Json::value_t::string) || !fakeFieldIs(body, "mine", Json::value_t::boolean)
            || !fakeFieldIs(body, "newest", Json::value_t::boolean) || !fakeFeedbackCount(body, "offset"))
            return workspaceError(400, "invalid_request");
        const QString kind = fakeFieldText(body, "kind");
        const QString status = fakeFieldText(body, "status");
        const QString search = fakeFieldText(body, "search").trimmed();
        QList<Json> shown;
        // The filters combine, and an empty kind, status or search lets everything through. The
        // search looks at titles only, ignoring case.
        for (const Json& issue : issues) {
            if ((!kind.isEmpty() && fakeFieldText(issue, "kind") != kind) || (!status.isEmpty() && fakeFieldText(issue, "status") != status)
                || (body["mine"].get<bool>() && fakeFieldText(issue, "authorUserId") != *caller.userId)
                || !fakeFieldText(issue, "title").contains(search, Qt::CaseInsensitive))
                continue;
            shown.append(issue);
        }
        const bool newest = body["newest"].get<bool>();
        // Ties on votes fall back to the higher id, so the order is fully determined. Issues 1, 2
        // and 3 with 5, 5 and 2 votes come as 2, 1, 3 by votes and as 3, 2, 1 by newest.
        std::stable_sort(shown.begin(), shown.end(), [newest](const Json& a, const Json& b) {
            if (!newest && fakeFeedbackVotes(a) != fakeFeedbackVotes(b))
                return fakeFeedbackVotes(a) > fakeFeedbackVotes(b);
            return a["id"].get<qint64>() > b["id"].get<qint64>();
        });
        const qsizetype offset = qsizetype(body["offset"].get<qint64>());
        Json items = Json::array();
        // An offset past the end gives an empty page, not an error. Each call filters and sorts
        // afresh, so a vote cast between two calls can move an issue across a page boundary.
        for (qsizetype i = offset; i < shown.size() && i < offset + fakeFeedbackPage; ++i)
            items.push_back(feedbackIssueReply(shown[i], *caller.userId));
        return {200, Json{{"isAdmin", fakeFeedbackFlag(admin)},
                          {"hasMore", fakeFeedbackFlag(offset + fakeFeedbackPage < shown.size())},
                          {"items", dumpJson(items).toStdString()}}};
    }

    if (method == u"create") {
        const QString kind = fakeFieldText(body, "kind");
        // The member has to be present, though it may be null for no picture. The test against the
        // end comes before the iterator is dereferenced below.
        const auto screenshot = body.find("screenshot");
        if ((kind != u"bug" && kind != u"improvement") || fakeFieldText(body, "title").trimmed().isEmpty()
            || !fakeFieldIs(body, "description", Json::value_t::string) || !fakeFieldIs(body, "reason", Json::value_t::string)
            || !fakeFieldIs(body, "steps", Json::value_t::string) || screenshot == body.end()
            || !(screenshot->is_null() || screenshot->is_string()))
            return workspaceError(400, "invalid_request");
        Json& board = state_["feedback"];
        const qint64 id = board["nextId"].get<qint64>();
        board["nextId"] = id + 1;
        issues.push_back(Json{{"id", id},
                              {"title", body["title"]},
                              {"kind", body["kind"]},
                              {"status", "open"},
                              {"authorUserId", toStd(*caller.userId)},
                              {"author", (*account)["displayName"]},
                              {"createdAt", toStd(formatIsoUtc(clock_->now()))},
                              {"description", body["description"]},
                              {"reason", body["reason"]},
                              {"steps", body["steps"]},
                              {"screenshot", *screenshot},
                              {"outsideVotes", 0},
                              {"voters", Json::array()},
                              {"comments", Json::array()}});
        changed();
        // The id goes out as text, "7", while later calls must send issueId as the integer 7 to
        // find the issue.
        return {200, Json{{"id", std::to_string(id)}}};
    }

    // The rest are about one issue.
    const auto issueId = body.find("issueId");
    Json* issue = nullptr;
    // A missing or non-integer issueId leaves the pointer null and ends in the same 404 as an
    // unknown id. The pointer stays usable below because no later branch adds or removes issues.
    for (Json& entry : issues) {
        if (issueId != body.end() && issueId->is_number_integer() && entry["id"] == *issueId)
            issue = &entry;
    }
    if (!issue)
        return workspaceError(404, "issue_not_found");
    if (method == u"detail") {
        if (!fakeFeedbackCount(body, "commentOffset"))
            return workspaceError(400, "invalid_request");
        const qsizetype offset = qsizetype(body["commentOffset"].get<qint64>());
        const Json& all = (*issue)["comments"];
        Json comments = Json::array();
        // Comments come in the order they were stored, without their authors' user ids. This
        // branch returns by itself, so reading doesn't reach the save at the end.
        for (qsizetype i = offset; i < qsizetype(all.size()) && i < offset + fakeFeedbackPage; ++i)
            comments.push_back(Json{{"author", all[i]["author"]}, {"createdAt", all[i]["createdAt"]}, {"body", all[i]["body"]}});
        return {200, Json{{"isAdmin", fakeFeedbackFlag(admin)},
                          {"hasMore", fakeFeedbackFlag(offset + fakeFeedbackPage < qsizetype(all.size()))},
                          {"issue", dumpJson(feedbackIssueReply(*issue, *caller.userId)).toStdString()},
                          {"comments", dumpJson(comments).toStdString()}}};
    }
    if (method == u"comment") {
        if (fakeFieldText(body, "body").trimmed().isEmpty())
            return workspaceError(400, "invalid_request");
        (*issue)["comments"].push_back(Json{{"authorUserId", toStd(*caller.userId)},
                                            {"author", (*account)["displayName"]},
                                            {"createdAt", toStd(formatIsoUtc(clock_->now()))},
                                            {"body", body["body"]}});
    } else if (method == u"setStatus") {
        static const QStringList statuses = {QStringLiteral("open"), QStringLiteral("planned"), QStringLiteral("inProgress"),
                                             QStringLiteral("done")};
        // Rights are checked before the value, so someone who isn't an admin gets 403 even for an
        // unknown status.
        if (!admin)
            return workspaceError(403, "admin_required");
        if (!statuses.contains(fakeFieldText(body, "status")))
            return workspaceError(400, "invalid_request");
        (*issue)["status"] = body["status"];
    } else {
        if (!fakeFieldIs(body, "enabled", Json::value_t::boolean))
            return workspaceError(400, "invalid_request");
        Json& voters = (*issue)["voters"];
        // Rebuilds the list without the caller, then adds them back if the vote is on, so
        // repeating a request never counts twice. For voters a and b with a calling, on gives b, a
        // and off gives b.
        Json kept = Json::array();
        for (const Json& voter : voters) {
            if (voter != Json(toStd(*caller.userId)))
                kept.push_back(voter);
        }
        if (body["enabled"].get<bool>())
            kept.push_back(toStd(*caller.userId));
        voters = kept;
    }
    // Reached only after a comment, status or vote was stored; the refusals above have returned
    // already.
    changed();
    return {200, Json::object()};
}

} // namespace varnel::fake_service
