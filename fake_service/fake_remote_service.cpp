// The stand-in's remote apps: per account the apps, their work sessions, the chat turns with their
// numbered events, the apps' conversations and the daily allowance. Nothing moves with the clock:
// each poll of an active turn or a starting session moves it one step, so tests decide when work
// ends. Each app has a small preview page on the fake's own port that shows what it last answered.

#include "base/iso_time.h"
#include "customer_app/data/customer_random_key.h"
#include "fake_service/fake_customer_service.h"
#include "fake_service/fake_fields.h"

#include <QCryptographicHash>
#include <QUuid>

namespace varnel::fake_service {

namespace {

// Payloads of the "status" events: this one goes out on a turn's first step, the next one on the
// steps between the first and the last.
const QString remoteReadingStatus = QStringLiteral("요청을 읽고 있어요");
const QString remoteEditingStatus = QStringLiteral("화면을 고치고 있어요");

QString remoteNewId(const char* prefix)
{
    return QString::fromLatin1(prefix) + u'-' + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// A commit name that stays the same for a turn: what a repository would answer for its change.
QString remoteCommitOf(const QString& turnId)
{
    // Derived from the id alone, so a test that seeds a turn with a known id can work out its
    // commit: the 40 hex digits of the id's SHA-1.
    return QString::fromLatin1(QCryptographicHash::hash(turnId.toUtf8(), QCryptographicHash::Sha1).toHex());
}

// A turn asked to cancel still counts as active until the next poll turns it to "cancelled", so
// until then it also blocks new turns.
bool remoteTurnActive(const Json& turn)
{
    const QString state = fakeFieldText(turn, "state");
    return state == u"queued" || state == u"running";
}

// A session still on its way up holds the host just as a ready one does; suspended, stopped and
// failed ones leave it free for another app.
bool remoteSessionHoldsHost(const Json& session)
{
    const QString state = fakeFieldText(session, "state");
    return state == u"requested" || state == u"provisioning" || state == u"ready";
}

// The pointer is into the array, so adding an entry to that same list may leave it dangling; look
// the entry up again, or take back(), after a push_back.
Json* remoteFind(Json& list, const QString& id)
{
    for (Json& entry : list) {
        if (fakeFieldText(entry, "id") == id)
            return &entry;
    }
    return nullptr;
}

const Json* remoteFind(const Json& list, const QString& id)
{
    for (const Json& entry : list) {
        if (fakeFieldText(entry, "id") == id)
            return &entry;
    }
    return nullptr;
}

// Numbers run from 1 within a turn, and lastSeq holds the latest: a new turn has lastSeq 0, so its
// first event gets 1. Events must be added through here, or the numbers and lastSeq drift apart.
void remoteAddEvent(Json& turn, const char* kind, const QString& payload)
{
    const qint64 seq = turn.value("lastSeq", qint64(0)) + 1;
    turn["events"].push_back(Json{{"seq", seq}, {"kind", kind}, {"payload", toStd(payload)}});
    turn["lastSeq"] = seq;
}

// What the instruction holds depends on the kind: the app's name for a create, a commit for a
// revert, the user's words otherwise. That is why the revert answer leaves it out.
QString remoteAnswerOf(const Json& turn)
{
    const QString kind = fakeFieldText(turn, "kind");
    if (kind == u"create")
        return QStringLiteral("「%1」 앱을 만들었어요.").arg(fakeFieldText(turn, "instruction"));
    if (kind == u"revert")
        return QStringLiteral("이전 상태로 되돌렸어요.");
    return QStringLiteral("요청하신 내용을 반영했어요: %1").arg(fakeFieldText(turn, "instruction"));
}

// The conversation is passed as Json so that creates and reverts, which belong to none, can pass
// null. The "step" member counts polls for advanceRemoteTurn and is taken out again by
// remoteTurnReply.
Json remoteNewTurn(const QString& projectId, const char* kind, const QString& instruction, const Json& conversationId, Timestamp now)
{
    return Json{{"id", toStd(remoteNewId("turn"))},
                {"projectId", toStd(projectId)},
                {"conversationId", conversationId},
                {"kind", kind},
                {"state", "queued"},
                {"instruction", toStd(instruction)},
                {"cancelRequested", false},
                {"errorCode", nullptr},
                {"resultCommit", nullptr},
                {"resultText", nullptr},
                {"lastSeq", 0},
                {"events", Json::array()},
                {"createdAt", toStd(formatIsoUtc(now))},
                {"step", 0}};
}

// What the service sends of a turn: its events after `afterSeq`, none of the fake's own marks.
Json remoteTurnReply(const Json& turn, qint64 afterSeq = -1)
{
    // Works on a copy, so the marks stay on the stored turn, where later polls need them. Erasing
    // "failWith" does nothing on a turn without it.
    Json reply = turn;
    reply.erase("step");
    reply.erase("failWith");
    Json events = Json::array();
    for (const Json& event : turn["events"]) {
        // The bound is exclusive: with events 1 to 3, an afterSeq of 2 sends just event 3. The
        // default of -1 lies below the first number, so it sends them all.
        if (event["seq"].get<qint64>() > afterSeq)
            events.push_back(event);
    }
    reply["events"] = events;
    return reply;
}

} // namespace

// Gives the account's stored state, made with default limits on first use, so callers needn't
// check whether the account is known. The reference is into state_, and writing through it changes
// what later calls see.
Json& FakeCustomerService::remoteWorldOf(const QString& userId)
{
    Json& world = state_["remote"][toStd(userId)];
    if (!world.is_object()) {
        // The last three members are maps: requestKeys leads from a request key to the turn or
        // session it started, failNext from a project to the error its next turn ends with, and
        // holds from a project to its wait code and queue position.
        world = Json{{"dailyTurnLimit", 20},          {"dailyTurnsUsed", 0},         {"projectLimit", 3},
                     {"hostAvailable", true},         {"unavailableCode", nullptr},  {"projects", Json::array()},
                     {"sessions", Json::array()},     {"turns", Json::array()},      {"conversations", Json::array()},
                     {"requestKeys", Json::object()}, {"failNext", Json::object()},  {"holds", Json::object()}};
    }
    return world;
}

// Hands out a copy, so a test can look at the state but not change it. Asking for an unknown
// account creates its default world.
Json FakeCustomerService::remoteWorld(const QString& userId) { return remoteWorldOf(userId); }

// Adds to what the account has: scalar settings are overwritten if given, while projects,
// sessions, conversations and turns are appended with no check for an id already present.
// putRemoteProject removes the old entry first for that reason.
void FakeCustomerService::seedRemote(const QString& userId, const Json& remote)
{
    Json& world = remoteWorldOf(userId);
    for (const char* key : {"dailyTurnLimit", "dailyTurnsUsed", "projectLimit", "hostAvailable", "unavailableCode"}) {
        if (remote.contains(key))
            world[key] = remote[key];
    }
    for (const Json& seeded : remote.value("projects", Json::array())) {
        const QString projectId = fakeFieldText(seeded, "id");
        Json project{{"id", toStd(projectId)},
                     {"name", seeded.value("name", "")},
                     {"state", seeded.value("state", "ready")},
                     {"headCommit", nullptr},
                     {"createdAt", seeded.value("createdAt", toStd(formatIsoUtc(clock_->now())))},
                     {"sessionId", nullptr}};
        const Json session = seeded.value("session", Json(nullptr));
        if (session.is_object()) {
            const QString sessionId = fakeFieldText(session, "id");
            const QString state = fakeFieldText(session, "state");
            // A preview address goes with the "ready" state alone; a session seeded in another
            // state gets null, and one still waiting gains its address when polling makes it
            // ready.
            world["sessions"].push_back(Json{{"id", toStd(sessionId)},
                                             {"projectId", toStd(projectId)},
                                             {"state", toStd(state)},
                                             {"waitCode", nullptr},
                                             {"queuePosition", nullptr},
                                             {"previewUrl", state == u"ready" ? Json(toStd(remotePreviewUrl(projectId).toString())) : Json()},
                                             {"errorCode", nullptr}});
            project["sessionId"] = toStd(sessionId);
        }
        for (const Json& conversation : seeded.value("conversations", Json::array()))
            world["conversations"].push_back(Json{{"id", conversation.value("id", "")},
                                                  {"projectId", toStd(projectId)},
                                                  {"title", conversation.value("title", "")},
                                                  {"updatedAt", conversation.value("updatedAt", "")}});
        for (const Json& entry : seeded.value("turns", Json::array())) {
            // A missing or unreadable time falls back to the fake's clock.
            const Timestamp createdAt = parseIso(fakeFieldText(entry, "createdAt")).value_or(clock_->now());
            Json turn = remoteNewTurn(projectId, "chat", fakeFieldText(entry, "instruction"), entry.value("conversationId", Json()), createdAt);
            // The seeded id and kind must replace the generated ones before the lines below, since
            // the answer text depends on the kind and the commit on the id.
            turn["id"] = entry.value("id", turn["id"]);
            turn["kind"] = entry.value("kind", "chat");
            remoteAddEvent(turn, "status", remoteReadingStatus);
            remoteAddEvent(turn, "text", remoteAnswerOf(turn));
            // Seeded turns are history: they start out finished, with two events and a commit,
            // need no polling and don't count against the daily allowance.
            turn["state"] = "succeeded";
            turn["resultCommit"] = toStd(remoteCommitOf(fakeFieldText(turn, "id")));
            // Overwritten by each seeded turn, so the head ends up at the last one; list the turns
            // oldest first.
            project["headCommit"] = turn["resultCommit"];
            world["turns"].push_back(turn);
        }
        world["projects"].push_back(project);
    }
    changed();
}

// Replaces an app under the same id: its project and session entries are dropped and seeded anew,
// which moves the project to the end of the list and sets its head commit back to null. Its turns
// and conversations stay.
void FakeCustomerService::putRemoteProject(const QString& userId, const QString& projectId, const QString& name, const QString& state,
                                           const QString& sessionState)
{
    Json& world = remoteWorldOf(userId);
    Json sessions = Json::array();
    for (const Json& session : world["sessions"]) {
        if (fakeFieldText(session, "projectId") != projectId)
            sessions.push_back(session);
    }
    world["sessions"] = sessions;
    Json projects = Json::array();
    for (const Json& project : world["projects"]) {
        if (fakeFieldText(project, "id") != projectId)
            projects.push_back(project);
    }
    world["projects"] = projects;
    Json seeded{{"id", toStd(projectId)}, {"name", toStd(name)}, {"state", toStd(state)}};
    // An empty sessionState means no session. Otherwise the id follows from the project's: "p1"
    // gets "session-p1", so a test can name it without looking it up.
    if (!sessionState.isEmpty())
        seeded["session"] = Json{{"id", toStd(QStringLiteral("session-") + projectId)}, {"state", toStd(sessionState)}};
    seedRemote(userId, Json{{"projects", Json::array({seeded})}});
}

// Marks the project in whichever account holds it; an unknown project changes nothing. The mark is
// used up by the next chat or revert turn started there, and a second call before that replaces
// the code.
void FakeCustomerService::failNextRemoteTurn(const QString& projectId, const QString& errorCode)
{
    for (auto& [user, world] : state_["remote"].items())
        if (remoteFind(world["projects"], projectId))
            world["failNext"][toStd(projectId)] = toStd(errorCode);
    changed();
}

// Holds an app's sessions in their waiting state, or lets them go when waitCode is empty. The
// entry in "holds" covers sessions requested later, and the loop below covers those already
// waiting; ready sessions are left alone.
void FakeCustomerService::holdRemoteSessions(const QString& projectId, const QString& waitCode, qint64 queuePosition)
{
    for (auto& [user, world] : state_["remote"].items()) {
        if (!remoteFind(world["projects"], projectId))
            continue;
        if (waitCode.isEmpty())
            world["holds"].erase(toStd(projectId));
        else
            world["holds"][toStd(projectId)] = Json{{"waitCode", toStd(waitCode)}, {"queuePosition", queuePosition}};
        for (Json& session : world["sessions"]) {
            const QString state = fakeFieldText(session, "state");
            if (fakeFieldText(session, "projectId") != projectId || (state != u"requested" && state != u"provisioning"))
                continue;
            // A string here is what stops remoteSessionCall from moving the session on. Letting go
            // clears it but leaves the state, so the next status poll takes the following step.
            session["waitCode"] = waitCode.isEmpty() ? Json() : Json(toStd(waitCode));
            session["queuePosition"] = waitCode.isEmpty() ? Json() : Json(queuePosition);
        }
    }
    changed();
}

// Passing no code clears it. The snapshot reports the value; the call handlers below don't test
// it.
void FakeCustomerService::setRemoteUnavailable(const QString& userId, std::optional<QString> code)
{
    remoteWorldOf(userId)["unavailableCode"] = code ? Json(toStd(*code)) : Json();
    changed();
}

QUrl FakeCustomerService::remotePreviewUrl(const QString& projectId) const
{
    // The id is percent-encoded so that one with a slash or question mark stays a single path
    // segment.
    return baseUrl().resolved(QUrl(QStringLiteral("remote/%1/index.html").arg(QString::fromLatin1(QUrl::toPercentEncoding(projectId)))));
}

std::optional<QByteArray> FakeCustomerService::remotePreviewPage(const QString& projectId) const
{
    const auto worlds = state_.find("remote");
    if (worlds == state_.end())
        return std::nullopt;
    // The address carries no account, so every account's world is searched and the first that has
    // the project supplies the page.
    for (const auto& [user, world] : worlds->items()) {
        const Json* project = remoteFind(world["projects"], projectId);
        if (!project)
            continue;
        QString latest = QStringLiteral("아직 받은 요청이 없어요.");
        // Turns are stored in the order they were started, so the last match is the newest.
        // Creates are left out because their instruction is just the app's name.
        for (const Json& turn : world["turns"]) {
            if (fakeFieldText(turn, "projectId") == projectId && fakeFieldText(turn, "state") == u"succeeded"
                && fakeFieldText(turn, "kind") != u"create")
                latest = fakeFieldText(turn, "instruction");
        }
        const QString name = fakeFieldText(*project, "name").toHtmlEscaped();
        // Both texts are HTML-escaped, so a name with "<" shows as typed. Filling both places in
        // one arg call keeps a "%2" in the name from being replaced.
        return QStringLiteral("<!doctype html>\n<html lang=\"ko\"><head><meta charset=\"utf-8\"><title>%1</title></head>\n"
                              "<body><h1>%1</h1><p>마지막 요청: %2</p></body></html>\n")
            .arg(name, latest.toHtmlEscaped())
            .toUtf8();
    }
    return std::nullopt;
}

// Swaps the stored session id for the session itself, so clients get both in one reply. An app
// without a session, or whose session entry is gone, gets null.
Json FakeCustomerService::remoteProjectReply(const Json& project, const Json& world) const
{
    Json reply = project;
    reply.erase("sessionId");
    const Json* session = project["sessionId"].is_string() ? remoteFind(world["sessions"], fakeFieldText(project, "sessionId")) : nullptr;
    reply["session"] = session ? *session : Json();
    return reply;
}

// Reads without moving anything on: polling the snapshot never brings a turn or session nearer its
// end, which takes turnStatus or sessionStatus.
FakeCustomerService::Reply FakeCustomerService::remoteSnapshot(const QString& userId)
{
    const Json& world = remoteWorldOf(userId);
    Json projects = Json::array();
    for (const Json& project : world["projects"])
        projects.push_back(remoteProjectReply(project, world));
    // Stays null when nothing is running. At most one turn can match, since remoteProjectCall
    // refuses a new one while another is active.
    Json active;
    for (const Json& turn : world["turns"]) {
        if (remoteTurnActive(turn))
            active = remoteTurnReply(turn);
    }
    return {200, Json{{"projects", projects},
                      {"activeTurn", active},
                      {"dailyTurnLimit", world["dailyTurnLimit"]},
                      {"dailyTurnsUsed", world["dailyTurnsUsed"]},
                      {"projectLimit", world["projectLimit"]},
                      {"hostAvailable", world["hostAvailable"]},
                      {"unavailableCode", world["unavailableCode"]}}};
}

// Moves an active turn on by one poll. With three steps, the first poll adds the reading status,
// the second the editing status, and the third the answer text and the result. With one step, the
// single poll adds the reading status and the answer together.
void FakeCustomerService::advanceRemoteTurn(Json& turn, Json& world)
{
    // Looked at before the step is counted, so a cancelled turn gets no further event, answer or
    // commit, even if this poll would have finished it.
    if (turn.value("cancelRequested", false)) {
        turn["state"] = "cancelled";
        return;
    }
    // A setting of zero or less counts as one, so a turn ends on its first poll at the earliest.
    const int steps = std::max(1, options_.remoteTurnSteps);
    const int step = turn.value("step", 0) + 1;
    turn["step"] = step;
    turn["state"] = "running";
    if (step == 1)
        remoteAddEvent(turn, "status", remoteReadingStatus);
    else if (step < steps)
        remoteAddEvent(turn, "status", remoteEditingStatus);
    if (step < steps)
        return;
    Json* project = remoteFind(world["projects"], fakeFieldText(turn, "projectId"));
    // A turn marked to fail runs through its status events like any other and fails on its last
    // step, with an error code but no answer text or commit.
    if (turn.contains("failWith")) {
        turn["state"] = "failed";
        turn["errorCode"] = turn["failWith"];
        if (project && fakeFieldText(*project, "state") == u"creating")
            (*project)["state"] = "failed";
        return;
    }
    remoteAddEvent(turn, "text", remoteAnswerOf(turn));
    turn["state"] = "succeeded";
    turn["resultCommit"] = toStd(remoteCommitOf(fakeFieldText(turn, "id")));
    if (!project)
        return;
    (*project)["headCommit"] = turn["resultCommit"];
    // An app leaves "creating" here and gets its first session at the same moment, so a client
    // that sees the turn succeed can use the app at once.
    if (fakeFieldText(turn, "kind") == u"create") {
        const QString projectId = fakeFieldText(*project, "id");
        const QString sessionId = remoteNewId("session");
        (*project)["state"] = "ready";
        (*project)["sessionId"] = toStd(sessionId);
        // A held app's first session waits like any other, and starts when polled once let go.
        const Json hold = world["holds"].value(toStd(projectId), Json());
        // Unless held, this first session skips the requested and provisioning steps and is ready
        // right away, with its preview address.
        const bool held = hold.is_object();
        world["sessions"].push_back(Json{{"id", toStd(sessionId)},
                                         {"projectId", toStd(projectId)},
                                         {"state", held ? "requested" : "ready"},
                                         {"waitCode", held ? hold["waitCode"] : Json()},
                                         {"queuePosition", held ? hold["queuePosition"] : Json()},
                                         {"previewUrl", held ? Json() : Json(toStd(remotePreviewUrl(projectId).toString()))},
                                         {"errorCode", nullptr}});
    }
}

// Sorts calls by what their body names: a turn id, a session id or project, or else a project. The
// caller must carry a user id, as it is dereferenced unchecked.
FakeCustomerService::Reply FakeCustomerService::remoteCall(const QString& method, const Json& body, const Caller& caller)
{
    Json& world = remoteWorldOf(*caller.userId);
    if (method == u"snapshot")
        return remoteSnapshot(*caller.userId);
    if (method == u"turnStatus" || method == u"cancelTurn")
        return remoteTurnCall(method, body, world);
    if (method == u"openSession" || method == u"sessionStatus" || method == u"closeSession")
        return remoteSessionCall(method, body, world);
    return remoteProjectCall(method, body, world, *caller.userId);
}

FakeCustomerService::Reply FakeCustomerService::remoteTurnCall(const QString& method, const Json& body, Json& world)
{
    Json* turn = remoteFind(world["turns"], fakeFieldText(body, "turnId"));
    if (!turn)
        return workspaceError(404, "REMOTE_TURN_NOT_FOUND");
    // Cancelling just sets a mark; the next turnStatus poll ends the turn. On a finished turn it
    // changes nothing, and the reply shows the turn as it stands.
    if (method == u"cancelTurn") {
        if (remoteTurnActive(*turn))
            (*turn)["cancelRequested"] = true;
        changed();
        return {200, remoteTurnReply(*turn)};
    }
    // Checked before the turn is moved on, so a malformed poll doesn't use up a step.
    const auto afterSeq = body.find("afterSeq");
    if (afterSeq == body.end() || !afterSeq->is_number_integer())
        return workspaceError(400, "invalid_request");
    if (remoteTurnActive(*turn)) {
        advanceRemoteTurn(*turn, world);
        changed();
    }
    // Built after the step, so the events this poll added are included. A client passes the last
    // number it saw: with afterSeq 1, a poll that adds event 2 returns just that one.
    return {200, remoteTurnReply(*turn, afterSeq->get<qint64>())};
}

FakeCustomerService::Reply FakeCustomerService::remoteSessionCall(const QString& method, const Json& body, Json& world)
{
    // Status and close name a session by its id, and the rest of the method opens one for a
    // project.
    if (method != u"openSession") {
        Json* session = remoteFind(world["sessions"], fakeFieldText(body, "sessionId"));
        if (!session)
            return workspaceError(404, "REMOTE_SESSION_NOT_FOUND");
        // The state before this call, kept as a copy: the address below is set when it was
        // "provisioning", so on the step to "ready". A session opened as "requested" needs two
        // status polls to get there.
        const QString state = fakeFieldText(*session, "state");
        if (method == u"closeSession") {
            (*session)["state"] = "stopped";
            (*session)["previewUrl"] = nullptr;
        } else if ((state == u"requested" || state == u"provisioning") && !(*session)["waitCode"].is_string()) {
            (*session)["state"] = state == u"requested" ? "provisioning" : "ready";
            if (state == u"provisioning")
                (*session)["previewUrl"] = toStd(remotePreviewUrl(fakeFieldText(*session, "projectId")).toString());
        }
        changed();
        return {200, *session};
    }

    const QString requestKey = fakeFieldText(body, "requestKey");
    const QString projectId = fakeFieldText(body, "projectId");
    if (requestKey.isEmpty())
        return workspaceError(400, "invalid_request");
    // The same request again answers the session it opened.
    if (const Json* known = remoteFind(world["sessions"], fakeFieldText(world["requestKeys"], toStd(requestKey).c_str())))
        return {200, *known};
    // These refusals come before anything is stored, and the request key is stored last, so a
    // refused open can be tried again with the same key.
    Json* project = remoteFind(world["projects"], projectId);
    if (!project)
        return workspaceError(404, "REMOTE_PROJECT_NOT_FOUND");
    if (fakeFieldText(*project, "state") != u"ready")
        return workspaceError(409, "REMOTE_PROJECT_NOT_READY");
    // One host per account: another app's waiting or ready session blocks this one, while the
    // app's own session doesn't and is reused below.
    for (const Json& session : world["sessions"]) {
        if (fakeFieldText(session, "projectId") != projectId && remoteSessionHoldsHost(session))
            return workspaceError(409, "REMOTE_SESSION_LIMIT");
    }
    Json* current = (*project)["sessionId"].is_string() ? remoteFind(world["sessions"], fakeFieldText(*project, "sessionId")) : nullptr;
    // A stopped or failed session isn't revived: a new one takes its place on the project, and the
    // old entry stays, so a status call with its id still finds it. A suspended one keeps its id
    // and is requested again.
    if (!current || fakeFieldText(*current, "state") == u"stopped" || fakeFieldText(*current, "state") == u"failed") {
        world["sessions"].push_back(Json{{"id", toStd(remoteNewId("session"))},
                                         {"projectId", toStd(projectId)},
                                         {"state", "requested"},
                                         {"waitCode", nullptr},
                                         {"queuePosition", nullptr},
                                         {"previewUrl", nullptr},
                                         {"errorCode", nullptr}});
        // Taken from the list again, because push_back may have moved the entries.
        current = &world["sessions"].back();
        (*project)["sessionId"] = (*current)["id"];
    } else if (fakeFieldText(*current, "state") == u"suspended") {
        (*current)["state"] = "requested";
    }
    // Only a session still in "requested" takes on the hold; one that is already ready or
    // provisioning keeps its course.
    const Json hold = world["holds"].value(toStd(projectId), Json());
    if (hold.is_object() && fakeFieldText(*current, "state") == u"requested") {
        (*current)["waitCode"] = hold["waitCode"];
        (*current)["queuePosition"] = hold["queuePosition"];
    }
    world["requestKeys"][toStd(requestKey)] = (*current)["id"];
    changed();
    return {200, *current};
}

FakeCustomerService::Reply FakeCustomerService::remoteProjectCall(const QString& method, const Json& body, Json& world,
                                                                  const QString& userId)
{
    const QString requestKey = fakeFieldText(body, "requestKey");
    // These three need a request key and a free account; history and deleteProject pass by both
    // checks and work while a turn runs.
    const bool startsTurn = method == u"createProject" || method == u"sendTurn" || method == u"revert";
    if (startsTurn) {
        if (requestKey.isEmpty())
            return workspaceError(400, "invalid_request");
        // The same request again answers the turn it started.
        if (const Json* known = remoteFind(world["turns"], fakeFieldText(world["requestKeys"], toStd(requestKey).c_str())))
            return {200, remoteTurnReply(*known)};
        // Covers all the account's apps, not just the one named. It must come after the look-up of
        // the request key, or repeating the request for a turn still running would be refused
        // instead of answered.
        for (const Json& turn : world["turns"]) {
            if (remoteTurnActive(turn))
                return workspaceError(409, "TURN_IN_PROGRESS");
        }
    }
    if (method == u"createProject") {
        const QString name = fakeFieldText(body, "name").trimmed();
        if (name.isEmpty())
            return workspaceError(400, "invalid_request");
        // Counts the stored projects whatever their state, so one still being created or one that
        // failed takes up a place too.
        if (qint64(world["projects"].size()) >= world["projectLimit"].get<qint64>())
            return workspaceError(409, "REMOTE_PROJECT_LIMIT");
        const QString projectId = remoteNewId("remote");
        world["projects"].push_back(Json{{"id", toStd(projectId)},
                                         {"name", toStd(name)},
                                         {"state", "creating"},
                                         {"headCommit", nullptr},
                                         {"createdAt", toStd(formatIsoUtc(clock_->now()))},
                                         {"sessionId", nullptr}});
        // The project and its create turn go in together: the app stays in "creating" until
        // polling finishes the turn. The turn isn't counted against the daily allowance, which
        // chat turns alone use up.
        world["turns"].push_back(remoteNewTurn(projectId, "create", name, Json(), clock_->now()));
    } else {
        const QString projectId = fakeFieldText(body, "projectId");
        Json* project = remoteFind(world["projects"], projectId);
        if (!project)
            return workspaceError(404, "REMOTE_PROJECT_NOT_FOUND");
        // Comes before the readiness check below, as does deletion, so both also work on an app
        // that is still being created or has failed.
        if (method == u"history") {
            Json conversations = Json::array();
            for (const Json& conversation : world["conversations"]) {
                if (fakeFieldText(conversation, "projectId") == projectId)
                    conversations.push_back(Json{{"id", conversation["id"]}, {"title", conversation["title"]}, {"updatedAt", conversation["updatedAt"]}});
            }
            Json turns = Json::array();
            for (const Json& turn : world["turns"]) {
                if (fakeFieldText(turn, "projectId") == projectId)
                    turns.push_back(remoteTurnReply(turn));
            }
            return {200, Json{{"conversations", conversations}, {"turns", turns}}};
        }
        if (method == u"deleteProject") {
            // Surrounding white space aside, the name exactly: case and inner spaces count.
            if (fakeFieldText(body, "confirmationName").trimmed() != fakeFieldText(*project, "name"))
                return workspaceError(400, "PROJECT_NAME_MISMATCH");
            // The app's row is matched by its own id, rows of the other tables by their project
            // id. The `project` pointer is no longer valid once the first table has been replaced.
            for (const char* table : {"projects", "sessions", "turns", "conversations"}) {
                Json kept = Json::array();
                for (const Json& entry : world[table]) {
                    // Comparing through string_view compares the text; two plain char pointers
                    // would compare addresses.
                    if (fakeFieldText(entry, table == std::string_view("projects") ? "id" : "projectId") != projectId)
                        kept.push_back(entry);
                }
                world[table] = kept;
            }
            changed();
            return remoteSnapshot(userId);
        }
        if (fakeFieldText(*project, "state") != u"ready")
            return workspaceError(409, "REMOTE_PROJECT_NOT_READY");
        if (method == u"revert") {
            const QString commit = fakeFieldText(body, "commit");
            bool known = false;
            // The commit must be the result of a turn of this same app; earlier reverts count, as
            // they have commits of their own.
            for (const Json& turn : world["turns"])
                known = known || (fakeFieldText(turn, "projectId") == projectId && fakeFieldText(turn, "resultCommit") == commit);
            if (!known)
                return workspaceError(404, "REMOTE_COMMIT_NOT_FOUND");
            world["turns"].push_back(remoteNewTurn(projectId, "revert", commit, Json(), clock_->now()));
        } else {
            const QString instruction = fakeFieldText(body, "instruction").trimmed();
            if (instruction.isEmpty())
                return workspaceError(400, "invalid_request");
            // Checked before a conversation is made or touched, so a refused turn leaves no trace.
            // With a limit of 20, the twentieth chat turn of the account passes and the next is
            // refused.
            if (world["dailyTurnsUsed"].get<qint64>() >= world["dailyTurnLimit"].get<qint64>())
                return workspaceError(429, "REMOTE_DAILY_LIMIT");
            QString conversationId = fakeFieldText(body, "conversationId");
            // An empty id starts a conversation under a new id, while an unknown one starts it
            // under the id the client sent. A known conversation just gets a new time and keeps
            // its title.
            if (conversationId.isEmpty() || !remoteFind(world["conversations"], conversationId)) {
                if (conversationId.isEmpty())
                    conversationId = remoteNewId("conversation");
                world["conversations"].push_back(Json{{"id", toStd(conversationId)},
                                                      {"projectId", toStd(projectId)},
                                                      {"title", toStd(instruction.left(30))},
                                                      {"updatedAt", toStd(formatIsoUtc(clock_->now()))}});
            } else {
                (*remoteFind(world["conversations"], conversationId))["updatedAt"] = toStd(formatIsoUtc(clock_->now()));
            }
            world["dailyTurnsUsed"] = world["dailyTurnsUsed"].get<qint64>() + 1;
            world["turns"].push_back(remoteNewTurn(projectId, "chat", instruction, Json(toStd(conversationId)), clock_->now()));
        }
        Json& failNext = world["failNext"];
        // Moves the mark onto the turn just added, which back() names in both branches, and
        // removes it, so that one failure is asked for once.
        if (failNext.contains(toStd(projectId))) {
            world["turns"].back()["failWith"] = failNext[toStd(projectId)];
            failNext.erase(toStd(projectId));
        }
    }
    // The new turn in every case that gets here, since history and deleteProject have returned
    // already.
    Json& turn = world["turns"].back();
    // Stored last, so a refused request leaves its key free and can be sent again.
    world["requestKeys"][toStd(requestKey)] = turn["id"];
    changed();
    // The turn goes out still queued and without events; its first step waits for the first
    // turnStatus poll.
    return {200, remoteTurnReply(turn)};
}

} // namespace varnel::fake_service
