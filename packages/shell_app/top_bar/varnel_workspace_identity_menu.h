#pragma once
// The project switcher's menu for QML: the rows of the identity's plan given to the dropdown that the
// name button opens, over the one popover controller the switcher keeps for its life. A picked row
// closes the menu first and then reports the project's path or the wish to add one.

#include "shell_app/top_bar/varnel_workspace_identity_view.h"
#include "vexa_kit/menu/dropdown_menu_host.h"
#include "vexa_kit/menu/menu_entry.h"
#include "vexa_kit/popover/popover_controller.h"

#include <QObject>
#include <QPointer>
#include <QQmlComponent>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace varnel::shell_app {

class VarnelWorkspaceIdentityMenu : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString currentPath READ currentPath WRITE setCurrentPath NOTIFY inputsChanged)
    // One map per project: name, path.
    Q_PROPERTY(QVariantList projects READ projects WRITE setProjects NOTIFY inputsChanged)
    // The dropdown that shows the rows; it is given them again on every change.
    Q_PROPERTY(varnel::vexa_kit::DropdownMenuHost* host READ host WRITE setHost NOTIFY hostChanged)
    // Drawn at the end of the current project's row; it reads `currentMark`.
    Q_PROPERTY(QQmlComponent* currentMarkView READ currentMarkView WRITE setCurrentMarkView NOTIFY inputsChanged)
    Q_PROPERTY(QString currentMark READ currentMark CONSTANT)
    Q_PROPERTY(varnel::vexa_kit::PopoverController* controller READ controller CONSTANT)

public:
    explicit VarnelWorkspaceIdentityMenu(QObject* parent = nullptr);

    QString currentPath() const { return inputs_.currentPath; }
    void setCurrentPath(const QString& path);
    QVariantList projects() const;
    void setProjects(const QVariantList& projects);
    vexa_kit::DropdownMenuHost* host() const { return host_; }
    void setHost(vexa_kit::DropdownMenuHost* host);
    QQmlComponent* currentMarkView() const { return currentMarkView_; }
    void setCurrentMarkView(QQmlComponent* view);
    QString currentMark() const { return varnelCurrentProjectMark(); }
    vexa_kit::PopoverController* controller() const { return view_.popover(); }

    // The dropdown's records: project rows, the divider, "프로젝트 추가".
    QList<vexa_kit::MenuItemRecord> records();

signals:
    void inputsChanged();
    void hostChanged();
    void projectPicked(const QString& path);
    void addRequested();

private:
    void refill();

    VarnelWorkspaceIdentityInputs inputs_;
    VarnelWorkspaceIdentityView view_;
    QPointer<vexa_kit::DropdownMenuHost> host_;
    QPointer<QQmlComponent> currentMarkView_;
};

} // namespace varnel::shell_app
