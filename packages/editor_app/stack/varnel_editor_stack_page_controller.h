#pragma once
// What one editor group's page shows, from the fields the workbench passes on every rebuild: the tab
// strip's chips, the banners of the active tab and its body. The page keeps nothing of its own; every
// action goes to a field's callback, and a control whose callback is absent is disabled.

#include "editor/diagnostics/varnel_semantic_token_sink.h"
#include "editor/theme/varnel_syntax_scheme.h"
#include "editor/view/varnel_gutter_diagnostic.h"
#include "editor/webeditor/varnel_monaco_surface.h"
#include "editor_app/stack/editor_stack_banners.h"
#include "editor_app/tab_drag/editor_tab_dnd.h"
#include "editor_app/tabs/editor_tab_data.h"
#include "ui/agent/varnel_agent_file_activity.h"
#include "ui/agent/varnel_task_file_mark.h"

#include <QHash>
#include <QObject>
#include <QRectF>
#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

namespace varnel::editor_app {

struct VarnelEditorStackPageFields {
    qint64 groupId = 0;
    QList<EditorTabData> tabs;
    qsizetype activeIndex = 0;
    // None: the scheme that matches the theme's brightness.
    std::optional<editor::VarnelSyntaxScheme> syntaxScheme;
    // Given to the active group's page only.
    QPointer<QQuickItem> focusItem;
    QPointer<editor::VarnelSemanticTokenSink> tokenSink;
    // Path key to the document's file address.
    std::function<QString(const QString&)> documentAddress;
    QHash<QString, editor::VarnelGutterDiagnostics> gutterMarks;
    std::function<void(qsizetype)> onSelectTab;
    std::function<void(const EditorTabId&)> onCloseTab;
    std::function<void()> onOpenFile;
    std::function<void(const QString&)> onRetrySave;
    std::function<void(const QString&)> onReloadFromDisk;
    std::function<void(const QString&)> onKeepMyEdits;
    // Shown under the tab strip.
    QPointer<QQmlComponent> header;
    // The task list's marks on a path key; none: no task-file banner.
    std::function<QList<ui::VarnelTaskFileMark>(const QString&)> taskMarks;
    std::function<void(const ui::VarnelTaskFileMark&)> onShowTask;
    std::function<void(const QString&)> onDismissTaskMarks;
    // The files agents are writing now, shown above the group whatever tab is active; none: no
    // activity view at all.
    std::optional<QList<ui::VarnelAgentFileActivityEntry>> agentActivity;
    std::optional<EditorTabDnd> dnd;
    // Path key to the file's absolute path. Only when given are the group's loaded files edited in one
    // web-editor surface, kept mounted while another tab is shown; the workbench gives none.
    std::function<QString(const QString&)> absolutePathOf;
    editor::VarnelMonacoHistoryHandoff* historyHandoff = nullptr;
    editor::VarnelMonacoInteractionPort* interactionController = nullptr;
};

class VarnelEditorStackPageController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The editor stack page's controller is made in C++.")
    Q_PROPERTY(QString groupId READ groupIdText NOTIFY fieldsChanged)
    // One map per tab: label, keyPart, isTool, active, dirty, externalBadge ("" for none).
    Q_PROPERTY(QVariantList tabs READ tabs NOTIFY fieldsChanged)
    Q_PROPERTY(int shownIndex READ shownIndex NOTIFY fieldsChanged)
    Q_PROPERTY(bool hasTabs READ hasTabs NOTIFY fieldsChanged)
    Q_PROPERTY(bool isSplit READ isSplit NOTIFY fieldsChanged)
    Q_PROPERTY(bool isActiveGroup READ isActiveGroup NOTIFY fieldsChanged)
    Q_PROPERTY(bool hasDnd READ hasDnd NOTIFY fieldsChanged)
    // "empty", "loading", "ready", "unreadable", "image" or "tool".
    Q_PROPERTY(QString bodyKind READ bodyKind NOTIFY fieldsChanged)
    // Changes whenever the shown tab does, so the body is built again for another tab.
    Q_PROPERTY(QString bodyKey READ bodyKey NOTIFY fieldsChanged)
    Q_PROPERTY(QString unreadableMessage READ unreadableMessage NOTIFY fieldsChanged)
    Q_PROPERTY(QString imagePath READ imagePath NOTIFY fieldsChanged)
    Q_PROPERTY(QQmlComponent* toolView READ toolView NOTIFY fieldsChanged)
    Q_PROPERTY(QQmlComponent* header READ header NOTIFY fieldsChanged)
    // The active file tab's task marks; empty: no task-file banner.
    Q_PROPERTY(QVariantList taskMarks READ taskMarks NOTIFY fieldsChanged)
    Q_PROPERTY(bool canDismissTaskMarks READ canDismissTaskMarks NOTIFY fieldsChanged)
    // Whether the page has an agent-activity view, and its entries (VarnelAgentFileActivityEntry).
    Q_PROPERTY(bool showsAgentActivity READ showsAgentActivity NOTIFY fieldsChanged)
    Q_PROPERTY(QVariantList agentActivity READ agentActivity NOTIFY fieldsChanged)
    Q_PROPERTY(bool showsExternalBanner READ showsExternalBanner NOTIFY fieldsChanged)
    Q_PROPERTY(QString externalTitle READ externalTitle NOTIFY fieldsChanged)
    Q_PROPERTY(QString externalMessage READ externalMessage NOTIFY fieldsChanged)
    Q_PROPERTY(bool offersReload READ offersReload NOTIFY fieldsChanged)
    Q_PROPERTY(bool canReload READ canReload NOTIFY fieldsChanged)
    Q_PROPERTY(bool canKeepMyEdits READ canKeepMyEdits NOTIFY fieldsChanged)
    Q_PROPERTY(bool showsSaveBanner READ showsSaveBanner NOTIFY fieldsChanged)
    Q_PROPERTY(QString saveTitle READ saveTitle NOTIFY fieldsChanged)
    Q_PROPERTY(QString saveMessage READ saveMessage NOTIFY fieldsChanged)
    Q_PROPERTY(QString saveFailure READ saveFailure NOTIFY fieldsChanged)
    Q_PROPERTY(bool canRetrySave READ canRetrySave NOTIFY fieldsChanged)
    Q_PROPERTY(bool canOpenFile READ canOpenFile NOTIFY fieldsChanged)
    Q_PROPERTY(bool canSelect READ canSelect NOTIFY fieldsChanged)
    Q_PROPERTY(bool canClose READ canClose NOTIFY fieldsChanged)
    Q_PROPERTY(bool usesMonaco READ usesMonaco NOTIFY fieldsChanged)

public:
    explicit VarnelEditorStackPageController(VarnelEditorStackPageFields fields = {}, QObject* parent = nullptr);

