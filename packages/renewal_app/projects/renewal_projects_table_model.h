#pragma once
// What the projects table shows for the projects, the apps page's query, the open workspace and
// the width it is given: which columns, which rows with their texts and colours, and which empty
// text. It keeps no state of its own beyond what it is handed; every action goes back to the
// caller's callbacks with the row's path.

#include "projects_app/registry/project_entry.h"
#include "projects_app/reveal/project_folder_reveal.h"

#include <QColor>
#include <QCoroTask>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

namespace varnel::renewal_app {

enum class RenewalProjectsTableLayout { narrow, regular, wide };

// Narrow below 420, wide from 1000.
RenewalProjectsTableLayout renewalProjectsTableLayoutFor(double width);
// The entries whose lower-cased name holds the lower-cased query, untrimmed, in registry order.
QList<projects_app::ProjectEntry> visibleRenewalProjects(const QList<projects_app::ProjectEntry>& projects, const QString& query);

struct RenewalProjectsTableActions {
    std::function<void(QString path)> onOpen;
    std::function<void(QString path)> onLaunch;
    std::function<void(QString path)> onDetail;
    // Pending until the rename is over; the shell opens the rename dialog.
    std::function<QCoro::Task<void>(projects_app::ProjectEntry entry)> onRename;
    std::function<void(QString path)> onRemove;
};

class RenewalProjectsTableModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY widthChanged)
    // The two shared columns (3 and 2 parts of what the fixed cells and gaps leave of the width
    // inside the panel); the location is 0 when narrow.
    Q_PROPERTY(double nameWidth READ nameWidth NOTIFY widthChanged)
    Q_PROPERTY(double locationWidth READ locationWidth NOTIFY widthChanged)
    // The last cell: the menu alone when narrow, else the launch button and the menu.
    Q_PROPERTY(double trailingWidth READ trailingWidth NOTIFY layoutChanged)
    Q_PROPERTY(bool narrow READ narrow NOTIFY layoutChanged)
    Q_PROPERTY(bool wide READ wide NOTIFY layoutChanged)
    // Maps of path, name, folder, available, selected, status, statusColor, origin and lastOpened.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY rowsChanged)
    // The selected row's fill.
    Q_PROPERTY(QColor selectedFill READ selectedFill CONSTANT)

public:
    explicit RenewalProjectsTableModel(QObject* parent = nullptr);

    void setProjects(QList<projects_app::ProjectEntry> projects);
    void setQuery(QString query);
    void setSelectedPath(std::optional<QString> path);
    void setActions(RenewalProjectsTableActions actions);
    // The row menus reveal through it; the desktop's by default.
    void setFolderOpener(projects_app::FolderOpener opener) { opener_ = std::move(opener); }
    const projects_app::FolderOpener& folderOpener() const { return opener_; }

    double width() const { return width_; }
    void setWidth(double width);
    RenewalProjectsTableLayout layout() const { return renewalProjectsTableLayoutFor(width_); }
    bool narrow() const { return layout() == RenewalProjectsTableLayout::narrow; }
    bool wide() const { return layout() == RenewalProjectsTableLayout::wide; }
    double nameWidth() const;
    double locationWidth() const;
    double trailingWidth() const { return narrow() ? 40 : 136; }
    const QList<projects_app::ProjectEntry>& visible() const { return visible_; }
    QVariantList rows() const;
    QString emptyText() const;
    std::optional<projects_app::ProjectEntry> entryFor(const QString& path) const;

    QColor selectedFill() const;

    // The name cell's ghost button keeps no padding of its own, so the icon lines up with the header.
    Q_INVOKABLE void styleNameButton(QObject* buttonStyle) const;

    Q_INVOKABLE void open(const QString& path);
    Q_INVOKABLE void launch(const QString& path);
    Q_INVOKABLE void detail(const QString& path);
    Q_INVOKABLE void rename(const QString& path);
    Q_INVOKABLE void remove(const QString& path);

signals:
    void widthChanged();
    void layoutChanged();
    void rowsChanged();

private:
    void refresh();
    double freeWidth() const;
    bool available(const QString& path) const;

    QList<projects_app::ProjectEntry> projects_;
    QString query_;
    std::optional<QString> selectedPath_;
    RenewalProjectsTableActions actions_;
    projects_app::FolderOpener opener_ = projects_app::desktopFolderOpener();
    double width_ = 0;
    QList<projects_app::ProjectEntry> visible_;
};

} // namespace varnel::renewal_app
