#pragma once
// The logs page's state over the application's one log controller: the texts of the header, the
// filter chips and the results panel, the four menus, the export with its notice, and the first
// initialisation after the page's first frame. The page holds no log state of its own; leaving and
// coming back shows what the controller holds.
#include "projects_app/operational_logs/operational_log_controller.h"
#include "projects_app/operational_logs/operational_log_rows.h"
#include "vexa_kit/menu/dropdown_menu_host.h"
#include "vexa_kit/text_field/text_editing_controller.h"

#include <QPointer>
#include <QQuickItem>
#include <functional>
#include <optional>

namespace varnel::projects_app {

// Writes the export under the suggested name: whether a file was written. Write errors pass on.
using OperationalLogSave = std::function<QCoro::Task<bool>(QString suggestedName, OperationalLogController::ExportProducer producer)>;
// Shows the connection dialog over `context` and completes when it closed.
using OperationalLogConnectionPresenter = std::function<QCoro::Task<void>(QQuickItem* context, OperationalLogController* controller)>;

class OperationalLogsPageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* context READ context WRITE setContext NOTIFY changed)
    Q_PROPERTY(QString projectLabel READ projectLabel NOTIFY changed)
    Q_PROPERTY(QString environmentValue READ environmentValue NOTIFY changed)
    Q_PROPERTY(QString levelsValue READ levelsValue NOTIFY changed)
    Q_PROPERTY(QString rangeValue READ rangeValue NOTIFY changed)
    Q_PROPERTY(QString search READ search NOTIFY changed)
    // The search field's text, at first the controller's search.
    Q_PROPERTY(varnel::vexa_kit::TextEditingController* searchText READ searchText CONSTANT)
    Q_PROPERTY(bool exportEnabled READ exportEnabled NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(QString notice READ notice NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool connected READ connected NOTIFY changed)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY changed)
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed)
    Q_PROPERTY(QString detailsText READ detailsText NOTIFY changed)
    Q_PROPERTY(bool remoteAllowed READ remoteAllowed NOTIFY changed)
    Q_PROPERTY(bool hasProject READ hasProject NOTIFY changed)
    Q_PROPERTY(QString connectLabel READ connectLabel NOTIFY changed)
    Q_PROPERTY(bool connectEnabled READ connectEnabled NOTIFY changed)
    Q_PROPERTY(varnel::projects_app::OperationalLogRows* rows READ rows CONSTANT)
    Q_PROPERTY(varnel::vexa_kit::DropdownMenuHost* projectMenu READ projectMenu WRITE setProjectMenu NOTIFY menusChanged)
    Q_PROPERTY(varnel::vexa_kit::DropdownMenuHost* environmentMenu READ environmentMenu WRITE setEnvironmentMenu NOTIFY menusChanged)
    Q_PROPERTY(varnel::vexa_kit::DropdownMenuHost* levelsMenu READ levelsMenu WRITE setLevelsMenu NOTIFY menusChanged)
    Q_PROPERTY(varnel::vexa_kit::DropdownMenuHost* rangeMenu READ rangeMenu WRITE setRangeMenu NOTIFY menusChanged)

public:
    static inline const QString exported = QStringLiteral("조회한 로그를 내려받았어요.");
    static inline const QString exportFailed = QStringLiteral("로그를 저장하지 못했어요. 저장 위치를 다시 확인해 주세요.");

    explicit OperationalLogsPageModel(QObject* parent = nullptr);

    // The controller outlives the page.
    void setController(OperationalLogController* controller);
    OperationalLogController* controller() const { return controller_; }
    void setBack(std::function<void()> back) { back_ = std::move(back); }
    void setWorkspaceRoot(std::optional<QString> root) { workspaceRoot_ = std::move(root); }
    void setSave(OperationalLogSave save) { save_ = std::move(save); }
    // The package's dialog unless set.
    void setConnectionPresenter(OperationalLogConnectionPresenter presenter) { presentConnection_ = std::move(presenter); }

    QQuickItem* context() const { return context_; }
    void setContext(QQuickItem* context);
    QString projectLabel() const;
    QString environmentValue() const;
    QString levelsValue() const;
    QString rangeValue() const;
    QString search() const;
    bool exportEnabled() const;
    QString message() const;
    const QString& notice() const { return notice_; }
    bool exporting() const { return exporting_; }
    bool loading() const;
    bool connected() const;
    bool hasMore() const;
    QString statusText() const;
    QString detailsText() const;
    bool remoteAllowed() const;
    bool hasProject() const;
    QString connectLabel() const;
    bool connectEnabled() const;
    OperationalLogRows* rows() { return &rows_; }
    vexa_kit::TextEditingController* searchText() { return &searchText_; }

    vexa_kit::DropdownMenuHost* projectMenu() const { return projectMenu_; }
    void setProjectMenu(vexa_kit::DropdownMenuHost* host);
    vexa_kit::DropdownMenuHost* environmentMenu() const { return environmentMenu_; }
    void setEnvironmentMenu(vexa_kit::DropdownMenuHost* host);
    vexa_kit::DropdownMenuHost* levelsMenu() const { return levelsMenu_; }
    void setLevelsMenu(vexa_kit::DropdownMenuHost* host);
    vexa_kit::DropdownMenuHost* rangeMenu() const { return rangeMenu_; }
    void setRangeMenu(vexa_kit::DropdownMenuHost* host);

    // Wider than 850 the filter bar is one row.
    Q_INVOKABLE bool oneRow(qreal width) const { return width > 850; }
    // The table is at least 540 wide at the text scale.
    Q_INVOKABLE qreal tableWidth(qreal available, qreal scale) const { return std::max(available, 540 * scale); }

    // Calls initialize once the page has drawn its first frame.
    Q_INVOKABLE void shown();
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void back();
    Q_INVOKABLE void editSearch(const QString& text);
    Q_INVOKABLE void openConnection();
    // The connect state's button: the dialog with a project, else back to all apps.
    Q_INVOKABLE void connectOrChoose();
    Q_INVOKABLE void exportLogs();

signals:
    void changed();
    void menusChanged();

private:
    void follow();
    void fillMenus();
    QCoro::Task<void> runExport(OperationalLogController::ExportProducer producer);

    QPointer<OperationalLogController> controller_;
    QPointer<QQuickItem> context_;
    std::function<void()> back_;
    std::optional<QString> workspaceRoot_;
    OperationalLogSave save_;
    OperationalLogConnectionPresenter presentConnection_;
    OperationalLogRows rows_;
    vexa_kit::TextEditingController searchText_;
    QString notice_;
    bool exporting_ = false;
    QPointer<vexa_kit::DropdownMenuHost> projectMenu_;
    QPointer<vexa_kit::DropdownMenuHost> environmentMenu_;
    QPointer<vexa_kit::DropdownMenuHost> levelsMenu_;
    QPointer<vexa_kit::DropdownMenuHost> rangeMenu_;
    QMetaObject::Connection following_;
};

// The page under `parent` over `controller`; null when the view fails to load.
QQuickItem* createOperationalLogsPage(QQuickItem* parent, OperationalLogController* controller, std::function<void()> back,
                                      std::optional<QString> workspaceRoot, OperationalLogSave save);

} // namespace varnel::projects_app
