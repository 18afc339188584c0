#pragma once
// The top bar's QML face: the workbench's inputs as properties, the plan of this width as read-only
// lists, and the bar's buttons reported back as signals. A button is present exactly when its `has…`
// flag is set, which stands in for the callback the plan asks about.

#include "shell_app/top_bar/varnel_shell_top_bar.h"

#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace varnel::shell_app {

class VarnelShellTopBarModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY inputsChanged)
    Q_PROPERTY(QString workspaceName READ workspaceName WRITE setWorkspaceName NOTIFY inputsChanged)
    Q_PROPERTY(QString currentPath READ currentPath WRITE setCurrentPath NOTIFY inputsChanged)
    // The switcher's projects, one map each: name, path.
    Q_PROPERTY(QVariantList projects READ projects WRITE setProjects NOTIFY inputsChanged)
    Q_PROPERTY(bool showIdentity READ showIdentity WRITE setShowIdentity NOTIFY inputsChanged)
    // A VarnelWorkspaceView as its index in the segment order.
    Q_PROPERTY(int currentView READ currentView WRITE setCurrentView NOTIFY inputsChanged)
    Q_PROPERTY(bool rightPanelShown READ rightPanelShown WRITE setRightPanelShown NOTIFY inputsChanged)
    Q_PROPERTY(bool hasRightPanel READ hasRightPanel WRITE setHasRightPanel NOTIFY inputsChanged)
    Q_PROPERTY(bool hasSplit READ hasSplit WRITE setHasSplit NOTIFY inputsChanged)
    Q_PROPERTY(bool hasRun READ hasRun WRITE setHasRun NOTIFY inputsChanged)
    Q_PROPERTY(bool hasDeploy READ hasDeploy WRITE setHasDeploy NOTIFY inputsChanged)
    // Empty for a folder that is not a repository.
    Q_PROPERTY(QString branch READ branch WRITE setBranch NOTIFY inputsChanged)
    // Empty when there is nothing to report.
    Q_PROPERTY(QString status READ status WRITE setStatus NOTIFY inputsChanged)
    Q_PROPERTY(bool statusGood READ statusGood WRITE setStatusGood NOTIFY inputsChanged)

    Q_PROPERTY(bool narrow READ narrow NOTIFY planChanged)
    Q_PROPERTY(double barHeight READ barHeight CONSTANT)
    Q_PROPERTY(double sidePadding READ sidePadding CONSTANT)
    Q_PROPERTY(double gap READ gap NOTIFY planChanged)
    Q_PROPERTY(int tooltipDelay READ tooltipDelay CONSTANT)
    // One map per child in order: kind, key, label, tooltip, maxWidth, iconOnly, squareSize, primary,
    // on, accessibleName.
    Q_PROPERTY(QVariantList children READ children NOTIFY planChanged)
    // key, avatarText, avatarSize, height, chevron, tooltip.
    Q_PROPERTY(QVariantMap identity READ identity NOTIFY planChanged)
    // One map per view: label, view, current.
    Q_PROPERTY(QVariantList segments READ segments NOTIFY planChanged)

public:
    explicit VarnelShellTopBarModel(QObject* parent = nullptr);

    double width() const { return width_; }
    void setWidth(double width);
    QString workspaceName() const { return inputs_.identity.name; }
    void setWorkspaceName(const QString& name);
    QString currentPath() const { return inputs_.identity.currentPath; }
    void setCurrentPath(const QString& path);
    QVariantList projects() const { return projects_; }
    void setProjects(const QVariantList& projects);
    bool showIdentity() const { return inputs_.showIdentity; }
    void setShowIdentity(bool show);
    int currentView() const { return int(inputs_.currentView); }
    void setCurrentView(int view);
    bool rightPanelShown() const { return inputs_.rightPanelShown; }
    void setRightPanelShown(bool shown);
    bool hasRightPanel() const { return bool(inputs_.onToggleRightPanel); }
    void setHasRightPanel(bool has);
    bool hasSplit() const { return bool(inputs_.onSplit); }
    void setHasSplit(bool has);
    bool hasRun() const { return bool(inputs_.onRun); }
    void setHasRun(bool has);
    bool hasDeploy() const { return bool(inputs_.onDeploy); }
    void setHasDeploy(bool has);
    QString branch() const { return inputs_.branch.value_or(QString()); }
    void setBranch(const QString& branch);
    QString status() const { return inputs_.status.value_or(QString()); }
    void setStatus(const QString& status);
    bool statusGood() const { return inputs_.statusGood; }
    void setStatusGood(bool good);

    bool narrow() const { return plan_.narrow; }
    double barHeight() const { return plan_.height; }
    double sidePadding() const { return plan_.sidePadding; }
    double gap() const { return plan_.gap; }
    int tooltipDelay() const { return kVarnelTopBarTooltipDelayMs; }
    QVariantList children() const;
    QVariantMap identity() const;
    QVariantList segments() const;

    // A segment pressed: another view reports viewSelected, the current one nothing.
    Q_INVOKABLE void selectView(int view);
    // A child's button pressed, by its kind's name.
    Q_INVOKABLE void press(const QString& kind);

signals:
    void inputsChanged();
    void planChanged();
    void viewSelected(int view);
    void rightPanelToggled();
    void splitRequested();
    void runRequested();
    void deployRequested();
    void branchRequested();
    // From the switcher's menu, after it has closed.
    void projectPicked(const QString& path);
    void addProjectRequested();

private:
    template <class T>
    void change(T& field, const T& value);
    void setCallback(std::function<void()>& slot, bool has, void (VarnelShellTopBarModel::*signal)());
    void replan();

    VarnelShellTopBarInputs inputs_;
    double width_ = 0;
    QVariantList projects_;
    VarnelShellTopBarPlan plan_;
};

} // namespace varnel::shell_app
