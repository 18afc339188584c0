// The small view actions the commands run: showing the code panel, the explorer's find modes and
// opening a file at a position, with the keyboard focus handed over once the views were built.

#include "varnel/workbench/varnel_workbench_state.h"

namespace varnel::app {

void VarnelWorkbenchState::showCodePanel(search_app::NavigationTab tab,
                                         std::optional<search_app::ExplorerFindMode> explorerMode)
{
    // One rebuild for the whole change, so no view shows the sidebar expanded over the preview.
    if (sidebarCollapsed_) {
        sidebarCollapsed_ = false;
        if (inputs_.sidebarCollapsedChanged)
            inputs_.sidebarCollapsedChanged(false);
    }
    showsPreview_ = false;
    mode_ = VarnelShellMode::code;
    navigationTab_ = tab;
    if (explorerMode)
        explorerFindMode_ = *explorerMode;
    emit changed();
    // The top bar's branch button comes here, not through the tab switch: the panel needs its first
    // read all the same, or it stays on its reading line with every stage button off. The read
    // follows the frame that shows the panel, so the switch itself stays one change.
    if (tab == search_app::NavigationTab::sourceControl)
        frameScheduler()->addPostFrameCallback(this, [this] {
            if (mounted_ && navigationTab_ == search_app::NavigationTab::sourceControl)
                detach(refreshGitStatus(), QStringLiteral("the git status for the source-control tab"));
        });
}

void VarnelWorkbenchState::toggleSidebar()
{
    sidebarCollapsed_ = !sidebarCollapsed_;
    if (inputs_.sidebarCollapsedChanged)
        inputs_.sidebarCollapsedChanged(sidebarCollapsed_);
    showsPreview_ = false;
    emit changed();
}

void VarnelWorkbenchState::focusExplorer()
{
    showCodePanel(search_app::NavigationTab::explore, search_app::ExplorerFindMode::name);
    emit explorerFindRequested(search_app::ExplorerFindMode::name);
    // Which target is decided after the frame: the navigation view may attach its node in that build.
    frameScheduler()->addPostFrameCallback(this, [this] {
        if (!mounted_)
            return;
        emit focusRequested(navigationFocusAttached_ ? WorkbenchFocusTarget::navigation
                                                     : WorkbenchFocusTarget::explorerFindField);
    });
}

void VarnelWorkbenchState::showWorkspaceSearch()
{
    showCodePanel(search_app::NavigationTab::explore, search_app::ExplorerFindMode::content);
    emit explorerFindRequested(search_app::ExplorerFindMode::content);
    focusAfterFrame(WorkbenchFocusTarget::explorerFindField);
}

void VarnelWorkbenchState::focusAfterFrame(WorkbenchFocusTarget target)
{
    frameScheduler()->addPostFrameCallback(this, [this, target] {
        if (mounted_)
            emit focusRequested(target);
    });
}

QCoro::Task<bool> VarnelWorkbenchState::openAtLocation(QString path, int line, int column,
                                                       std::function<bool()> isCurrent)
{
    showCodePanel(search_app::NavigationTab::explore);
    const quint64 generation = openLocationGeneration_.next();
    const LifetimeGuard guard = lifetime_.guard();
    // A later open, the workbench leaving the window or the caller's own check all make this one stale.
    const std::function<bool()> current = [this, guard, generation, isCurrent] {
        return (guard.alive() && mounted_) && openLocationGeneration_.isCurrent(generation) && (!isCurrent || isCurrent());
    };
    const std::shared_ptr<editor_app::EditorSessionBloc> session = editorSession_;
    if (!session)
        co_return false;
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString displayName = slash < 0 ? path : path.mid(slash + 1);
    editor_app::EditorSessionBloc::OpenOptions options;
    options.isCurrent = current;
    options.preferExisting = true;
    options.reveal = editor_app::EditorSessionBloc::Reveal{column, line};
    QCoro::Task<bool> opening = session->openDocument(displayName, path, std::move(options));
    const bool opened = co_await std::move(opening);
    if (!opened || !current())
        co_return false;
    frameScheduler()->addPostFrameCallback(this, [this, current, path] {
        if (!current() || !editorSession_)
            return;
        const std::optional<editor_app::EditorTabId> active = editorSession_->state().activeTab();
        if (active && *active == editor_app::EditorTabId{editor_app::EditorFileTabId{path}})
            emit focusRequested(WorkbenchFocusTarget::editorBody);
    });
    co_return true;
}

QCoro::Task<bool> VarnelWorkbenchState::openProblem(language_app::ProblemEntryRef entry, std::function<bool()> isCurrent)
{
    if (!entry)
        co_return false;
    QCoro::Task<bool> opening = openAtLocation(entry->path, int(entry->line), int(entry->column), std::move(isCurrent));
    co_return co_await std::move(opening);
}

void VarnelWorkbenchState::setFrameScheduler(vexa_kit::FrameScheduler* scheduler)
{
    frameScheduler_ = scheduler;
}

vexa_kit::FrameScheduler* VarnelWorkbenchState::frameScheduler()
{
    if (frameScheduler_)
        return frameScheduler_;
    if (!ownFrameScheduler_)
        ownFrameScheduler_ = std::make_unique<vexa_kit::FrameScheduler>();
    return ownFrameScheduler_.get();
}

} // namespace varnel::app
