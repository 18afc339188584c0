#pragma once
// Closing with unsaved work: a tab whose document is dirty, or the whole workspace. The hosts hold
// the dialog's request and answer its choices; a presenter (the modal QML host, or a test) shows
// them. A host answers once; a save that finishes after its host was answered or deleted changes
// nothing.

#include "core/entity/human_write_result.h"
#include "editor_app/disposition/disposition_request.h"

#include "base/completer.h"
#include "base/lifetime.h"

#include <QCoroTask>
#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>

namespace varnel::editor_app {

struct TabCloseOutcome {
    bool closed = false;
    // The save failure when a save was chosen and refused.
    std::optional<QString> message;

    static TabCloseOutcome wasClosed() { return {.closed = true}; }
    static TabCloseOutcome notClosed() { return {}; }
    bool operator==(const TabCloseOutcome&) const = default;
};

void PrintTo(const TabCloseOutcome& outcome, std::ostream* out);

using DispositionSave = std::function<QCoro::Task<core::HumanWriteResult>(QString pathKey)>;
using DispositionRelease = std::function<void(const QString& pathKey, bool discardEdits)>;

class SingleDispositionHost : public QObject {
    Q_OBJECT
public:
    SingleDispositionHost(QString pathKey, QString displayName, DispositionSave save, DispositionRelease release);

    VarnelSingleDisposition request() const { return request_; }
    bool isShown() const { return shown_; }
    QCoro::Task<TabCloseOutcome> answer() const { return answer_.future(); }

    // save: saves, then closes (released) or answers the failure; discard: releases and closes;
    // cancel: stays. Ignored while saving and once answered.
    void choose(VarnelDispositionChoice choice);
    // The dialog went away without a choice: the tab stays.
    void dismiss();

signals:
    void requestChanged();
    // The dialog must close.
    void answered();

private:
    QCoro::Task<void> saveThenClose();
    void finish(TabCloseOutcome outcome);

    QString pathKey_;
    VarnelSingleDisposition request_;
    DispositionSave save_;
    DispositionRelease release_;
    bool shown_ = true;
    Completer<TabCloseOutcome> answer_;
    Lifetime lifetime_{QStringLiteral("the dialog host")};
};

class BatchDispositionHost : public QObject {
    Q_OBJECT
public:
    BatchDispositionHost(VarnelBatchDisposition request, QStringList targets, DispositionSave save);

    VarnelBatchDisposition request() const { return request_; }
    QStringList targets() const { return targets_; }
    bool isShown() const { return shown_; }
    QCoro::Task<WorkspaceDispositionDecision> answer() const { return answer_.future(); }

    // Save all and retry save the targets one after another; the discards and stop proceed; cancel
    // cancels. Ignored while saving and once answered.
    void choose(VarnelDispositionChoice choice);
    // The dialog went away without a choice: cancel.
    void dismiss();

signals:
    void requestChanged();
    void answered();

private:
    QCoro::Task<void> saveAll();
    void finish(WorkspaceDispositionDecision decision);

    VarnelBatchDisposition request_;
    QStringList targets_;
    // How each target reads in the dialog, in the targets' order.
    QStringList labels_;
    DispositionSave save_;
    bool shown_ = true;
    Completer<WorkspaceDispositionDecision> answer_;
    Lifetime lifetime_{QStringLiteral("the dialog host")};
};

// Shows a host's dialog modally (a tap outside does not dismiss it) and closes it once the host
// answers; a dialog closed any other way calls the host's `dismiss`.
class DispositionPresenter {
public:
    virtual ~DispositionPresenter() = default;
    virtual void present(SingleDispositionHost& host) = 0;
    virtual void present(BatchDispositionHost& host) = 0;
};

// Closes one tab: a clean one is released at once; a dirty one asks first. Pass the document's own
// unsaved state (counting an edit not yet settled), not the settled dirty set, or a tab typed into a
// moment ago would close unasked.
QCoro::Task<TabCloseOutcome> requestCloseTab(DispositionPresenter* presenter, bool dirty, QString displayName,
                                             QString pathKey, DispositionRelease release, DispositionSave save);

struct WorkspaceDispositionRequest {
    QStringList dirtyPathKeys;
    QStringList runningSessionNames;
    VarnelClosePurpose purpose = VarnelClosePurpose::closeWorkspace;
    std::optional<QString> currentProjectName;
    std::optional<QString> targetProjectName;
    // How a path key reads in the unsaved list.
    std::function<QString(const QString& pathKey)> label;
};

// Asks what to do with the workspace's unsaved files and running sessions; proceeds at once when
// there are none.
QCoro::Task<WorkspaceDispositionDecision> askWorkspaceDisposition(DispositionPresenter* presenter,
                                                                  WorkspaceDispositionRequest request,
                                                                  DispositionSave save);

} // namespace varnel::editor_app
