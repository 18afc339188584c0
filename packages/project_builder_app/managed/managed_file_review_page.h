#pragma once
// The full-page review of one agent session's file proposals: a list of the session's proposals with
// one selected file shown as a diff, and the decisions (this file, every pending file, reject every
// pending file). The bridge's proposals are the truth: the page keeps only its selection, the focused
// row and the last id set it reported, and rebuilds on every change of the bridge. Decisions go
// through the bridge and nowhere else.

#include "project_builder_app/managed/managed_agent_file_bridge.h"
#include "project_builder_app/managed/managed_proposal_diff.h"
#include "vexa_kit/animation/frame_scheduler.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

namespace varnel::project_builder_app {

class ManagedFileReviewPage : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("built by the host that shows it")
    Q_PROPERTY(bool canReturn READ canReturn CONSTANT)
    // Bumped by every change, so a row's binding to `row(id)` reads again.
    Q_PROPERTY(int revision READ revision NOTIFY changed)
    Q_PROPERTY(QString headerText READ headerText NOTIFY changed)
    Q_PROPERTY(bool needsApproval READ needsApproval NOTIFY changed)
    Q_PROPERTY(QString listHeading READ listHeading NOTIFY changed)
    // The listed proposal ids; told only when the list itself changes, so the rows keep their focus.
    Q_PROPERTY(QStringList ids READ ids NOTIFY idsChanged)
    Q_PROPERTY(QString selectedId READ selectedId NOTIFY changed)
    Q_PROPERTY(QString focusedId READ focusedId NOTIFY changed)
    Q_PROPERTY(QString emptyText READ emptyText CONSTANT)
    Q_PROPERTY(QString detailPath READ detailPath NOTIFY changed)
    Q_PROPERTY(bool canApproveSelected READ canApproveSelected NOTIFY changed)
    // The selected proposal's message, else its phase label once it left `pending`, else empty.
    Q_PROPERTY(QString detailNote READ detailNote NOTIFY changed)
    Q_PROPERTY(bool detailNoteIsError READ detailNoteIsError NOTIFY changed)
    // The selected proposal's VarnelDiffDocument; nothing without items.
    Q_PROPERTY(QVariant document READ document NOTIFY changed)

public:
    using Presented = std::function<void(QSet<QString>)>;

    // `title` is "변경 검토" when none is given; without `onReturn` the page has no way back of its
    // own.
    ManagedFileReviewPage(std::shared_ptr<ManagedAgentFileBridge> bridge, QString sessionId,
                          std::optional<QString> title = std::nullopt, Presented onPresented = {},
                          std::function<void()> onReturn = {}, QObject* parent = nullptr);
    ~ManagedFileReviewPage() override;

    static QString phaseLabel(ManagedEditPhase phase);

    const QString& title() const { return title_; }
    const QString& sessionId() const { return sessionId_; }
    bool canReturn() const { return static_cast<bool>(onReturn_); }
    int revision() const { return revision_; }
    QString headerText() const;
    // At least one listed proposal still waits for its decision: the badge and the bulk buttons.
    bool needsApproval() const { return !pending_.isEmpty(); }
    QString listHeading() const;
    QStringList ids() const { return ids_; }
    QString selectedId() const;
    const QString& focusedId() const { return focusedId_; }
    QString emptyText() const { return QStringLiteral("검토할 파일 변경이 없어요."); }
    QString detailPath() const;
    bool canApproveSelected() const;
    QString detailNote() const;
    bool detailNoteIsError() const;
    QVariant document() const;

    // One row of the list: id, key, status, statusIsNew, name, path, trailing, accessibleName,
    // selected and focused; an empty map for an id no longer listed.
    Q_INVOKABLE QVariantMap row(const QString& id) const;

    // Decides every proposal that was pending at the last build, in list order.
    Q_INVOKABLE void decideAll(bool allow);
    Q_INVOKABLE void approveSelected();
    Q_INVOKABLE void select(const QString& id);
    Q_INVOKABLE void focusRow(const QString& id);
    // Only the focused row's own loss of focus clears the focus.
    Q_INVOKABLE void blurRow(const QString& id);
    Q_INVOKABLE void returnToEditor();
    // The view that shows the page says when it is on screen (its frames come from that view's
    // engine) and when it left; the presented ids are reported only in between.
    Q_INVOKABLE void attachView(QObject* view);
    Q_INVOKABLE void detachView();

    // Tests: the frames the report waits for.
    void setFrameScheduler(vexa_kit::FrameScheduler* scheduler) { scheduler_ = scheduler; }

signals:
    void changed();
    void idsChanged();

private:
    struct Item {
        ManagedFileProposal proposal;
        ManagedProposalDiff diff;
    };

    void rebuild();
    void bump();
    void reportIfChanged();
    const Item* selectedItem() const;
    const Item* itemOf(const QString& id) const;

    std::shared_ptr<ManagedAgentFileBridge> bridge_;
    QString sessionId_;
    QString title_;
    Presented onPresented_;
    std::function<void()> onReturn_;
    QMetaObject::Connection bridgeConnection_;

    QList<Item> items_;
    QList<QString> pending_;
    QStringList ids_;
    // A review never changes, so a diff made once holds for the proposal's whole life.
    QHash<QString, ManagedProposalDiff> diffs_;
    std::optional<QString> selected_;
    QString focusedId_;
    int revision_ = 0;
    QSet<QString> lastReported_;
    QPointer<QObject> view_;
    QPointer<vexa_kit::FrameScheduler> scheduler_;
};

} // namespace varnel::project_builder_app
