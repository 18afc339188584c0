#pragma once
// The source-control panel's logic for its QML view: which body shows for the status (reading, the
// three empty states or the change list), the rows with their stage buttons, and the refresh button's
// state. The workbench, or the git panel around it, sets the inputs and gives the actions as
// callbacks; an absent callback disables its control.

#include "source_control_app/panel/source_control_rows.h"
#include "workspace/git/git_status.h"

#include <QObject>
#include <QSet>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

namespace varnel::source_control_app {

struct SourceControlPanelCallbacks {
    std::function<void()> refresh;
    std::function<void(QString)> open;
};

class SourceControlPanelModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The source-control panel's model is made in C++.")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString refreshLabel READ refreshLabel CONSTANT)
    Q_PROPERTY(QString loadingText READ loadingText CONSTANT)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY changed)
    Q_PROPERTY(bool canRefresh READ canRefresh NOTIFY changed)
    // "loading", "notRepository", "unavailable", "clean" or "list".
    Q_PROPERTY(QString bodyKind READ bodyKind NOTIFY changed)
    Q_PROPERTY(QString emptyKey READ emptyKey NOTIFY changed)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY changed)
    Q_PROPERTY(QString emptyDescription READ emptyDescription NOTIFY changed)
    Q_PROPERTY(QString emptyAction READ emptyAction NOTIFY changed)
    Q_PROPERTY(bool hasComposer READ hasComposer NOTIFY changed)
    Q_PROPERTY(QString changedCountText READ changedCountText NOTIFY changed)
    Q_PROPERTY(bool canToggleStage READ canToggleStage NOTIFY changed)
    Q_PROPERTY(int rowCount READ rowCount NOTIFY changed)

public:
    explicit SourceControlPanelModel(QObject* parent = nullptr);

    void setCallbacks(SourceControlPanelCallbacks callbacks);
    // None while the status is unread.
    void setStatus(std::optional<workspace::GitStatus> status);
    void setRefreshing(bool refreshing);
    void setSelectedPath(std::optional<QString> path);
    // The git panel's parts: with a composer the list shows its count and every row a stage button.
    void setHasComposer(bool hasComposer);
    void setStaged(QSet<QString> staged);
    // None disables the stage buttons.
    void setToggleStage(std::function<void(QString)> toggle);

    QString title() const { return QStringLiteral("소스 제어"); }
    QString refreshLabel() const { return QStringLiteral("새로 고침"); }
    QString loadingText() const { return QStringLiteral("변경 사항을 읽는 중…"); }
    bool refreshing() const { return refreshing_; }
    bool canRefresh() const { return bool(callbacks_.refresh) && !refreshing_; }
    QString bodyKind() const;
    QString emptyKey() const;
    QString emptyTitle() const;
    QString emptyDescription() const;
    QString emptyAction() const;
    bool hasComposer() const { return hasComposer_; }
    QString changedCountText() const;
    bool canToggleStage() const { return bool(toggleStage_); }
    int rowCount() const { return int(rowMaps_.size()); }
    QVariantList rows() const { return rowMaps_; }
    // The map of one row: path, name, folder (empty when not shown), key, status (a VarnelChangeStatus
    // value), isDirectory, pressable, selected, staged, stageKey, stageIcon, stageTooltip. A delegate
    // reads its own row, so a list of thousands is never copied into the view.
    Q_INVOKABLE QVariantMap row(int index) const;
    const QList<SourceControlRow>& rowRecords() const { return rows_; }

    Q_INVOKABLE void refresh();
    // Ignored for a row that cannot be opened.
    Q_INVOKABLE void open(const QString& path);
    Q_INVOKABLE void toggleStage(const QString& path);

signals:
    void changed();

private:
    // Rows are read once per delegate binding, so their maps are made once per change, not per read.
    void rebuildRows();

    SourceControlPanelCallbacks callbacks_;
    std::optional<workspace::GitStatus> status_;
    QList<SourceControlRow> rows_;
    QVariantList rowMaps_;
    bool refreshing_ = false;
    std::optional<QString> selected_;
    bool hasComposer_ = false;
    QSet<QString> staged_;
    std::function<void(QString)> toggleStage_;
};

} // namespace varnel::source_control_app
