#pragma once
// The tool-bar button that opens the resource manager: one window at a time, with a monitor that
// lives exactly as long as the window. The button stays disabled until the window has closed and its
// monitor has been disposed; a failed opening is reported and leaves the button usable again.

#include "agent_team_app/resources/resource_manager_model.h"
#include "agent_team_app/resources/resource_monitor.h"
#include "agent_team_app/resources/resource_workspace.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>

namespace varnel::agent_team_app {

class AgentTeamFeature;

class ResourceManagerButtonModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the main window's resource bar")
    Q_PROPERTY(bool open READ isOpen NOTIFY changed)
    Q_PROPERTY(QString label READ label NOTIFY changed)
    Q_PROPERTY(QQuickItem* anchor READ anchor WRITE setAnchor NOTIFY changed)

public:
    using RowSource = std::function<QList<ResourceWorkspace>()>;
    using MakeReader = std::function<std::unique_ptr<ResourceReader>(std::shared_ptr<core::ProcessLauncher> launcher)>;
    struct Options {
        // Default: a reader of the kernel's process files.
        MakeReader makeReader;
        ResourceMonitor::Options monitor = ResourceMonitor::defaultOptions();
    };

    // `appRows` gives the shell's rows; `openPath` opens a folder as the workspace.
    ResourceManagerButtonModel(AgentTeamFeature* feature, RowSource appRows, std::function<void(QString)> openPath, Options options,
                               QObject* parent = nullptr);
    ~ResourceManagerButtonModel() override;

    bool isOpen() const { return open_; }
    QString label() const { return open_ ? QStringLiteral("리소스 관리자 열림") : QStringLiteral("리소스 관리자"); }
    QQuickItem* anchor() const { return anchor_; }
    void setAnchor(QQuickItem* anchor);

    // The open window's monitor and model, for tests; null while closed.
    ResourceMonitor* monitor() const { return monitor_; }
    ResourceManagerModel* window() const { return window_; }

    Q_INVOKABLE void press();
    // Completes when the window has closed (or the opening failed and was reported).
    QCoro::Task<void> openWindow();

    static QString failureTitle() { return QStringLiteral("리소스 관리자를 열지 못했습니다"); }

signals:
    void changed();

private:
    bool onScreen() const { return anchor_ && anchor_->window(); }

    AgentTeamFeature* feature_;
    RowSource appRows_;
    std::function<void(QString)> openPath_;
    Options options_;
    QPointer<QQuickItem> anchor_;
    bool open_ = false;
    QPointer<ResourceMonitor> monitor_;
    QPointer<ResourceManagerModel> window_;
};

// The button's view for the main window's resource bar.
QQuickItem* makeResourceManagerButton(QQuickItem* parent, AgentTeamFeature* feature, ResourceManagerButtonModel::RowSource appRows,
                                      std::function<void(QString)> openPath, ResourceManagerButtonModel::Options options = {});

} // namespace varnel::agent_team_app
