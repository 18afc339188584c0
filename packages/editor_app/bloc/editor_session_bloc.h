#pragma once
// The editor area's state machine for one workspace: which documents are open, how the area is
// divided into groups and tabs, what is dirty and what changed on disk. Everything it shows about
// documents it derives from the registry, which it summarises again whenever the registry notifies.
//
// `add` runs an event's handler at once; a handler that waits (a read, a save) lets other events run
// meanwhile, and everything after a wait checks again what it relies on: that the bloc still lives
// and is open, that the registry still holds the same document object under the key, and for opens
// that no later open, activation or preview overtook it. A state equal to the current one is not
// published, and nothing is published after `close`.

#include "core/contract/human_document_port.h"
#include "core/usecase/open_document_use_case.h"
#include "core/usecase/reload_document_use_case.h"
#include "core/usecase/save_document_use_case.h"
#include "editor/buffer/document_buffer_registry.h"
#include "editor_app/bloc/editor_session_event.h"
#include "editor_app/bloc/editor_session_state.h"
#include "editor_app/external_change/external_change.h"
#include "editor_app/layout/editor_tab_mru.h"

#include "base/async.h"
#include "base/lifetime.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace varnel::editor_app {

class EditorSessionBloc : public QObject {
    Q_OBJECT
public:
    struct Reveal {
        // Both 1-based.
        int column = 1;
        int line = 1;
    };
    struct OpenOptions {
        // Asked before and after the read; an open it denies shows nothing.
        std::function<bool()> isCurrent;
        // Activate the tab where a group already holds it instead of adding it to the active group.
        bool preferExisting = false;
        std::optional<Reveal> reveal;
    };

    // The registry and the writer must outlive the bloc.
    EditorSessionBloc(editor::DocumentBufferRegistry* registry, core::HumanDocumentPort& writer,
                      QObject* parent = nullptr);
    ~EditorSessionBloc() override;

    const EditorSessionState& state() const { return state_; }
    const EditorTabMru& mru() const { return mru_; }
    bool isClosed() const { return closed_; }

    void add(const EditorSessionEvent& event);

    // True when a document or an image is shown.
    QCoro::Task<bool> openDocument(QString displayName, QString pathKey, OpenOptions options);
    QCoro::Task<bool> openDocument(QString displayName, QString pathKey);
    // Writes the document's text over the content it was based on and records the outcome on its
    // entry; the result comes back in every case.
    QCoro::Task<core::HumanWriteResult> saveDocument(QString pathKey);
    // After the explorer renamed or moved a file or folder: open entries under it move to the new
    // keys, keeping their tabs' places and their text.
    QCoro::Task<void> followRename(QString oldPath, QString newPath);
    // Stops listening and publishing; releases no document.
    QCoro::Task<void> close();

    // The document's own unsaved state, counting an edit that has not settled yet; false when the
    // key is not registered. The single-tab close asks with this, not with the settled dirty set.
    bool hasUnsavedChanges(const QString& pathKey) const;

signals:
    void stateChanged();

private:
    struct Summarise {
        std::optional<QString> clearReloadFailureOf;
        std::optional<QString> clearSaveFailureOf;
        std::optional<QString> dropped;
        std::optional<EditorDocumentSummary> extra;
        std::optional<EditorLayout> layout;
        std::optional<std::pair<QString, QString>> reloadFailure;
        QHash<QString, EditorDocumentSummary> renamedPreviews;
        std::optional<std::pair<QString, QString>> saveFailure;
    };

    EditorSessionState summarise(const Summarise& options) const;
    EditorDocumentSummary merge(const std::optional<EditorDocumentSummary>& entry, const core::DocumentBuffer& buffer,
                                const Summarise& options) const;
    EditorSessionState opened(const EditorSessionState& state, const QString& pathKey, bool preferExisting) const;
    void publish(EditorSessionState next);
    void syncFromRegistry();
    // Runs a change of the registry or its documents that the caller publishes itself, so that its
    // notifications do not publish half-done states first.
    void withoutSync(const std::function<void()>& change);
    // After a wait (and once the guard said the bloc lives): the bloc is open and the registry holds
    // `document` under the key.
    bool stillHolds(const QString& pathKey, const std::shared_ptr<editor::EditorDocument>& document) const;

    // The event's open has no caller to answer.
    static QCoro::Task<void> openFromEvent(QCoro::Task<bool> opening);
    void onClose(const CloseDocumentRequested& event);
    void onActivate(const ActivateTabRequested& event);
    void onMove(const MoveTabRequested& event);
    void onSplit(const SplitTabRequested& event);
    void onActivateGroup(const ActivateGroupRequested& event);
    void onOpenTool(const OpenToolTabRequested& event);
    void onCloseTool(const CloseToolTabRequested& event);
    QCoro::Task<void> onExternalChange(workspace::FileChange change);
    QCoro::Task<void> onReload(QString pathKey);
    QCoro::Task<void> onKeepMyEdits(QString pathKey);
    void applyOutcome(const QString& pathKey, const ExternalChangeOutcome& outcome);

    QPointer<editor::DocumentBufferRegistry> registry_;
    // Shared with waiting work, which may outlive the bloc.
    std::shared_ptr<const core::OpenDocumentUseCase> openUseCase_;
    std::shared_ptr<const core::SaveDocumentUseCase> saveUseCase_;
    std::shared_ptr<const core::ReloadDocumentUseCase> reloadUseCase_;
    EditorTabMru mru_;
    Generation openGeneration_;
    EditorSessionState state_;
    bool closed_ = false;
    int syncPaused_ = 0;
    QMetaObject::Connection registryConnection_;
    Lifetime lifetime_{QStringLiteral("the editor session")};
};

} // namespace varnel::editor_app
