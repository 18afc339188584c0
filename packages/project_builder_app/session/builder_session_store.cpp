/*
 * Keeps every session in memory grouped by project and writes each change back as a whole row, so
 * storage is read only once, in the constructor. A session starts with its stored chat JSON; once
 * a controller is attached, that JSON is dropped and titles, status, drafts and rows come from the
 * controller instead. All writes pass through persist, which turns a failure into a save error
 * while memory keeps the new state. Shutdown goes through dispose, which flushes drafts, then
 * marks the store closed, then deletes the chats and closes the storage.
 */
#include "project_builder_app/session/builder_session_store.h"

#include "base/failures.h"

#include <QTimer>

namespace varnel::project_builder_app {

namespace {

// Fires once per start. The callback is replaced on each start, so the store hands over a fresh
// one every time.
class QtDraftSaveTimer final : public DraftSaveTimer {
public:
    QtDraftSaveTimer()
    {
        timer_.setSingleShot(true);
        timer_.setInterval(BuilderSessionStore::draftSaveDelayMs);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (fire_)
                fire_();
        });
    }
    void start(std::function<void()> fire) override
    {
        fire_ = std::move(fire);
        timer_.start();
    }
    void stop() override { timer_.stop(); }
    bool isActive() const override { return timer_.isActive(); }

private:
    QTimer timer_;
    std::function<void()> fire_;
};

// Gives nothing for a missing chat, a missing key or a value that is not a string, so each caller
// picks its own default.
std::optional<QString> storedSessionText(const std::optional<Json>& chat, const char* key)
{
    if (!chat || !chat->is_object())
        return std::nullopt;
    const auto it = chat->find(key);
    if (it == chat->end() || !it->is_string())
        return std::nullopt;
    return fromStd(it->get<std::string>());
}

// Throws rather than falling back to a default time. Both validateRow and the constructor use it,
// so a row that passes the check also parses when the session is built.
Timestamp parseSessionCreatedAt(const Json& row)
{
    const auto it = row.find("createdAt");
    if (it == row.end() || !it->is_string())
        throw FormatError(QStringLiteral("Invalid local session"));
    const QString text = fromStd(it->get<std::string>());
    const std::optional<Timestamp> parsed = parseIso(text);
    if (!parsed)
        throw FormatError(QStringLiteral("Invalid date format: ") + text);
    return *parsed;
}

} // namespace

BuilderSession::BuilderSession(QString id, Timestamp createdAt, Json builder, std::optional<Json> chat)
    : data_(std::make_shared<Data>(Data{std::move(id), createdAt, std::move(builder), std::move(chat), {}}))
{
}

Json BuilderSession::defaultBuilder()
{
    return Json{{"entries", Json::array()}, {"streaming", ""}, {"interrupted", false}, {"error", nullptr}};
}

// The controller has to be asked first: attaching it empties the stored chat, which would then
// always look like a chat without turns.
bool BuilderSession::hasNoTurns() const
{
    if (data_->controller)
        return data_->controller->turns().isEmpty();
    const std::optional<Json>& chat = data_->chat;
    if (!chat || !chat->is_object())
        return true;
    const auto turns = chat->find("turns");
    return turns == chat->end() || !turns->is_array() || turns->empty();
}

QString BuilderSession::draft() const
{
    if (data_->controller)
        return data_->controller->draft();
    return storedSessionText(data_->chat, "draft").value_or(QString());
}

std::optional<QString> BuilderSession::workspaceTitle() const
{
    if (data_->controller) {
        if (std::optional<QString> title = data_->controller->title())
            return title;
    } else if (!hasNoTurns()) {
        // hasNoTurns was false, so "turns" is a non-empty array here and front() is valid. Its
        // items are still checked one by one.
        const Json& first = data_->chat->at("turns").front();
        if (first.is_object() && first.contains("prompt") && first["prompt"].is_string())
            return fromStd(first["prompt"].get<std::string>());
    }
    const QString text = draft();
    if (!text.trimmed().isEmpty())
        return QStringLiteral("작성 중: ") + text;
    return std::nullopt;
}

std::optional<QString> BuilderSession::workspaceStatus() const
{
    if (!workspaceTitle())
        return std::nullopt;
    if (data_->controller)
        return data_->controller->status().value_or(QStringLiteral("작성 중"));
    // Phases without a word of their own, such as "planning" or "failed", read as stopped. That
    // agrees with the controller, which reopens a busy stored phase as failed.
    const QString phase = storedSessionText(data_->chat, "phase").value_or(QString());
    if (phase == u"applied")
        return QStringLiteral("반영됨");
    if (phase == u"restored")
        return QStringLiteral("되돌림");
    if (phase == u"idle")
        return QStringLiteral("대기");
    return QStringLiteral("멈춤");
}

// The version written here must stay the one validateRow accepts, or the next start refuses the
// row. A session whose chat was never used gets a null "chat", which validateRow also accepts.
Json BuilderSession::toRow(const QString& project) const
{
    Json chat(nullptr);
    if (data_->controller)
        chat = data_->controller->snapshot();
    else if (data_->chat)
        chat = *data_->chat;
    return Json{{"version", 1},
                {"id", toStd(data_->id)},
                {"project", toStd(project)},
                {"createdAt", toStd(formatIsoLocal(data_->createdAt))},
                {"builder", data_->builder},
                {"chat", std::move(chat)}};
}

BuilderSessionStore::BuilderSessionStore(BuilderAccessPolicy policy, core::IdeAiClient* ideAi,
                                         std::shared_ptr<BuilderSessionPersistence> persistence, QObject* parent)
    : BuilderSessionStore(std::move(policy), ideAi, std::move(persistence), std::make_unique<QtDraftSaveTimer>(), parent)
{
}

