/*
 * Turns the log controller's state into texts, rows and menus for QML, and passes the user's
 * actions back to it. The getters read the controller on every call and fall back to a default
 * when there is none. Actions change the controller, whose changed signal runs follow, which
 * updates the rows, refills the menus and then emits this model's own changed. Only the export's
 * progress and notice are tracked here, around a coroutine that may outlive the page.
 * createOperationalLogsPage sets the model up before it loads the view.
 */
#include "projects_app/operational_logs/operational_logs_page_model.h"

#include "base/async.h"
#include "projects_app/operational_logs/operational_log_connection_dialog.h"
#include "projects_app/operational_logs/operational_log_display.h"
#include "projects_app/views/project_view_factory.h"
#include "vexa_kit/animation/frame_scheduler.h"
#include "vexa_kit/app/vexa_kit_services.h"
#include "vexa_kit/menu/dropdown_menu_host.h"

#include <QTimer>

namespace varnel::projects_app {
namespace {

using vexa_core::CoreMenuItemKind;
using vexa_kit::MenuItemRecord;

// The order in which the level menu lists its checkboxes.
const QList<OperationalLogLevel> kMenuLevels{OperationalLogLevel::error, OperationalLogLevel::warning, OperationalLogLevel::info,
                                             OperationalLogLevel::debug, OperationalLogLevel::unknown};

// Lets handlers that return nothing start a coroutine without waiting for it; `what` describes the
// work to detach.
void runDetached(QCoro::Task<void> task, const char* what) { detach(std::move(task), QString::fromLatin1(what)); }

} // namespace

OperationalLogsPageModel::OperationalLogsPageModel(QObject* parent) : QObject(parent), presentConnection_(showOperationalLogConnection) {}

void OperationalLogsPageModel::setController(OperationalLogController* controller)
{
    if (controller_ == controller)
        return;
    // The old connection goes first, so that a controller no longer shown cannot trigger follow.
    disconnect(following_);
    controller_ = controller;
    if (controller_) {
        following_ = connect(controller_, &OperationalLogController::changed, this, &OperationalLogsPageModel::follow);
        // The field takes the controller's search only here. follow leaves it alone, so a change
        // signal in the middle of typing does not rewrite the text.
        searchText_.setText(controller_->search());
    }
    // Runs for a null controller too: the rows are emptied and the bindings read their fallbacks.
    follow();
}

void OperationalLogsPageModel::setContext(QQuickItem* context)
{
    if (context_ == context)
        return;
    context_ = context;
    emit changed();
}

// Rows come before the signal, so whoever handles changed finds rows and texts of the same state.
void OperationalLogsPageModel::follow()
{
    rows_.setEvents(controller_ ? controller_->visibleEvents() : QList<OperationalLogEvent>());
    fillMenus();
    emit changed();
}

// A project named Shop reads as "Shop · " followed by the environment's label; without a project
// the text asks the user to choose an app.
QString OperationalLogsPageModel::projectLabel() const
{
    const std::optional<ProjectEntry> project = controller_ ? controller_->selectedProject() : std::nullopt;
    if (!project)
        return QStringLiteral("앱 선택");
    return project->name + QStringLiteral(" · ") + label(controller_->environment());
}

// Without a controller the chip shows production, as rangeValue shows one hour, so neither is
// blank.
QString OperationalLogsPageModel::environmentValue() const
{
    return label(controller_ ? controller_->environment() : DeploymentEnvironment::production);
}

QString OperationalLogsPageModel::levelsValue() const { return controller_ ? operationalLogLevelsValue(controller_->levels()) : QString(); }

QString OperationalLogsPageModel::rangeValue() const
{
    return operationalLogRangeLabel(controller_ ? controller_->range() : Micros(std::chrono::hours(1)));
}

QString OperationalLogsPageModel::search() const { return controller_ ? controller_->search() : QString(); }

// Asks for a producer only to learn whether an export is possible, and drops it. This runs each
// time the binding is evaluated, so prepareExport should stay cheap and free of side effects.
bool OperationalLogsPageModel::exportEnabled() const { return !exporting_ && controller_ && controller_->prepareExport().has_value(); }

QString OperationalLogsPageModel::message() const { return controller_ ? controller_->message().value_or(QString()) : QString(); }

bool OperationalLogsPageModel::loading() const { return controller_ && controller_->loading(); }

// Needs both a chosen project and a connection; either one alone counts as not connected.
bool OperationalLogsPageModel::connected() const { return controller_ && controller_->selectedProject() && controller_->connection(); }

bool OperationalLogsPageModel::hasMore() const { return controller_ && controller_->batch() && controller_->batch()->hasMore; }

QString OperationalLogsPageModel::statusText() const
{
    // Null when nothing was read yet. The helper gets that null with a count of 0; otherwise the
    // count is of the events left after filtering, not of the whole batch.
    const OperationalLogBatch* batch = controller_ ? controller_->batch().get() : nullptr;
    return operationalLogStatusText(batch, batch ? controller_->visibleEvents().size() : 0);
}

QString OperationalLogsPageModel::detailsText() const { return operationalLogDetailsText(controller_ ? controller_->batch().get() : nullptr); }

bool OperationalLogsPageModel::remoteAllowed() const
{
    // The second test asks whether the callback is set, the third calls it. With no callback,
    // remote access counts as not allowed.
    return controller_ && controller_->access().remoteAllowed && controller_->access().remoteAllowed();
}

bool OperationalLogsPageModel::hasProject() const { return controller_ && controller_->selectedProject(); }

QString OperationalLogsPageModel::connectLabel() const { return hasProject() ? QStringLiteral("로그 연결") : QStringLiteral("앱 선택"); }

// Without a project the button only leads back to the apps, which needs no remote permission; with
// one it opens the connection dialog, which does.
bool OperationalLogsPageModel::connectEnabled() const { return !hasProject() || remoteAllowed(); }

// Each of the four menu setters fills the menus at once, because a host may arrive after the last
// change of the controller and would otherwise stay empty until the next one.
void OperationalLogsPageModel::setProjectMenu(vexa_kit::DropdownMenuHost* host)
{
    projectMenu_ = host;
    fillMenus();
    emit menusChanged();
}

void OperationalLogsPageModel::setEnvironmentMenu(vexa_kit::DropdownMenuHost* host)
{
    environmentMenu_ = host;
    fillMenus();
    emit menusChanged();
}

void OperationalLogsPageModel::setLevelsMenu(vexa_kit::DropdownMenuHost* host)
{
    levelsMenu_ = host;
    fillMenus();
    emit menusChanged();
}

void OperationalLogsPageModel::setRangeMenu(vexa_kit::DropdownMenuHost* host)
{
    rangeMenu_ = host;
    fillMenus();
    emit menusChanged();
}

// Rebuilds the items of every host that is set. The selected and checked marks are plain values
// copied into the items, so they are right only until the controller changes; follow therefore
// calls this each time.
void OperationalLogsPageModel::fillMenus()
{
    if (!controller_)
        return;
    // The item callbacks are kept by the menus and may run after the controller or this model is
    // gone. They hold guarded pointers and test them, and must not capture `this` or `controller_`
    // directly.
    const QPointer<OperationalLogController> logs = controller_;
    const QPointer<OperationalLogsPageModel> self(this);
    if (projectMenu_) {
        QList<MenuItemRecord> items;
        for (const ProjectEntry& entry : controller_->access().projects()) {
            // A project whose folder is missing cannot be chosen here.
            if (entry.missing)
                continue;
            // The path identifies the project, both for the mark and for the selection, so two
            // projects of the same name stay apart. The callback holds its own copy because
            // `entry` ends with the loop.
            items.append({.label = entry.name,
                          .kind = CoreMenuItemKind::radio,
                          .onChanged = [logs, path = entry.path](bool) {
                              if (logs)
                                  runDetached(logs->selectProject(path), "selecting a project's logs");
                          },
                          .radioSelected = controller_->projectPath() == entry.path});
        }
        items.append({.kind = CoreMenuItemKind::divider});
        items.append({.label = QStringLiteral("모든 앱 보기"), .onSelected = [self] {
                          if (self)
                              self->back();
                      }});
        projectMenu_->setItems(items);
    }
    if (environmentMenu_) {
        QList<MenuItemRecord> items;
        for (const DeploymentEnvironment environment : allDeploymentEnvironments)
            items.append({.label = label(environment),
                          .kind = CoreMenuItemKind::radio,
                          .onChanged = [logs, environment](bool) {
                              if (logs)
                                  runDetached(logs->selectEnvironment(environment), "selecting a log environment");
                          },
                          .radioSelected = controller_->environment() == environment});
        environmentMenu_->setItems(items);
    }
    if (levelsMenu_) {
        QList<MenuItemRecord> items;
        for (const OperationalLogLevel level : kMenuLevels)
            items.append({.label = label(level),
                          .kind = CoreMenuItemKind::checkbox,
                          .onChanged = [logs, level](bool on) {
                              // Reads the levels at the moment of the click, not those from when
                              // the menu was filled, so toggling one level keeps later changes to
                              // the others.
                              if (logs)
                                  logs->setLevels(toggledOperationalLogLevels(logs->levels(), level, on));
                          },
                          .checked = controller_->levels().contains(level)});
        levelsMenu_->setItems(items);
    }
    if (rangeMenu_) {
        QList<MenuItemRecord> items;
        // The choices come from the controller's own ranges, so the menu cannot offer a length
        // that is not among them.
        for (const Micros range : OperationalLogController::kRanges)
            items.append({.label = operationalLogRangeLabel(range),
                          .kind = CoreMenuItemKind::radio,
                          .onChanged = [logs, range](bool) {
                              if (logs)
                                  runDetached(logs->setRange(range), "choosing a log range");
                          },
                          .radioSelected = controller_->range() == range});
        rangeMenu_->setItems(items);
    }
}

void OperationalLogsPageModel::shown()
{
    const QPointer<OperationalLogsPageModel> self(this);
    // Runs later, so it looks at the model and its controller again at that time; a controller set
    // after shown() is the one that gets initialised.
    const auto initialize = [self] {
        if (self && self->controller_)
            runDetached(self->controller_->initialize(self->workspaceRoot_.value_or(QString())), "initialising the logs page");
    };
    // Without a frame scheduler a zero timer waits for the next turn of the event loop instead.
    // `this` as its context cancels the call when the model is destroyed first.
    if (vexa_kit::FrameScheduler* scheduler = vexa_kit::VexaKitServices::of(this).frameScheduler())
        scheduler->addPostFrameCallback(this, initialize);
    else
        QTimer::singleShot(0, this, initialize);
}

void OperationalLogsPageModel::refresh()
{
    if (controller_)
        runDetached(controller_->refresh(), "refreshing the logs");
}

void OperationalLogsPageModel::back()
{
    if (back_)
        back_();
}

// The filtered rows are not touched here; they arrive through follow once the controller reports
// its change.
void OperationalLogsPageModel::editSearch(const QString& text)
{
    if (controller_)
        controller_->setSearch(text);
}

void OperationalLogsPageModel::openConnection()
{
    // Permission is asked again at the click, since it may have changed after the button was last
    // drawn.
    if (controller_ && presentConnection_ && remoteAllowed())
        runDetached(presentConnection_(context_, controller_), "showing the log connection");
}

void OperationalLogsPageModel::connectOrChoose()
{
    if (hasProject())
        openConnection();
    else
        back();
}

void OperationalLogsPageModel::exportLogs()
{
    // One export at a time: runExport sets `exporting_` before it first suspends and clears it
    // when the save ends.
    if (exporting_ || !controller_ || !save_)
        return;
    // Taken before the coroutine starts, so when there is nothing to export the previous notice
    // stays and the page does not flicker through an exporting state.
    std::optional<OperationalLogController::ExportProducer> producer = controller_->prepareExport();
    if (!producer)
        return;
    runDetached(runExport(std::move(*producer)), "exporting the logs");
}

// Saves through `save_` and reports the outcome as a notice. A save that returns false wrote no
// file and leaves the notice empty, so a user who cancels sees neither success nor failure.
QCoro::Task<void> OperationalLogsPageModel::runExport(OperationalLogController::ExportProducer producer)
{
    // The page may close while the save is awaited, destroying this model. After the co_await no
    // member may be used until this pointer has been tested.
    const QPointer<OperationalLogsPageModel> self(this);
    exporting_ = true;
    notice_.clear();
    // Announces the start: the old notice disappears and exportEnabled turns false.
    emit changed();
    const QString name = operationalLogExportName(controller_->environment());
    // Held in the coroutine, not in the member, because the model may already be gone when the
    // result is known.
    std::optional<QString> notice;
    try {
        // Called inside the try, so an error thrown before a task is even returned also ends in
        // the failure notice.
        QCoro::Task<bool> saving = save_(name, std::move(producer));
        if (co_await std::move(saving))
            notice = exported;
    } catch (...) {
        // Every exception stops here; otherwise `exporting_` would stay true and block all later
        // exports.
        notice = exportFailed;
    }
    if (!self)
        co_return;
    if (notice)
        notice_ = *notice;
    exporting_ = false;
    emit changed();
}

// The model has no parent until the page exists. On failure it is deleted here; on success the
// page owns it, and both are destroyed together.
QQuickItem* createOperationalLogsPage(QQuickItem* parent, OperationalLogController* controller, std::function<void()> back,
                                      std::optional<QString> workspaceRoot, OperationalLogSave save)
{
    auto* model = new OperationalLogsPageModel();
    model->setBack(std::move(back));
    model->setWorkspaceRoot(std::move(workspaceRoot));
    model->setSave(std::move(save));
    // Set before the view loads, so its first bindings already read the controller's values.
    model->setController(controller);
    QQuickItem* page =
        createProjectView(parent, QStringLiteral("OperationalLogsPage.qml"), {{QStringLiteral("model"), QVariant::fromValue<QObject*>(model)}});
    if (!page) {
        delete model;
        return nullptr;
    }
    model->setParent(page);
    // Has to wait for the page, which is itself the item over which the connection dialog is
    // shown.
    model->setContext(page);
    return page;
}

} // namespace varnel::projects_app
