#pragma once
// The state and rules behind one project's detail page: the selected tab with the screens reload
// key, the header's status and repository line from the deployment reading, the sessions as the
// overview and the sessions tab list them, the metadata texts, and the widths at which the page
// changes its arrangement. It owns no data: the shell hands over the entry, the sessions, the
// deployment source and the actions, and the page calls them back.

#include "base/clock.h"
#include "projects_app/registry/project_entry.h"
#include "renewal_app/projects/renewal_deployment_reading.h"
#include "renewal_app/shell/renewal_session.h"

#include <QColor>
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace varnel::renewal_app {

struct RenewalProjectDetailActions {
    std::function<void()> onBack;
    std::function<void()> onOpenCode;
    std::function<void()> onNewWorktree;
    std::function<void(RenewalSession session)> onOpenSession;
    std::function<void()> onShowBoard;
    std::function<void()> onRename;
    std::function<void()> onRemove;
    std::function<QCoro::Task<void>()> onPreview;
    std::function<void()> onShowRun;
    // Opens the deployment dialog for the project; none until the deployment views are placed.
    std::function<void()> onDeploy;
};

// The header's status tag.
enum class RenewalProjectDetailStatus { missing, live, local };

// The session's badge tone as the kit's BadgeStyle numbers it (neutral 0, info 2, success 3,
// warning 4, destructive 5).
int renewalSessionTone(const QString& status);
// 36 from 600 wide, else 16 (horizontal); 30 or 16 vertical.
double renewalProjectDetailPadding(double width, bool horizontal);

class RenewalProjectDetailModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString path READ path NOTIFY projectChanged)
    Q_PROPERTY(QString name READ name NOTIFY projectChanged)
    Q_PROPERTY(QString initial READ initial NOTIFY projectChanged)
    Q_PROPERTY(bool missing READ missing NOTIFY projectChanged)
    Q_PROPERTY(QString statusText READ statusText NOTIFY headerChanged)
    Q_PROPERTY(QColor statusColor READ statusColor NOTIFY headerChanged)
    Q_PROPERTY(QString repositoryLine READ repositoryLine NOTIFY headerChanged)
    // Maps of id, label, enabled and badge (the count, or -1 for none), in display order.
    Q_PROPERTY(QVariantList tabs READ tabs NOTIFY projectChanged)
    Q_PROPERTY(int selectedTab READ selectedTab NOTIFY tabChanged)
    Q_PROPERTY(int screensReloadKey READ screensReloadKey NOTIFY tabChanged)
    // Maps of index, id, title, status, subtitle, tone, tagColor (the board column's header colour),
    // agentLabel (a component or null) and detail.
    Q_PROPERTY(QVariantList sessions READ sessionRows NOTIFY sessionsChanged)
    Q_PROPERTY(QVariantList recentSessions READ recentSessionRows NOTIFY sessionsChanged)
    Q_PROPERTY(int sessionCount READ sessionCount NOTIFY sessionsChanged)
    Q_PROPERTY(QString originText READ originText NOTIFY projectChanged)
    Q_PROPERTY(QString addedText READ addedText NOTIFY projectChanged)
    Q_PROPERTY(QString lastOpenedText READ lastOpenedText NOTIFY projectChanged)
    Q_PROPERTY(QString monoFamily READ monoFamily CONSTANT)
    // At most 520 wide.
    Q_PROPERTY(QVariant metadataDialogStyle READ metadataDialogStyle CONSTANT)

public:
    explicit RenewalProjectDetailModel(QObject* parent = nullptr);

    void setProject(projects_app::ProjectEntry project);
    void setSessions(QList<RenewalSession> sessions);
    void setActions(RenewalProjectDetailActions actions) { actions_ = std::move(actions); }
    // Not owned. None: nothing loaded, so not connected and not live.
    void setDeployments(RenewalDeploymentSource* deployments);
    // Not owned; the system clock by default.
    void setClock(const Clock* clock);

    const projects_app::ProjectEntry& project() const { return project_; }
    QString path() const { return project_.path; }
    QString name() const { return project_.name; }
    QString initial() const;
    bool missing() const { return project_.missing; }
    RenewalProjectDetailStatus status() const;
    QString statusText() const;
    QColor statusColor() const;
    QString repositoryLine() const;
    QVariantList tabs() const;
    int selectedTab() const { return selectedTab_; }
    int screensReloadKey() const { return screensReloadKey_; }
    QVariantList sessionRows() const;
    QVariantList recentSessionRows() const;
    int sessionCount() const { return int(sessions_.size()); }
    QString originText() const;
    QString addedText() const;
    QString lastOpenedText() const;
    QString monoFamily() const;
    QVariant metadataDialogStyle() const;

    // A tab that cannot be pressed is not selected; the screens tab pressed while selected
    // reloads the gallery.
    Q_INVOKABLE void selectTab(int id);
    Q_INVOKABLE bool tabEnabled(int id) const;
    Q_INVOKABLE double padding(double width, bool horizontal) const { return renewalProjectDetailPadding(width, horizontal); }
    // Header left and right share one row from 850.
    Q_INVOKABLE bool headerInOneRow(double width) const { return width >= 850; }
    // The overview's panels and preview stand side by side when the width over the text scale is 1000 or more.
    Q_INVOKABLE bool overviewSideBySide(double width, double textScale) const { return width / textScale >= 1000; }
    // Session rows keep their texts and button on one line from 340.
    Q_INVOKABLE bool sessionOneLine(double width) const { return width >= 340; }

    Q_INVOKABLE void back();
    Q_INVOKABLE void openCode();
    Q_INVOKABLE void newWorktree();
    Q_INVOKABLE void preview();
    Q_INVOKABLE void deploy();
    Q_INVOKABLE void openSession(int index);
    Q_INVOKABLE void showBoard();
    Q_INVOKABLE void rename();
    Q_INVOKABLE void remove();

signals:
    void projectChanged();
    void headerChanged();
    void tabChanged();
    void sessionsChanged();

private:
    QVariantMap sessionRow(int index) const;
    std::optional<RenewalDeploymentReading> reading() const;

    projects_app::ProjectEntry project_;
    QList<RenewalSession> sessions_;
    RenewalProjectDetailActions actions_;
    QPointer<RenewalDeploymentSource> deployments_;
    const Clock* clock_ = nullptr;
    int selectedTab_ = 0;
    int screensReloadKey_ = 0;
};

} // namespace varnel::renewal_app
