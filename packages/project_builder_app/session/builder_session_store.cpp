#include "project_builder_app/session/builder_session_store.h"

#include "base/failures.h"

namespace varnel::project_builder_app {

namespace {

std::optional<QString> storedSessionText(const std::optional<Json>& chat, const char* key)
{
    if (!chat || !chat->is_object())
        return std::nullopt;
    const auto it = chat->find(key);
    if (it == chat->end() || !it->is_string())
        return std::nullopt;
    return fromStd(it->get<std::string>());
}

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
    : id_(std::move(id)), createdAt_(createdAt), builder_(std::move(builder)), chat_(std::move(chat))
{
}

Json BuilderSession::defaultBuilder()
{
    return Json{{"entries", Json::array()}, {"streaming", ""}, {"interrupted", false}, {"error", nullptr}};
}

std::optional<QString> BuilderSession::workspaceTitle() const
{
    if (chat_ && chat_->is_object()) {
        const auto turns = chat_->find("turns");
        if (turns != chat_->end() && turns->is_array() && !turns->empty()) {
            const Json& first = turns->front();
            if (first.is_object() && first.contains("prompt") && first["prompt"].is_string())
                return fromStd(first["prompt"].get<std::string>());
        }
    }
    const QString draft = storedSessionText(chat_, "draft").value_or(QString());
    if (!draft.trimmed().isEmpty())
        return QStringLiteral("작성 중: ") + draft;
    return std::nullopt;
}

std::optional<QString> BuilderSession::workspaceStatus() const
{
    if (!workspaceTitle())
        return std::nullopt;
    const QString phase = storedSessionText(chat_, "phase").value_or(QString());
    if (phase == u"applied")
        return QStringLiteral("반영됨");
    if (phase == u"restored")
        return QStringLiteral("되돌림");
    if (phase == u"idle")
        return QStringLiteral("대기");
    return QStringLiteral("멈춤");
}

Json BuilderSession::toRow(const QString& project) const
{
    return Json{{"version", 1},
                {"id", toStd(id_)},
                {"project", toStd(project)},
                {"createdAt", toStd(formatIsoLocal(createdAt_))},
                {"builder", builder_},
                {"chat", chat_ ? *chat_ : Json(nullptr)}};
}

BuilderSessionStore::BuilderSessionStore(BuilderAccessPolicy policy, core::IdeAiClient* ideAi,
                                         std::shared_ptr<BuilderSessionPersistence> persistence, QObject* parent)
    : QObject(parent), policy_(std::move(policy)), ideAi_(ideAi), persistence_(std::move(persistence))
{
    for (const Json& row : persistence_->readSessions()) {
        validateRow(row);
        const QString id = fromStd(row["id"].get<std::string>());
        const QString project = fromStd(row["project"].get<std::string>());
        const Json& builder = row.contains("builder") && row["builder"].is_object() ? row["builder"] : Json(nullptr);
        std::optional<Json> chat;
        if (row.contains("chat") && row["chat"].is_object())
            chat = row["chat"];
        if (!sessions_.contains(project))
            projects_.append(project);
        sessions_[project].append(
            BuilderSession(id, parseSessionCreatedAt(row), builder.is_null() ? BuilderSession::defaultBuilder() : builder, chat));
        if (row.value("active", false))
            active_.insert(project, id);
    }
}

BuilderSessionStore::~BuilderSessionStore() = default;

void BuilderSessionStore::validateRow(const Json& row)
{
    if (!row.is_object() || !row.contains("version") || !row["version"].is_number_integer() || row["version"].get<qint64>() != 1)
        throw FormatError(QStringLiteral("Unknown session version"));
    if (!row.contains("id") || !row["id"].is_string() || !row.contains("project") || !row["project"].is_string())
        throw FormatError(QStringLiteral("Invalid local session"));
    parseSessionCreatedAt(row);
    const Json builder = row.value("builder", Json(nullptr));
    if (!builder.is_null() && !builder.is_object())
        throw FormatError(QStringLiteral("Invalid local session"));
    const Json chat = row.value("chat", Json(nullptr));
    if (!chat.is_null() && !chat.is_object())
        throw FormatError(QStringLiteral("Invalid local chat"));
}

QList<BuilderSession> BuilderSessionStore::sessionsFor(const QString& project) const { return sessions_.value(project); }

std::optional<QString> BuilderSessionStore::activeIdFor(const QString& project) const
{
    const auto it = active_.constFind(project);
    return it == active_.constEnd() ? std::nullopt : std::optional<QString>(*it);
}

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
    for (const QString& project : std::as_const(projects_)) {
        if (const auto id = activeIdFor(project))
            persist([&] { persistence_->activate(project, *id); });
    }
}

void BuilderSessionStore::dispose()
{
    if (closed_)
        return;
    closed_ = true;
    qDeleteAll(chats_);
    chats_.clear();
    sessions_.clear();
    projects_.clear();
    persistence_->close();
}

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