BuilderSessionStore::BuilderSessionStore(BuilderAccessPolicy policy, core::IdeAiClient* ideAi,
                                         std::shared_ptr<BuilderSessionPersistence> persistence,
                                         std::unique_ptr<DraftSaveTimer> draftTimer, QObject* parent)
    : QObject(parent),
      policy_(std::move(policy)),
      ideAi_(ideAi),
      persistence_(std::move(persistence)),
      draftTimer_(std::move(draftTimer))
{
    // The access-checked completer refers to the server completer, so that one is built first and,
    // being declared earlier, destroyed later. Without an AI client both stay null and chats get
    // no editor.
    if (ideAi_) {
        server_ = std::make_unique<project_builder::ServerCompleter>(*ideAi_);
        completer_ = std::make_unique<project_builder::AccessCheckedCompleter>(*server_, policy_);
    }
    for (const Json& row : persistence_->readSessions()) {
        validateRow(row);
        const QString id = fromStd(row["id"].get<std::string>());
        const QString project = fromStd(row["project"].get<std::string>());
        const Json& builder = row.contains("builder") && row["builder"].is_object() ? row["builder"] : Json(nullptr);
        std::optional<Json> chat;
        if (row.contains("chat") && row["chat"].is_object())
            chat = row["chat"];
        // The hash has no order of its own; projects_ keeps the order in which projects first
        // appear and must list each project once, since projectOf and retrySave walk it.
        if (!sessions_.contains(project))
            projects_.append(project);
        sessions_[project].append(
            BuilderSession(id, parseSessionCreatedAt(row), builder.is_null() ? BuilderSession::defaultBuilder() : builder, chat));
        if (row.value("active", false))
            active_.insert(project, id);
    }
}

BuilderSessionStore::~BuilderSessionStore() = default;

// Checks everything the constructor reads without checking again. A missing "builder" or "chat"
// counts as null; any other non-object value is refused.
void BuilderSessionStore::validateRow(const Json& row)
{
    if (!row.is_object() || !row.contains("version") || !row["version"].is_number_integer() || row["version"].get<qint64>() != 1)
        throw FormatError(QStringLiteral("Unknown session version"));
    if (!row.contains("id") || !row["id"].is_string() || !row.contains("project") || !row["project"].is_string())
        throw FormatError(QStringLiteral("Invalid local session"));
    // Called only for its exception; the parsed time is dropped.
    parseSessionCreatedAt(row);
    const Json builder = row.value("builder", Json(nullptr));
    if (!builder.is_null() && !builder.is_object())
        throw FormatError(QStringLiteral("Invalid local session"));
    const Json chat = row.value("chat", Json(nullptr));
    if (chat.is_object())
        WorkspaceChatController::validateSnapshot(chat);
    else if (!chat.is_null())
        throw FormatError(QStringLiteral("Invalid local chat"));
}

QList<BuilderSession> BuilderSessionStore::sessionsFor(const QString& project) const { return sessions_.value(project); }

std::optional<QString> BuilderSessionStore::activeIdFor(const QString& project) const
{
    const auto it = active_.constFind(project);
    return it == active_.constEnd() ? std::nullopt : std::optional<QString>(*it);
}

// Choosing the session that is already active neither writes nor raises the revision. Otherwise
// memory changes first, so the choice holds even when the write fails.
void BuilderSessionStore::activate(const QString& project, const QString& id)
{
    if (closed_ || active_.value(project) == id)
        return;
    active_.insert(project, id);
    persist([&] { persistence_->activate(project, id); });
    raiseRevision();
}

void BuilderSessionStore::retrySave()
{
    if (closed_)
        return;
    // Every row is written below, pending drafts included.
    draftTimer_->stop();
    pendingDrafts_.clear();
    // The error is cleared before the writes so that a new failure differs from the current state
    // and is announced again by persist.
    if (saveError_) {
        saveError_.reset();
        emit saveErrorChanged();
    }
    for (const QString& project : std::as_const(projects_)) {
        for (const BuilderSession& session : sessions_.value(project)) {
            const Json row = session.toRow(project);
            persist([&] { persistence_->writeSession(row); });
        }
    }
    // Active sessions follow in a second pass, after all the rows they name have been written.
    for (const QString& project : std::as_const(projects_)) {
        if (const auto id = activeIdFor(project))
            persist([&] { persistence_->activate(project, *id); });
    }
}

void BuilderSessionStore::dispose()
{
    if (closed_)
        return;
    // Must come before closed_ is set, because save does nothing on a closed store.
    writePendingDrafts();
    closed_ = true;
    for (const QList<BuilderSession>& sessions : std::as_const(sessions_)) {
        for (const BuilderSession& session : sessions) {
            if (WorkspaceChatController* chat = session.controller()) {
                // Disposing first cuts the chat's signal, so nothing reaches the store while the
                // chat is being deleted. Session copies held elsewhere then see a null controller
                // through their QPointer.
                chat->dispose();
                // A request still running checks that its chat is still there after every step.
                delete chat;
            }
        }
    }
    sessions_.clear();
    projects_.clear();
    persistence_->close();
}

// Runs the write at once, which is why callers may capture locals by reference. Several failures
// in a row emit saveErrorChanged once, since the text is already set; a later success does not
// clear it, only retrySave does.
void BuilderSessionStore::persist(const std::function<void()>& write)
{
    try {
        write();
    } catch (const std::exception&) {
        if (saveError_ != saveFailureText) {
            saveError_ = saveFailureText;
            emit saveErrorChanged();
        }
    }
}

void BuilderSessionStore::raiseRevision()
{
    ++revision_;
    emit revisionChanged();
}

} // namespace varnel::project_builder_app
