#pragma once
// The explorer view's logic for its QML view. It keeps no workspace state: the workbench sets the
// mode, the find text, the workspace, the file index, the tree's readiness and the notice, and
// gives the actions as callbacks; the model works out which body, banners and empty states show,
// ranks the name matches (again only when the index or the find text changed) and routes the
// controls to the callbacks. An absent callback disables or leaves out its control.

#include "search_app/explorer/explorer_functions.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

namespace varnel::search_app {

struct ExplorerCallbacks {
    std::function<void(ExplorerFindMode)> switchMode;
    std::function<void(QString)> findChanged;
    // Selecting a file node opens it.
    std::function<void(ui::VarnelTreeNode)> selectNode;
    std::function<void()> openFolder;
    std::function<void()> retry;
    std::function<void()> collapseAll;
    std::function<void()> refresh;
    std::function<void()> pickFiles;
    std::function<void(NavigationTab)> selectTab;
};

class ExplorerViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The explorer's model is made in C++.")
    Q_PROPERTY(bool hasWorkspace READ hasWorkspace NOTIFY changed)
    Q_PROPERTY(QString workspaceName READ workspaceName NOTIFY changed)
    Q_PROPERTY(bool contentMode READ contentMode NOTIFY changed)
    Q_PROPERTY(QString nameModeLabel READ nameModeLabel CONSTANT)
    Q_PROPERTY(QString contentModeLabel READ contentModeLabel CONSTANT)
    Q_PROPERTY(QString findText READ findText NOTIFY changed)
    // "nameResults", "tree" or "content".
    Q_PROPERTY(QString bodyKind READ bodyKind NOTIFY changed)
    // "tree", "preparing" or "error".
    Q_PROPERTY(QString treeKind READ treeKind NOTIFY changed)
    Q_PROPERTY(QString treeError READ treeError NOTIFY changed)
    // "reading", "none" or "results".
    Q_PROPERTY(QString nameResultsKind READ nameResultsKind NOTIFY changed)
    // One map per shown match: path, name, folder (empty at the root), key.
    Q_PROPERTY(QVariantList nameResults READ nameResults NOTIFY changed)
    Q_PROPERTY(QString nameResultsNote READ nameResultsNote NOTIFY changed)
    Q_PROPERTY(QString selectedPath READ selectedPath NOTIFY changed)
    Q_PROPERTY(bool showsNotice READ showsNotice NOTIFY changed)
    Q_PROPERTY(QString notice READ notice NOTIFY changed)
    Q_PROPERTY(bool noticeIsError READ noticeIsError NOTIFY changed)
    Q_PROPERTY(bool ignoreFallback READ ignoreFallback NOTIFY changed)
    Q_PROPERTY(bool canCollapseAll READ canCollapseAll NOTIFY changed)
    Q_PROPERTY(bool canRefresh READ canRefresh NOTIFY changed)
    Q_PROPERTY(bool canPickFiles READ canPickFiles NOTIFY changed)
    Q_PROPERTY(bool canOpenFolder READ canOpenFolder NOTIFY changed)
    Q_PROPERTY(bool canRetry READ canRetry NOTIFY changed)
    // One map per tab entry of the more menu: tab, label, icon.
    Q_PROPERTY(QVariantList tabEntries READ tabEntries CONSTANT)

public:
    explicit ExplorerViewModel(QObject* parent = nullptr);

    void setCallbacks(ExplorerCallbacks callbacks);
    void setMode(ExplorerFindMode mode);
    // Shown as typed; the find-changed callback hears only the user's edits.
    void setFindText(const QString& text);
    void setWorkspaceDirectory(std::optional<QString> directory);
    void setFileIndex(std::optional<QStringList> paths);
    void setTreeReady(bool ready);
    void setTreeError(std::optional<QString> error);
    void setNotice(std::optional<QString> text, bool isError);
    void setBusy(bool busy);
    void setIgnoreFallback(bool fallback);
    void setSelectedPath(std::optional<QString> path);

    ExplorerFindMode mode() const { return mode_; }
    bool hasWorkspace() const { return workspace_.has_value(); }
    QString workspaceName() const;
    bool contentMode() const { return mode_ == ExplorerFindMode::content; }
    QString nameModeLabel() const { return explorerFindModeLabel(ExplorerFindMode::name); }
    QString contentModeLabel() const { return explorerFindModeLabel(ExplorerFindMode::content); }
    QString findText() const { return findText_; }
    QString bodyKind() const;
    QString treeKind() const;
    QString treeError() const { return treeError_.value_or(QString()); }
    QString nameResultsKind() const;
    const FileNameResults& results() const { return results_; }
    QVariantList nameResults() const;
    QString nameResultsNote() const { return fileNameResultsNote(results_); }
    QString selectedPath() const { return selected_.value_or(QString()); }
    bool showsNotice() const { return mode_ == ExplorerFindMode::name && notice_ && !notice_->isEmpty(); }
    QString notice() const { return notice_.value_or(QString()); }
    bool noticeIsError() const { return noticeIsError_; }
    bool ignoreFallback() const { return ignoreFallback_; }
    bool canCollapseAll() const { return bool(callbacks_.collapseAll); }
    bool canRefresh() const { return bool(callbacks_.refresh); }
    bool canPickFiles() const { return bool(callbacks_.pickFiles) && !busy_; }
    bool canOpenFolder() const { return bool(callbacks_.openFolder); }
    bool canRetry() const { return bool(callbacks_.retry); }
    QVariantList tabEntries() const;

    // Whether the find block shows: in content mode, with find text, or while it has the focus.
    Q_INVOKABLE bool findBlockShown(bool focused) const;
    Q_INVOKABLE void editFind(const QString& text);
    // Enter in the name field: opens the first match, when there is one.
    Q_INVOKABLE void submitFind();
    Q_INVOKABLE void chooseMode(const QString& mode);
    Q_INVOKABLE void selectResult(const QString& path);
    Q_INVOKABLE void openFolder();
    Q_INVOKABLE void retry();
    Q_INVOKABLE void collapseAll();
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void pickFiles();
    Q_INVOKABLE void selectTab(const QString& tab);
    // Gives the file tree's behaviour (a VarnelFileTreeState) the explorer's rows: 28 high, in the
    // 12-point mono face.
    Q_INVOKABLE void lookAsExplorer(QObject* fileTreeState) const;

signals:
    void changed();

private:
    void rank();

    ExplorerCallbacks callbacks_;
    ExplorerFindMode mode_ = ExplorerFindMode::name;
    QString findText_;
    std::optional<QString> workspace_;
    // Made ready once per index, so a keystroke only ranks.
    std::optional<FileNameIndex> index_;
    FileNameResults results_;
    bool treeReady_ = false;
    std::optional<QString> treeError_;
    std::optional<QString> notice_;
    bool noticeIsError_ = false;
    bool busy_ = false;
    bool ignoreFallback_ = false;
    std::optional<QString> selected_;
};

} // namespace varnel::search_app
