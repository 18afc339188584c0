// The stand-in's app builds: jobs that move on only when their status is polled, what a finished job
// does to the app and to its editor conversation, the app calls that change an app at once, each
// revision's source files, and the pages a person looks at: the base app and every revision's preview.

#include "base/iso_time.h"
#include "customer_app/data/customer_random_key.h"
#include "fake_service/fake_customer_service.h"
#include "fake_service/fake_fields.h"

#include <QRegularExpression>
#include <QUuid>

namespace varnel::fake_service {

namespace {

// Label of the one revision that startFromBase gives a new app.
const QString baseLabel = QStringLiteral("기본 앱");
const QString baseShopName = QStringLiteral("단골 예약");
// Last fallback for a colour, used when neither the revision nor its app has an accent.
const QString baseAccent = QStringLiteral("#2F6FED");
// Each customisation takes the next colour that differs from the app's own.
const QStringList accentColours = {QStringLiteral("#E4572E"), QStringLiteral("#17B890"), QStringLiteral("#8E44AD"),
                                   QStringLiteral("#F2A541"), QStringLiteral("#2F6FED")};

// One line of the service list in shopPage(). The list is the same for all shops and is held as
// UTF-8 text.
struct SampleService {
    const char* name;
    const char* detail;
    const char* price;
};
const SampleService sampleServices[] = {{"프리미엄 이용", "60분 · 상담 포함", "40,000원"},
                                        {"기본 이용", "30분", "20,000원"},
                                        {"첫 방문 체험", "30분 · 첫 방문만", "10,000원"},
                                        {"가족 이용", "90분 · 2인", "55,000원"}};

// The prefix tells the kinds of id apart in the state file: "job-" is followed by a random
// 36-character UUID.
QString newId(const char* prefix) { return QLatin1String(prefix) + QUuid::createUuid().toString(QUuid::WithoutBraces); }

// Returns a pointer into the list, so it must not be used after the list grows or is reassigned. A
// value that is not an array gives null, which covers a member that operator[] has just created.
// With duplicate ids the first entry wins.
Json* findById(Json& list, const QString& id)
{
    if (!list.is_array())
        return nullptr;
    for (Json& entry : list)
        if (fakeFieldText(entry, "id") == id)
            return &entry;
    return nullptr;
}

// The cast is there to reuse the loop above; nothing is written, and the result is const again.
const Json* findById(const Json& list, const QString& id) { return findById(const_cast<Json&>(list), id); }

// The name a shop description gives after "이름은", up to the end of its sentence.
QString nameFromDescription(const QString& description)
{
    // For the text 이름은 "봄날 미용실". 예약을 받아요, the part after the marker is cut at the full stop and
    // then loses its quotes, leaving 봄날 미용실. Without the marker, or with nothing left after the
    // cuts, a standard name is used.
    const qsizetype at = description.indexOf(QStringLiteral("이름은"));
    if (at < 0)
        return QStringLiteral("내 가게 앱");
    // The marker is three UTF-16 units long, one for each syllable.
    QString name = description.mid(at + 3).trimmed();
    const qsizetype end = name.indexOf(QRegularExpression(QStringLiteral("[.,!?\\n]")));
    name = name.left(end < 0 ? name.size() : end).trimmed();
    // The patterns are anchored to both ends, so quotes inside the name stay.
    name.remove(QRegularExpression(QStringLiteral("^[\"'“‘]+|[\"'”’]+$")));
    return name.isEmpty() ? QStringLiteral("내 가게 앱") : name;
}

// Calls are nested to form a chain: the revision's colour, then the app's, then baseAccent.
QString accentOf(const Json& record, const QString& fallback)
{
    const QString accent = fakeFieldText(record, "accent");
    return accent.isEmpty() ? fallback : accent;
}

// One page of the shop app: the base app's, or an app's at one revision.
QByteArray shopPage(const QString& name, const QString& accent, const QString& label)
{
    QString services;
    for (const SampleService& service : sampleServices)
        services += QStringLiteral("<li><strong>%1</strong> <span>%2</span> <em>%3</em></li>\n")
                        .arg(QString::fromUtf8(service.name), QString::fromUtf8(service.detail), QString::fromUtf8(service.price));
    // The base app's page passes an empty label and so has no revision line at all.
    const QString revision = label.isEmpty() ? QString() : QStringLiteral("<p class=\"revision\">%1</p>\n").arg(label.toHtmlEscaped());
    // This form of arg() fills the places in one pass, so a shop name that contains "%2" is shown
    // as written. Chained arg() calls would replace it with the next value.
    return QStringLiteral("<!doctype html>\n<html lang=\"ko\"><head><meta charset=\"utf-8\"><title>%1</title>\n"
                          "<style>header{background:%2;color:#fff;padding:16px}button{background:%2;color:#fff}</style></head>\n"
                          "<body><header><h1>%1</h1></header>\n%3<button>예약하기</button>\n<ul>\n%4</ul></body></html>\n")
        .arg(name.toHtmlEscaped(), accent, revision, services)
        .toUtf8();
}

} // namespace

// Marks the account, not a job. The next submitBuild() moves the code into its job's failWith, and
// that job fails on its last poll. An unknown user id sets nothing.
void FakeCustomerService::failNextBuild(const QString& userId, const QString& errorCode)
{
    if (Json* found = accountById(userId))
        (*found)["failNextBuild"] = toStd(errorCode);
    changed();
}

// Hands out a copy, so later polls do not show in a result the caller already holds.
std::optional<Json> FakeCustomerService::buildJob(const QString& jobId) const
{
    // "jobs" is missing until the first build, and operator[] on a const object requires the key
    // to exist, hence find().
    const auto jobs = state_.find("jobs");
    const Json* job = jobs == state_.end() ? nullptr : findById(*jobs, jobId);
    if (!job)
        return std::nullopt;
    return *job;
}

// Turns the seed's relative shareExpiresInDays into a link and a fixed time: 3 means three days
// after the clock's present time, and a negative number gives a link that has already expired.
// putAccount() calls it before storing the account.
void FakeCustomerService::seedApps(Json& account)
{
    for (Json& app : account["projects"]) {
        if (!app.contains("shareExpiresInDays"))
            continue;
        const int days = app["shareExpiresInDays"].get<int>();
        // Erased because appsReply() passes on unknown members and would otherwise show this one
        // to clients.
        app.erase("shareExpiresInDays");
        app["shareUrl"] = toStd(webOrigin().resolved(QUrl(QStringLiteral("share/") + customer_app::customerRandomKey())).toString());
        app["shareExpiresAt"] = toStd(formatIsoUtc(clock_->now() + std::chrono::days(days)));
    }
}

// Converts stored apps to the form clients see. Members used for drawing pages are removed, and
// previewUrl is worked out afresh, so it follows currentRevisionId.
Json FakeCustomerService::appsReply(const Json& apps) const
{
    Json shown = Json::array();
    // Each app is copied on purpose: the erasures below would otherwise strip the stored state.
    for (Json app : apps) {
        // An app without the preview flag keeps whatever previewUrl it was stored with.
        if (app.value("preview", false)) {
            // The ids are percent-encoded so that a slash inside one can't add a path segment;
            // appPage() counts the segments and decodes them after splitting.
            const QString path = QStringLiteral("preview/%1/%2/index.html")
                                     .arg(QString::fromLatin1(QUrl::toPercentEncoding(fakeFieldText(app, "id"))),
                                          QString::fromLatin1(QUrl::toPercentEncoding(fakeFieldText(app, "currentRevisionId"))));
            app["previewUrl"] = toStd(baseUrl().resolved(QUrl(path)).toString());
        }
        app.erase("preview");
        app.erase("accent");
        for (Json& revision : app["revisions"]) {
            revision.erase("name");
            revision.erase("accent");
        }
        shown.push_back(app);
    }
    return shown;
}

// Finds the page for a route of the form preview/app/revision/index.html, or the fixed base page.
// An empty result lets answer() carry on with its other routes and end in 404 or 405.
std::optional<QByteArray> FakeCustomerService::appPage(const QString& route) const
{
    if (route == u"customer/base/index.html")
        return shopPage(baseShopName, baseAccent, QString());
    const QStringList parts = route.split(u'/');
    if (parts.size() != 4 || parts[0] != u"preview" || parts[3] != u"index.html")
        return std::nullopt;
    const QString appId = QUrl::fromPercentEncoding(parts[1].toUtf8());
    const QString revisionId = QUrl::fromPercentEncoding(parts[2].toUtf8());
    // The route names no account, so the apps of all accounts are searched.
    for (const Json& account : state_["accounts"]) {
        const Json* app = findById(account["projects"], appId);
        const Json* revision = app ? findById((*app)["revisions"], revisionId) : nullptr;
        // An app whose preview flag is off is passed over just like an unknown revision.
        if (!revision || !app->value("preview", false))
            continue;
        // The revision's own name comes first, so the preview of an earlier revision keeps its
        // name after the app has been customised. A revision without one shows the app's present
        // name.
        const QString name = fakeFieldText(*revision, "name");
        return shopPage(name.isEmpty() ? fakeFieldText(*app, "name") : name, accentOf(*revision, accentOf(*app, baseAccent)),
                        fakeFieldText(*revision, "label"));
    }
    return std::nullopt;
}

// Sorts calls into those that work on build jobs and those that change or read an app at once. The
// caller's userId must be set.
FakeCustomerService::Reply FakeCustomerService::buildCall(const QString& method, const Json& body, const Caller& caller)
{
    Json* account = accountById(*caller.userId);
    if (!account)
        return workspaceError(404, "account_not_found");
    if (method == u"edit" || method == u"extraEdit" || method == u"customize")
        return submitBuild(method, body, *account);
    if (method == u"buildStatus")
        return buildStatus(body, *account);
    if (method == u"cancelBuild") {
        Json* job = findById(state_["jobs"], fakeFieldText(body, "jobId"));
        // A job that belongs to another user gets the same answer as one that does not exist.
        if (!job || fakeFieldText(*job, "userId") != *caller.userId)
            return workspaceError(404, "build_not_found");
        const QString state = fakeFieldText(*job, "state");
        // Cancelling a job that has already ended changes nothing and still answers 200, so a
        // cancel that arrives after the last poll is no error.
        if (state == u"queued" || state == u"running")
            endBuild(*job, *account, QStringLiteral("cancelled"));
        return {200, Json::object()};
    }
    return appCall(method, body, *account, caller);
}

// Checks the request, then records a queued job, the account's activeBuild and a conversation
// message. The checks come first so that a refused request uses up neither the planned failure nor
// the place of the active build.
FakeCustomerService::Reply FakeCustomerService::submitBuild(const QString& method, const Json& body, Json& account)
{
    const bool customizes = method == u"customize";
    // A customisation sends its text as "description", the two kinds of edit as "instruction".
    const char* textKey = customizes ? "description" : "instruction";
    const QString text = fakeFieldText(body, textKey).trimmed();
    const QString requestKey = fakeFieldText(body, "requestKey");
    if (text.isEmpty() || requestKey.isEmpty())
        return workspaceError(400, "invalid_request");
    // offerId and maxCredits are checked for their type alone; neither is kept in the job.
    if (method == u"extraEdit" && (!fakeFieldIs(body, "offerId", Json::value_t::string)
                                   || !body.contains("maxCredits") || !body["maxCredits"].is_number_integer()))
        return workspaceError(400, "invalid_request");
    const QString userId = fakeFieldText(account, "userId");
    // The member does not exist before the first build, and the loop and push_back below expect an
    // array.
    if (!state_["jobs"].is_array())
        state_["jobs"] = Json::array();
    for (const Json& job : state_["jobs"]) {
        // A repeated request key answers the first job's id, whatever state that job is in and
        // whatever the new text says. This comes before the app lookup, so a retry is still
        // answered after the app was deleted.
        if (fakeFieldText(job, "userId") == userId && fakeFieldText(job, "requestKey") == requestKey)
            return {200, Json{{"id", job["id"]}}};
    }
    const QString appId = fakeFieldText(body, "projectId");
    if (!findById(account["projects"], appId))
        return workspaceError(404, "project_not_found");
    const QString conversationId = fakeFieldText(body, "conversationId");
    // A build may run outside a conversation, and its conversationId is then null. A given id must
    // already exist for this user and app.
    if (!conversationId.isEmpty()) {
        Json& conversations = state_["conversations"][toStd(userId)][toStd(appId)];
        if (!findById(conversations, conversationId))
            return workspaceError(404, "conversation_not_found");
    }
    // extraEdit becomes "credit-edit" in the job and in activeBuild, but it changes the app like a
    // plain edit, and noteBuildMessage() reports it as "edit".
    const QString kind = customizes ? QStringLiteral("customize") : method == u"extraEdit" ? QStringLiteral("credit-edit") : QStringLiteral("edit");
    const QString jobId = newId("job-");
    const std::string now = toStd(formatIsoUtc(clock_->now()));
    // The planned failure is copied into failWith here; buildStatus() later takes a text there as
    // failed and null as succeeded. errorCode stays null until the job really fails.
    Json job{{"id", toStd(jobId)},
             {"userId", toStd(userId)},
             {"requestKey", toStd(requestKey)},
             {"projectId", toStd(appId)},
             {"conversationId", conversationId.isEmpty() ? Json() : Json(toStd(conversationId))},
             {"messageId", toStd(newId("message-"))},
             {"kind", toStd(kind)},
             {"text", toStd(text)},
             {"state", "queued"},
             {"polls", 0},
             {"failWith", account.value("failNextBuild", Json())},
             {"errorCode", nullptr},
             {"createdAt", now}};
    // Erased once copied, so one call of failNextBuild() spoils one build.
    account.erase("failNextBuild");
    // Replaces any earlier active build. The earlier job stays in the list and can still be
    // polled. The app looked up for the plan's name is known to exist from the check above.
    account["activeBuild"] = Json{{"id", toStd(jobId)},
                                  {"projectId", toStd(appId)},
                                  {"conversationId", job["conversationId"]},
                                  {"kind", toStd(kind)},
                                  {"plan", Json{{"id", toStd(newId("plan-"))},
                                                {"name", toStd(fakeFieldText(*findById(account["projects"], appId), "name"))},
                                                {"screens", Json::array()},
                                                {"features", Json::array({toStd(text)})}}}};
    state_["jobs"].push_back(job);
    // Puts the request into its conversation straight away, still in the state "queued".
    noteBuildMessage(job, account);
    changed();
    return {200, Json{{"id", toStd(jobId)}}};
}

// Polling is what moves a job on. With buildSteps at 3, the first poll reports queued, the second
// running, and the third ends the job; with 1, the first poll ends it. Polls after that repeat the
// result without counting.
FakeCustomerService::Reply FakeCustomerService::buildStatus(const Json& body, Json& account)
{
    const QString jobId = fakeFieldText(body, "jobId");
    const QString userId = fakeFieldText(account, "userId");
    Json* job = findById(state_["jobs"], jobId);
    // A build the account was seeded with runs like one it asked for.
    const Json& seeded = account["activeBuild"];
    // A seeded build has no job record until it is first polled, so one is made here from the
    // account's activeBuild.
    if (!job && seeded.is_object() && fakeFieldText(seeded, "id") == jobId) {
        if (!state_["jobs"].is_array())
            state_["jobs"] = Json::array();
        const Json features = seeded["plan"].value("features", Json::array());
        // The empty requestKey can't collide with a real one, since submitBuild() refuses empty
        // keys. With failWith null this job ends as succeeded unless it is cancelled.
        state_["jobs"].push_back(Json{{"id", toStd(jobId)}, {"userId", toStd(userId)}, {"requestKey", ""},
                                      {"projectId", seeded["projectId"]}, {"conversationId", seeded["conversationId"]},
                                      {"messageId", toStd(newId("message-"))}, {"kind", seeded["kind"]},
                                      {"text", features.empty() ? Json("") : features[0]}, {"state", "queued"}, {"polls", 0},
                                      {"failWith", nullptr}, {"errorCode", nullptr}});
        // Taken after push_back, which may move the elements and leave earlier pointers into the
        // list invalid.
        job = &state_["jobs"].back();
    }
    if (!job || fakeFieldText(*job, "userId") != userId)
        return workspaceError(404, "build_not_found");
    const QString state = fakeFieldText(*job, "state");
    if (state == u"queued" || state == u"running") {
        const int polls = (*job)["polls"].get<int>() + 1;
        (*job)["polls"] = polls;
        // The last step is where failWith decides the outcome.
        if (polls >= options_.buildSteps)
            endBuild(*job, account, (*job)["failWith"].is_string() ? QStringLiteral("failed") : QStringLiteral("succeeded"));
        else
            (*job)["state"] = polls == 1 ? "queued" : "running";
        changed();
    }
    return {200, Json{{"id", (*job)["id"]}, {"state", (*job)["state"]}, {"errorCode", (*job)["errorCode"]}}};
}

// Ends a job, for cancelBuild and for the last poll alike. The app is changed before the
// conversation is updated, because changeBuiltApp() puts the revisionId on the job and
// noteBuildMessage() copies it from there.
void FakeCustomerService::endBuild(Json& job, Json& account, const QString& state)
{
    job["state"] = toStd(state);
    // A job cancelled before its planned failure keeps a null errorCode.
    if (state == u"failed")
        job["errorCode"] = job["failWith"];
    // A newer build may have taken the place of this one, and then activeBuild must stay.
    if (fakeFieldText(account["activeBuild"], "id") == fakeFieldText(job, "id"))
        account["activeBuild"] = nullptr;
    // A job that does not succeed leaves the app as it was.
    if (state == u"succeeded") {
        // The app may have been deleted while its job was running. The job then still ends as
        // succeeded, but without a revision.
        if (Json* app = findById(account["projects"], fakeFieldText(job, "projectId")))
            changeBuiltApp(job, *app);
    }
    noteBuildMessage(job, account);
    changed();
}

// Adds a revision to the app and makes it current. A customisation first gives the app a new name
// and colour; an edit keeps both.
void FakeCustomerService::changeBuiltApp(Json& job, Json& app)
{
    const QString text = fakeFieldText(job, "text");
    // An edit is labelled with the first 40 characters of its instruction; a customisation
    // replaces this label below.
    QString label = text.left(40);
    QString accent = accentOf(app, baseAccent);
    // Earlier revisions keep the name and colour they were made with.
    for (Json& revision : app["revisions"]) {
        // Has to happen before the app's name and accent change. A revision without values of its
        // own falls back to the app's, and its preview would take on the new look.
        if (!revision.contains("name"))
            revision["name"] = app["name"];
        if (!revision.contains("accent"))
            revision["accent"] = toStd(accent);
    }
    if (fakeFieldText(job, "kind") == u"customize") {
        const QString name = nameFromDescription(text);
        app["name"] = toStd(name);
        // From "#2F6FED" at index 4 the next is (4 + 1) % 5 = 0, "#E4572E", and after that
        // "#17B890". A colour outside the list gives index -1 and so also starts at 0.
        const qsizetype at = accentColours.indexOf(accent);
        accent = accentColours[(at + 1) % accentColours.size()];
        app["accent"] = toStd(accent);
        label = QStringLiteral("%1 앱으로 맞췄어요").arg(name);
    }
    const QString revisionId = newId("revision-");
    // The name and accent are stored with the revision, so a later customisation leaves its
    // preview and source files as they are.
    app["revisions"].push_back(Json{{"id", toStd(revisionId)},
                                    {"label", toStd(label)},
                                    {"createdAt", toStd(formatIsoUtc(clock_->now()))},
                                    {"name", app["name"]},
                                    {"accent", toStd(accent)}});
    app["currentRevisionId"] = toStd(revisionId);
    // From here on appsReply() gives the app a preview link.
    app["preview"] = true;
    job["revisionId"] = toStd(revisionId);
}

// The job's request in its editor conversation, its state following the job's.
void FakeCustomerService::noteBuildMessage(const Json& job, Json& account)
{
    // Adds the message on the first call for a job and updates it on later ones, found by the
    // messageId fixed when the job was made. A job outside a conversation has nothing to note.
    const QString conversationId = fakeFieldText(job, "conversationId");
    if (conversationId.isEmpty())
        return;
    Json& conversations = state_["conversations"][account["userId"].get<std::string>()][toStd(fakeFieldText(job, "projectId"))];
    Json* conversation = findById(conversations, conversationId);
    // The conversation may have been deleted since the job was submitted.
    if (!conversation)
        return;
    const std::string now = toStd(formatIsoUtc(clock_->now()));
    Json& messages = (*conversation)["messages"];
    Json* message = findById(messages, fakeFieldText(job, "messageId"));
    if (!message) {
        messages.push_back(Json{{"id", job["messageId"]},
                                {"instruction", job["text"]},
                                {"kind", fakeFieldText(job, "kind") == u"customize" ? "customize" : "edit"},
                                {"state", job["state"]},
                                {"createdAt", now},
                                {"updatedAt", now},
                                {"errorCode", nullptr}});
        // Points at the stored element, so the updates below reach the new message as well.
        message = &messages.back();
    }
    (*message)["state"] = job["state"];
    (*message)["updatedAt"] = now;
    (*message)["errorCode"] = job["errorCode"];
    // Present when the job succeeded and its app still existed.
    if (job.contains("revisionId"))
        (*message)["revisionId"] = job["revisionId"];
    // The conversation counts as active while the job is queued or running, and stops being so on
    // any of the three endings.
    const QString state = fakeFieldText(job, "state");
    (*conversation)["active"] = state == u"queued" || state == u"running";
    (*conversation)["updatedAt"] = now;
}

// Handles startFromBase, deleteProject and restoreRevision by name; sourceFiles is what remains at
// the end. The three that change the state answer with a full snapshot.
FakeCustomerService::Reply FakeCustomerService::appCall(const QString& method, const Json& body, Json& account, const Caller& caller)
{
    Json& apps = account["projects"];
    if (method == u"startFromBase") {
        const QString requestKey = fakeFieldText(body, "requestKey");
        if (requestKey.isEmpty())
            return workspaceError(400, "invalid_request");
        // Nothing follows this job: it ends at once, and its key answers the same app again.
        Json& started = state_["startedApps"][account["userId"].get<std::string>()];
        // The key stays recorded after its app has been deleted, so a repeat then adds nothing and
        // just answers the snapshot.
        if (!started.contains(toStd(requestKey))) {
            const QString appId = newId("project-");
            const QString revisionId = newId("revision-");
            // The first revision has no name or accent of its own: pages use the app's until the
            // next successful build writes them in. previewUrl can stay null because appsReply()
            // fills it for an app whose preview flag is set.
            apps.push_back(Json{{"id", toStd(appId)},
                                {"name", toStd(baseShopName)},
                                {"revisions", Json::array({Json{{"id", toStd(revisionId)},
                                                                {"label", toStd(baseLabel)},
                                                                {"createdAt", toStd(formatIsoUtc(clock_->now()))}}})},
                                {"currentRevisionId", toStd(revisionId)},
                                {"previewUrl", nullptr},
                                {"shareUrl", nullptr},
                                {"shareExpiresAt", nullptr},
                                {"preview", true}});
            started[toStd(requestKey)] = toStd(appId);
            changed();
        }
        return snapshot(caller);
    }
    const QString appId = fakeFieldText(body, "projectId");
    Json* app = findById(apps, appId);
    if (!app)
        return workspaceError(404, "project_not_found");
    if (method == u"deleteProject") {
        // The typed name may have spaces around it but must otherwise match exactly, including
        // case.
        if (fakeFieldText(body, "confirmationName").trimmed() != fakeFieldText(*app, "name"))
            return workspaceError(400, "confirmation_name_mismatch");
        Json kept = Json::array();
        for (const Json& other : apps)
            if (fakeFieldText(other, "id") != appId)
                kept.push_back(other);
        // This ends the life of the element that app points to, so app must not be used below.
        apps = kept;
        Json& conversations = state_["conversations"][account["userId"].get<std::string>()];
        // operator[] leaves null for a user who has no conversations yet, and erase() by key
        // throws on null.
        if (conversations.is_object())
            conversations.erase(toStd(appId));
        changed();
        return snapshot(caller);
    }
    // Both remaining methods need a revision of this app, so the lookup is shared.
    const Json* revision = findById((*app)["revisions"], fakeFieldText(body, "revisionId"));
    if (!revision)
        return workspaceError(404, "revision_not_found");
    // Restoring moves currentRevisionId and removes no revision, so the later ones can be restored
    // again.
    if (method == u"restoreRevision") {
        (*app)["currentRevisionId"] = (*revision)["id"];
        changed();
        return snapshot(caller);
    }
    // Uses the same fallbacks as appPage(), so the source files and the preview of a revision
    // agree.
    const QString rawName = fakeFieldText(*revision, "name");
    const QString name = rawName.isEmpty() ? fakeFieldText(*app, "name") : rawName;
    const QString accent = accentOf(*revision, accentOf(*app, baseAccent));
    const QString label = fakeFieldText(*revision, "label");
    // The package name is fixed because Dart allows only lower-case letters, digits and
    // underscores there, which a Korean shop name doesn't meet.
    const QString package = QStringLiteral("shop_app");
    // Maps file paths to their contents. The theme takes the accent without its "#": "#2F6FED"
    // becomes Color(0xFF2F6FED), where FF is full opacity.
    Json files{{"README.md", toStd(QStringLiteral("# %1\n\n%2 버전의 가게 앱이에요. 대표 색은 %3이에요.\n").arg(name, label, accent))},
               {"pubspec.yaml", toStd(QStringLiteral("name: %1\ndescription: %2\nversion: 1.0.0\n\nenvironment:\n  sdk: '>=3.0.0 <4.0.0'\n\n"
                                                     "dependencies:\n  flutter:\n    sdk: flutter\n").arg(package, name))},
               {"lib/main.dart", toStd(QStringLiteral("import 'package:flutter/material.dart';\n\nimport 'screens/booking_page.dart';\n"
                                                      "import 'theme.dart';\n\nvoid main() => runApp(const ShopApp());\n\n"
                                                      "class ShopApp extends StatelessWidget {\n  const ShopApp({super.key});\n\n"
                                                      "  @override\n  Widget build(BuildContext context) => MaterialApp(\n"
                                                      "        title: '%1',\n        theme: shopTheme,\n        home: const BookingPage(),\n"
                                                      "      );\n}\n").arg(name))},
               {"lib/screens/booking_page.dart",
                toStd(QStringLiteral("import 'package:flutter/material.dart';\n\nclass BookingPage extends StatelessWidget {\n"
                                     "  const BookingPage({super.key});\n\n  @override\n  Widget build(BuildContext context) => Scaffold(\n"
                                     "        appBar: AppBar(title: const Text('%1')),\n"
                                     "        body: Center(child: FilledButton(onPressed: () {}, child: const Text('예약하기'))),\n"
                                     "      );\n}\n").arg(name))},
               {"lib/theme.dart", toStd(QStringLiteral("import 'package:flutter/material.dart';\n\n"
                                                       "final shopTheme = ThemeData(colorSchemeSeed: const Color(0xFF%1));\n")
                                            .arg(accent.mid(1)))},
               {"web/index.html", toStd(QStringLiteral("<!doctype html>\n<html lang=\"ko\"><head><meta charset=\"utf-8\">"
                                                       "<title>%1</title></head><body><script src=\"main.dart.js\"></script></body></html>\n")
                                            .arg(name.toHtmlEscaped()))}};
    return {200, files};
}

} // namespace varnel::fake_service
