#pragma once
// The app's drawn project dialogs: adding a project (open a folder, clone a repository, create a
// folder, or hand over to building an app by chat) and confirming a removal from the list, on the
// kit's dialog route above the caller's context. The dialogs only answer; the workbench admits the
// outcome and removes entries.
#include "projects_app/clone/git_clone.h"
#include "projects_app/dialogs/add_project_dialog.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <optional>

namespace varnel::shell_app {
class FileDialogs;
}

namespace varnel::app {

// What the add dialog's view reads and asks while it is shown. Work it starts keeps running after
// the dialog closes only as far as the operating system is concerned: a closed dialog ignores what
// comes back.
class AddProjectDialogModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString folderError READ folderError NOTIFY changed)
    Q_PROPERTY(QString defaultParent READ defaultParent CONSTANT)
    Q_PROPERTY(QVariantList recentProjects READ recentProjects CONSTANT)
    Q_PROPERTY(QString createName READ createName NOTIFY changed)
    Q_PROPERTY(QString createLocation READ createLocation NOTIFY changed)
    Q_PROPERTY(bool initGit READ initGit NOTIFY changed)
    Q_PROPERTY(QString cloneAddress READ cloneAddress NOTIFY changed)
    Q_PROPERTY(QString cloneDestination READ cloneDestination NOTIFY changed)
    // "clone" or "create": the tab whose problem is shown; empty without one.
    Q_PROPERTY(QString problemTab READ problemTab NOTIFY changed)
    Q_PROPERTY(QString problemTitle READ problemTitle NOTIFY changed)
    Q_PROPERTY(QString problemDetail READ problemDetail NOTIFY changed)
    // The alert's title: the problem's title, a failed clone said the way the alert says it.
    Q_PROPERTY(QString problemHeading READ problemHeading NOTIFY changed)
    // The URL field's error while the problem points at the address or at git's answer to it.
    Q_PROPERTY(QString cloneUrlError READ cloneUrlError NOTIFY changed)
    // While git runs: the progress box's label, its object counts (empty while unknown) and its
    // bar's fraction (undefined: indeterminate).
    Q_PROPERTY(bool cloning READ cloning NOTIFY changed)
    Q_PROPERTY(QString progressLabel READ progressLabel NOTIFY changed)
    Q_PROPERTY(QString progressCounts READ progressCounts NOTIFY changed)
    Q_PROPERTY(QVariant progressValue READ progressValue NOTIFY changed)
    Q_PROPERTY(QString clonedPath READ clonedPath NOTIFY changed)
    Q_PROPERTY(QString clonedUrl READ clonedUrl NOTIFY changed)

public:
    AddProjectDialogModel(shell_app::FileDialogs* fileDialogs, std::shared_ptr<core::ProcessLauncher> launcher,
                          std::optional<QString> home, QList<projects_app::ProjectEntry> recent);

    bool busy() const { return busy_; }
    QString folderError() const { return folderError_; }
    QString defaultParent() const;
    QVariantList recentProjects() const;
    QString createName() const { return createName_; }
    QString createLocation() const { return createLocation_; }
    bool initGit() const { return initGit_; }
    QString cloneAddress() const { return cloneAddress_; }
    QString cloneDestination() const { return cloneDestination_; }
    QString problemTab() const { return problemTab_; }
    QString problemTitle() const { return problemTitle_; }
    QString problemDetail() const { return problemDetail_; }
    QString problemHeading() const;
    QString cloneUrlError() const;
    bool cloning() const { return cloning_; }
    QString progressLabel() const;
    QString progressCounts() const;
    QVariant progressValue() const;
    QString clonedPath() const { return cloned_ ? cloned_->path : QString(); }
    QString clonedUrl() const { return cloned_ ? cloned_->url : QString(); }

    Q_INVOKABLE void browse();
    Q_INVOKABLE void openRecent(const QString& path);
    Q_INVOKABLE void editName(const QString& typed);
    Q_INVOKABLE void editLocation(const QString& typed);
    Q_INVOKABLE void setInitGit(bool initGit);
    Q_INVOKABLE void changeCreateLocation();
    Q_INVOKABLE void create();
    Q_INVOKABLE void buildWithChat();
    // The destination follows the address until the person types one of their own.
    Q_INVOKABLE void editAddress(const QString& typed);
    Q_INVOKABLE void editDestination(const QString& typed);
    Q_INVOKABLE void changeCloneParent();
    Q_INVOKABLE void clone();
    // Stops a running git; a stop asked before git started marks the run, whose failure then reads
    // as stopped.
    Q_INVOKABLE void cancelClone();
    Q_INVOKABLE void answerTrust(bool trusted);
    // The dialog is gone: nothing started before changes anything any more.
    void close();

    const std::optional<projects_app::AddProjectOutcome>& outcome() const { return outcome_; }