    const VarnelEditorStackPageFields& fields() const { return fields_; }
    // The workbench's rebuild.
    void setFields(VarnelEditorStackPageFields fields);

    // The tab the body shows, or none without tabs.
    const EditorTabData* shownTab() const;

    QString groupIdText() const { return QString::number(fields_.groupId); }
    QVariantList tabs() const;
    int shownIndex() const;
    bool hasTabs() const { return !fields_.tabs.isEmpty(); }
    bool isSplit() const { return fields_.dnd && fields_.dnd->isSplit; }
    bool isActiveGroup() const { return fields_.dnd && fields_.dnd->isActiveGroup; }
    bool hasDnd() const { return fields_.dnd.has_value(); }
    QString bodyKind() const;
    QString bodyKey() const;
    QString unreadableMessage() const;
    QString imagePath() const;
    QQmlComponent* toolView() const;
    QQmlComponent* header() const { return fields_.header; }
    QVariantList taskMarks() const;
    bool canDismissTaskMarks() const { return bool(fields_.onDismissTaskMarks); }
    bool showsAgentActivity() const { return fields_.agentActivity.has_value(); }
    QVariantList agentActivity() const;
    bool showsExternalBanner() const { return externalBanner_.has_value(); }
    QString externalTitle() const { return externalBanner_ ? externalBanner_->title : QString(); }
    QString externalMessage() const { return externalBanner_ ? externalBanner_->message : QString(); }
    bool offersReload() const;
    bool canReload() const { return bool(fields_.onReloadFromDisk); }
    bool canKeepMyEdits() const { return bool(fields_.onKeepMyEdits); }
    bool showsSaveBanner() const { return saveBanner_.has_value(); }
    QString saveTitle() const { return saveBanner_ ? saveBanner_->title : QString(); }
    QString saveMessage() const { return saveBanner_ ? saveBanner_->message : QString(); }
    QString saveFailure() const;
    bool canRetrySave() const { return bool(fields_.onRetrySave); }
    bool canOpenFile() const { return bool(fields_.onOpenFile); }
    bool canSelect() const { return bool(fields_.onSelectTab); }
    bool canClose() const { return bool(fields_.onCloseTab); }
    bool usesMonaco() const { return bool(fields_.absolutePathOf); }
    // The web-editor surface's inputs: the loaded file tabs in tab order, the shown one when it is one.
    editor::VarnelMonacoSurfaceInputs monacoSurfaceInputs() const;

    Q_INVOKABLE void selectTab(int index);
    Q_INVOKABLE void closeTab(int index);
    Q_INVOKABLE void openFile();
    Q_INVOKABLE void retrySave();
    Q_INVOKABLE void showTask(const QVariant& mark);
    Q_INVOKABLE void dismissTaskMarks();
    Q_INVOKABLE void reloadFromDisk();
    Q_INVOKABLE void keepMyEdits();
    // Tab drags (only with drag and drop wiring). A drag names its tab by key part.
    Q_INVOKABLE QString dropZoneOf(double x, double y, double width, double height) const;
    Q_INVOKABLE QRectF previewRectOf(const QString& zone, double width, double height) const;
    // Whether the body refuses a drag from `sourceGroupId`.
    Q_INVOKABLE bool bodyRefuses(const QString& sourceGroupId) const;
    // Whether a body drop in `zone` would change nothing (and so shows no preview).
    Q_INVOKABLE bool isNoOpDrop(const QString& sourceGroupId, const QString& zone) const;
    Q_INVOKABLE void moveTab(const QString& keyPart, const QString& sourceGroupId, const QString& label, int index);
    Q_INVOKABLE void dropOnBody(const QString& keyPart, const QString& sourceGroupId, const QString& label,
                                const QString& zone);
    // Hands the shown tab's document, modes, marks and scheme to the page's editor view.
    Q_INVOKABLE void attachEditor(QQuickItem* view) const;
    // Gives the editor view the colours of the theme it is shown in now.
    Q_INVOKABLE void applyTheme(QQuickItem* view) const;

signals:
    void fieldsChanged();

private:
    std::optional<EditorTabDrag> dragOf(const QString& keyPart, const QString& sourceGroupId, const QString& label) const;

    VarnelEditorStackPageFields fields_;
    std::optional<EditorBannerText> externalBanner_;
    std::optional<EditorBannerText> saveBanner_;
};

} // namespace varnel::editor_app
