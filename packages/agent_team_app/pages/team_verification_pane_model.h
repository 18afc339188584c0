#pragma once
// The verification pane of the workbench's bottom pane over the scope's agent-team feature and the
// open workspace folder: it opens the feature's verification part once, then shows what the
// verification controller holds for the folder's tasks and hands the presses to it. Navigation to
// the board and the project list goes up the view tree from the pane's view.

#include "agent_team_app/pages/team_verification_pane_text.h"
#include "agent_team_app/run_engine/team_verification_controller.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace varnel::agent_team_app {

class AgentTeamFeature;

class TeamVerificationPaneModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the workbench")
    Q_PROPERTY(QString paneCase READ paneCase NOTIFY changed)
    Q_PROPERTY(QString messageTitle READ messageTitle NOTIFY changed)
    Q_PROPERTY(QString messageLine READ messageLine NOTIFY changed)
    Q_PROPERTY(QString selectorText READ selectorText NOTIFY changed)
    Q_PROPERTY(QString selectorTooltip READ selectorTooltip NOTIFY changed)
    Q_PROPERTY(QString summary READ summary NOTIFY changed)
    Q_PROPERTY(QString action READ action NOTIFY changed)
    Q_PROPERTY(bool runEnabled READ runEnabled NOTIFY changed)
    Q_PROPERTY(QString hint READ hint NOTIFY changed)
    Q_PROPERTY(QVariantList results READ results NOTIFY changed)
    Q_PROPERTY(QString attemptText READ attemptText NOTIFY changed)
    Q_PROPERTY(QString attemptTooltip READ attemptTooltip NOTIFY changed)
    Q_PROPERTY(bool awaitingExit READ awaitingExit NOTIFY changed)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(bool untrusted READ untrusted NOTIFY changed)
    Q_PROPERTY(bool saveFailed READ saveFailed NOTIFY changed)
    Q_PROPERTY(QVariantList targets READ targets NOTIFY changed)
    Q_PROPERTY(QQuickItem* anchor READ anchor WRITE setAnchor NOTIFY changed)

public:
    // `feature` may be null (no team in this scope): the pane then reports that it could not open.
    TeamVerificationPaneModel(AgentTeamFeature* feature, std::optional<QString> root, QObject* parent = nullptr);
    ~TeamVerificationPaneModel() override;

    // For tests and for the views that hold the controller already.
    TeamVerificationController* controller() const { return controller_; }

    QString paneCase() const;
    TeamVerificationPaneCase currentCase() const;
    QString messageTitle() const;
    QString messageLine() const;
    QString selectorText() const;
    QString selectorTooltip() const;
    QString summary() const;
    QString action() const;
    bool runEnabled() const;
    QString hint() const;
    QVariantList results() const;
    QString attemptText() const;
    QString attemptTooltip() const;
    bool awaitingExit() const;
    bool failed() const { return controller_ && controller_->failed(); }
    bool untrusted() const { return controller_ && controller_->untrusted(); }
    bool saveFailed() const { return controller_ && controller_->saveFailed(); }
    QVariantList targets() const;
    QQuickItem* anchor() const { return anchor_; }
    void setAnchor(QQuickItem* anchor);

    Q_INVOKABLE void reload();
    Q_INVOKABLE void run();
    Q_INVOKABLE void cancel();
    Q_INVOKABLE void save();
    // `key` is "<run id>.<task id>", as the task list keys its buttons.
    Q_INVOKABLE void select(const QString& key);
    Q_INVOKABLE void showBoard();
    Q_INVOKABLE void showApps();
    Q_INVOKABLE double buttonHeight(double textScale) const { return teamVerificationButtonHeight(textScale); }
    Q_INVOKABLE double selectorWidth(double paneWidth) const { return teamVerificationSelectorWidth(paneWidth); }
    Q_INVOKABLE double taskListWidth(double paneWidth) const { return teamVerificationTaskListWidth(paneWidth); }

signals:
    void changed();

private:
    QCoro::Task<void> openChecks();
    std::optional<TeamVerificationController::Target> selected() const;
    std::optional<TeamVerification> latest() const;
    TeamVerificationActionInputs actionInputs() const;

    AgentTeamFeature* feature_;
    std::optional<QString> root_;
    QPointer<TeamVerificationController> controller_;
    bool openFailed_ = false;
    QPointer<QQuickItem> anchor_;
};

} // namespace varnel::agent_team_app