signals:
    void changed();
    // The view closes its route when this comes; `outcome()` holds the answer.
    void finished();

private:
    struct Cloned {
        QString path;
        QString url;
    };
    static QCoro::Task<void> runBrowse(QPointer<AddProjectDialogModel> self);
    static QCoro::Task<void> runOpenRecent(QPointer<AddProjectDialogModel> self, QString path);
    static QCoro::Task<void> runChangeLocation(QPointer<AddProjectDialogModel> self, QString start);
    static QCoro::Task<void> runCreate(QPointer<AddProjectDialogModel> self, QString name, QString location, bool initGit);
    static QCoro::Task<void> runChangeCloneParent(QPointer<AddProjectDialogModel> self);
    static QCoro::Task<void> runClone(QPointer<AddProjectDialogModel> self, QString address, QString destination);
    static bool gone(const QPointer<AddProjectDialogModel>& self) { return !self || self->closed_; }
    void setProblem(QString tab, QString title, QString detail = {});
    void setBusy(bool busy);
    void finish(projects_app::AddProjectOutcome outcome);

    shell_app::FileDialogs* fileDialogs_;
    std::shared_ptr<core::ProcessLauncher> launcher_;
    std::optional<QString> home_;
    QList<projects_app::ProjectEntry> recent_;
    QString defaultParent_;
    bool busy_ = false;
    bool closed_ = false;
    QString folderError_;
    QString createName_;
    QString createLocation_;
    bool initGit_ = true;
    QString cloneParent_;
    QString cloneAddress_;
    QString cloneDestination_;
    bool destinationEdited_ = false;
    bool cloning_ = false;
    bool cloneCancelled_ = false;
    std::optional<projects_app::GitCloneProgress> progress_;
    QString problemTab_;
    QString problemTitle_;
    QString problemDetail_;
    std::optional<Cloned> cloned_;
    std::shared_ptr<core::LaunchedProcess> cloneProcess_;
    std::optional<projects_app::AddProjectOutcome> outcome_;
};

// The removal question's title: the name, its object particle and " 목록에서 뺄까요?".
QString removeProjectTitle(const QString& name);

class VarnelProjectDialogs final : public projects_app::ProjectDialogPresenter {
public:
    // `fileDialogs` (the app's folder picker) must outlive the presenter; `home` is where paths
    // are shortened to "~" and where new projects go by default (the user's home when none).
    explicit VarnelProjectDialogs(shell_app::FileDialogs* fileDialogs, std::optional<QString> home = std::nullopt);

    QCoro::Task<std::optional<projects_app::AddProjectOutcome>> addProject(QQuickItem* context,
                                                                          std::shared_ptr<core::ProcessLauncher> launcher,
                                                                          projects_app::AddProjectMethod method,
                                                                          QList<projects_app::ProjectEntry> recent) override;
    QCoro::Task<bool> confirmRemove(QQuickItem* context, bool isOpenWorkspace, projects_app::ProjectEntry entry) override;
    QCoro::Task<bool> confirmRemoveMissing(QQuickItem* context, projects_app::ProjectEntry entry) override;

private:
    shell_app::FileDialogs* fileDialogs_;
    std::optional<QString> home_;
};

} // namespace varnel::app
