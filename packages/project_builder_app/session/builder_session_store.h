#pragma once
// The workspace-chat sessions of one scope, read from its persistence at construction: per project
// the sessions in storage order and the active one, each written back as one row after every change.
// One completer, built from the app's access policy and AI client, serves every chat of the store.

#include "base/iso_time.h"
#include "base/json.h"
#include "core/contract/ide_ai_client.h"
#include "project_builder/access/builder_access_policy.h"
#include "project_builder/completion/access_checked_completer.h"
#include "project_builder/completion/server_completer.h"
#include "project_builder/edits/workspace_editor.h"
#include "project_builder_app/session/builder_session_persistence.h"
#include "project_builder_app/session/workspace_chat_controller.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <list>
#include <memory>
#include <optional>

namespace varnel::project_builder_app {

// Consulted before local work and before each server request of the workspace chat.
using BuilderAccessPolicy = project_builder::BuilderAccessPolicy;

// A handle: copies share one session, so a chat attached through one copy is seen by all.
class BuilderSession {
public:
    BuilderSession(QString id, Timestamp createdAt, Json builder, std::optional<Json> chat);

    const QString& id() const { return data_->id; }
    Timestamp createdAt() const { return data_->createdAt; }
    const Json& builder() const { return data_->builder; }
    // The stored chat until a controller is attached.
    const std::optional<Json>& chat() const { return data_->chat; }
    WorkspaceChatController* controller() const { return data_->controller; }
    // The chat's title, else the first stored turn's prompt, else "작성 중: " and a non-blank draft.
    std::optional<QString> workspaceTitle() const;
    // None without a title; the chat's status word ("작성 중" while it has none), else the stored
    // phase's word.
    std::optional<QString> workspaceStatus() const;
    // True without turns, in the chat or in the stored chat.
    bool hasNoTurns() const;
    // The chat's draft, else the stored one, else empty.
    QString draft() const;
    // The stored row, keys in their stored order; "chat" is the attached chat's snapshot.
    Json toRow(const QString& project) const;

    static Json defaultBuilder();
    // The same session, not an equal one.
    bool operator==(const BuilderSession& other) const { return data_ == other.data_; }

private:
    friend class BuilderSessionStore;
    struct Data {
        QString id;
        Timestamp createdAt;
        Json builder;
        std::optional<Json> chat;
        QPointer<WorkspaceChatController> controller;
    };
    std::shared_ptr<Data> data_;
};

// When draft-only saves are written: started on a keystroke, stopped once written.
class DraftSaveTimer {
public:
    virtual ~DraftSaveTimer() = default;
    virtual void start(std::function<void()> fire) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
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
    // As above, with the timer that spaces the saves of composer keystrokes.
    BuilderSessionStore(BuilderAccessPolicy policy, core::IdeAiClient* ideAi, std::shared_ptr<BuilderSessionPersistence> persistence,
                        std::unique_ptr<DraftSaveTimer> draftTimer, QObject* parent = nullptr);
    ~BuilderSessionStore() override;

    // Keystrokes in a chat's composer are written at most once in this many milliseconds.
    static constexpr int draftSaveDelayMs = 300;

    // FormatError "Unknown session version", "Invalid local session" or "Invalid local chat", or the
    // date parser's FormatError for "createdAt".
    static void validateRow(const Json& row);

    QList<BuilderSession> sessionsFor(const QString& project) const;
    std::optional<QString> activeIdFor(const QString& project) const;
    void activate(const QString& project, const QString& id);
    // The recorded active session, else the project's last one, else a new one stored and made
    // active. StateError after disposal.
    BuilderSession activeFor(const QString& project);
    // The active session when it is still empty (no turns, an empty draft), else a new one stored and
    // made active. StateError after disposal.
    BuilderSession startNew(const QString& project);
    // The session's chat, made on first use from its stored chat (whose validation error fails the
    // call) and kept by the store until disposal; every change of it saves the session.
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
    BuilderSession add(const QString& project, bool notice);
    std::optional<QString> projectOf(const QString& sessionId) const;
    void save(const BuilderSession& session);
    void chatChanged(const BuilderSession& session);
    void writePendingDrafts();

    BuilderAccessPolicy policy_;
    core::IdeAiClient* ideAi_;
    std::shared_ptr<BuilderSessionPersistence> persistence_;
    std::unique_ptr<project_builder::ServerCompleter> server_;
    std::unique_ptr<project_builder::AccessCheckedCompleter> completer_;
    std::list<project_builder::WorkspaceEditor> editors_;
    std::unique_ptr<DraftSaveTimer> draftTimer_;
    QList<BuilderSession> pendingDrafts_;
    QList<QString> projects_;
    QHash<QString, QList<BuilderSession>> sessions_;
    QHash<QString, QString> active_;
    int revision_ = 0;
    std::optional<QString> saveError_;
    bool closed_ = false;
};

} // namespace varnel::project_builder_app
