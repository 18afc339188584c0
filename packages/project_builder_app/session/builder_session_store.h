#pragma once
// The workspace-chat sessions of one scope, read from its persistence at construction: per project
// the sessions in storage order and the active one. Only what the app needs while the workspace chat
// is still an empty one: listing, starting and activating sessions, one chat per session, the save
// error with its retry, and disposal, which also closes the persistence and drops the chats.

#include "base/iso_time.h"
#include "base/json.h"
#include "core/contract/ide_ai_client.h"
#include "project_builder/access/builder_access_policy.h"
#include "project_builder_app/session/builder_session_persistence.h"
#include "project_builder_app/session/workspace_chat_controller.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace varnel::project_builder_app {

// Consulted before local work and before each server request of the workspace chat.
using BuilderAccessPolicy = project_builder::BuilderAccessPolicy;

class BuilderSession {
public:
    BuilderSession(QString id, Timestamp createdAt, Json builder, std::optional<Json> chat);

    const QString& id() const { return id_; }
    Timestamp createdAt() const { return createdAt_; }
    const Json& builder() const { return builder_; }
    const std::optional<Json>& chat() const { return chat_; }
    // The first stored turn's prompt, else "작성 중: " and a non-blank draft, else none.
    std::optional<QString> workspaceTitle() const;
    // None without a title; otherwise the word of the stored phase.
    std::optional<QString> workspaceStatus() const;
    // The stored row, keys in their stored order.
    Json toRow(const QString& project) const;

    static Json defaultBuilder();

private:
    QString id_;
    Timestamp createdAt_;
    Json builder_;
    std::optional<Json> chat_;
};

class BuilderSessionStore : public QObject {
    Q_OBJECT
    Q_PROPERTY(int revision READ revision NOTIFY revisionChanged)
    Q_PROPERTY(QString saveError READ saveErrorText NOTIFY saveErrorChanged)

public:
    static inline const QString saveFailureText = QStringLiteral("로컬 저장에 실패했어요. 앱을 닫기 전에 저장을 다시 시도해 주세요.");

    // Reads and checks every row; a row that fails `validateRow` fails the construction.
    // `persistence` is shared with whoever opened it; either side may close it.
    BuilderSessionStore(BuilderAccessPolicy policy, core::IdeAiClient* ideAi, std::shared_ptr<BuilderSessionPersistence> persistence,
                        QObject* parent = nullptr);
    ~BuilderSessionStore() override;

    // FormatError "Unknown session version", "Invalid local session" or "Invalid local chat", or the
    // date parser's FormatError for "createdAt".
    static void validateRow(const Json& row);

    QList<BuilderSession> sessionsFor(const QString& project) const;
    std::optional<QString> activeIdFor(const QString& project) const;
    void activate(const QString& project, const QString& id);
    // The project's active session; when it has none (or the stored one is gone) a new session is
    // started and made active. StateError after disposal.
    BuilderSession activeFor(const QString& project);
    // A new empty session after the project's others, stored and made active. StateError after
    // disposal.
    BuilderSession startNew(const QString& project);
    // The session's chat, made on first use and kept by the store until disposal.
    WorkspaceChatController* workspaceChatFor(const BuilderSession& session, core::ProcessLauncher* launcher);
    Q_INVOKABLE void retrySave();
    void dispose();

    int revision() const { return revision_; }
    const std::optional<QString>& saveError() const { return saveError_; }
    bool closed() const { return closed_; }

signals:
    void revisionChanged();
    void saveErrorChanged();

private:
    QString saveErrorText() const { return saveError_.value_or(QString()); }
    void persist(const std::function<void()>& write);
    void raiseRevision();

    BuilderAccessPolicy policy_;
    core::IdeAiClient* ideAi_;
    std::shared_ptr<BuilderSessionPersistence> persistence_;
    QList<QString> projects_;
    QHash<QString, QList<BuilderSession>> sessions_;
    QHash<QString, QString> active_;
    QHash<QString, WorkspaceChatController*> chats_;
    int revision_ = 0;
    std::optional<QString> saveError_;
    bool closed_ = false;
};

} // namespace varnel::project_builder_app
