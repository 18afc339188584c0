// The workbench's find in files: the search state's events, opening a hit, whether a hit's file
// still exists, and replace-all over the open buffers through the ordinary save.

#include "varnel/workbench/varnel_workbench_state.h"

#include "core/domain/search_pattern.h"
#include "search_app/search/replace_all_in_buffers.h"

#include "base/failures.h"

#include <QDir>
#include <QFileInfo>

namespace varnel::app {

// A cleared search first resets what the workbench keeps for itself, the find text and the file
// index, and is then passed on like any other event. Before the first tree load there is no bloc,
// so an event then has at most this local effect.
void VarnelWorkbenchState::onSearchEvent(const search_app::SearchEvent& event)
{
    if (std::holds_alternative<search_app::SearchCleared>(event)) {
        findText_.clear();
        invalidateFileIndex();
        emit changed();
    }
    if (searchBloc_)
        searchBloc_->add(event);
}

QCoro::Task<bool> VarnelWorkbenchState::openSearchHit(workspace::SearchHit hit)
{
    // The local copy keeps the session alive through the wait below, even if tear-down drops
    // `editorSession_` meanwhile.
    const std::shared_ptr<editor_app::EditorSessionBloc> session = editorSession_;
    if (!session)
        co_return false;
    editor_app::EditorSessionBloc::OpenOptions options;
    options.reveal = editor_app::EditorSessionBloc::Reveal{.column = int(hit.column), .line = int(hit.line)};
    // For "lib/src/main.dart" the last slash is at 7, so the name is "main.dart". Without a slash
    // `lastIndexOf` gives -1 and the whole path is the name.
    const QString name = hit.path.mid(hit.path.lastIndexOf(QLatin1Char('/')) + 1);
    QCoro::Task<bool> opening = session->openDocument(name, hit.path, std::move(options));
    co_return co_await std::move(opening);
}

QCoro::Task<bool> VarnelWorkbenchState::searchHitExists(QString relativePath) const
{
    if (!root_)
        co_return false;
    // Only a file under the root counts; a path that climbs out of it is no hit of this workspace.
    const QString root = QDir::cleanPath(*root_);
    // `cleanPath` resolves ".." in the text of the path: with the root "/w/app", "../app2/a.txt"
    // becomes "/w/app2/a.txt". The slash added to the root in the next test matters, because
    // "/w/app" alone would be a prefix of that path too.
    const QString joined = QDir::cleanPath(root + QLatin1Char('/') + relativePath);
    if (!joined.startsWith(root + QLatin1Char('/')))
        co_return false;
    // False for a missing path and for a folder alike.
    co_return QFileInfo(joined).isFile();
}

QCoro::Task<void> VarnelWorkbenchState::replaceAll()
{
    // The guard and the shared copies are taken before the wait: the copies keep the session,
    // registry and bloc alive, and the guard tells afterwards whether `this` may still be touched.
    const LifetimeGuard guard = lifetime_.guard();
    const std::shared_ptr<editor_app::EditorSessionBloc> session = editorSession_;
    const std::shared_ptr<editor::DocumentBufferRegistry> buffers = buffers_;
    const std::shared_ptr<search_app::SearchBloc> bloc = searchBloc_;
    if (!session || !buffers || !bloc)
        co_return;
    // 1. and 2.
    const QList<QString> paths = bloc->collector().pathKeys();
    // Paths and state are copies from the same moment, so a search that changes while files are
    // being replaced alters neither the file list nor the pattern of this run.
    const search_app::SearchState state = bloc->state();
    const QRegularExpression pattern = core::searchPatternOf(state.query, state.isRegex, state.matchCase, state.wholeWord);
    // 3.
    search_app::FindOpenDocument find = [buffers](const QString& path) { return buffers->find(path); };
    search_app::EnsureDocumentOpen ensureOpen = [session](const QString& path) {
        editor_app::EditorSessionBloc::OpenOptions options;
        // A file that already has a tab is reused instead of getting another one.
        options.preferExisting = true;
        return session->openDocument(path.mid(path.lastIndexOf(QLatin1Char('/')) + 1), path, std::move(options));
    };
    search_app::SaveOpenDocument saving = [this, guard](const QString& path) -> QCoro::Task<core::HumanWriteResult> {
        // This runs once per saved file, possibly long after the start, so the guard comes before
        // any use of `this`.
        guard.check();
        return save(path);
    };
    QCoro::Task<search_app::ReplaceAllReport> replacing = search_app::replaceAllInBuffers(
        std::move(find), std::move(ensureOpen), paths, pattern, state.preserveCase, replaceText_, std::move(saving));
    const search_app::ReplaceAllReport report = co_await std::move(replacing);
    // 4.
    if (!(guard.alive() && mounted_))
        co_return;
    // Replaces the whole list, so a run without failures also removes those of the run before.
    replaceFailures_ = report.failures;
    emit changed();
}

void VarnelWorkbenchState::dismissReplaceFailures()
{
    if (replaceFailures_.isEmpty())
        return;
    replaceFailures_.clear();
    emit changed();
}

// ---- Source control

void VarnelWorkbenchState::selectCodePanelTab(search_app::NavigationTab tab)
{
    // This returns early when the tab is already selected, but the git status below is read all
    // the same.
    setNavigationTab(tab);
    // Reading at once also overtakes a refresh that waits for its delay.
    if (tab == search_app::NavigationTab::sourceControl)
        detach(refreshGitStatus(), QStringLiteral("the git status for the source-control tab"));
}

int VarnelWorkbenchState::changeCount() const
{
    if (!gitStatus_)
        return 0;
    // Other kinds of status carry no entries and count as 0, as does a status not read yet.
    if (const auto* changes = std::get_if<workspace::GitStatusChanges>(&*gitStatus_))
        return int(changes->entries.size());
    return 0;
}

int VarnelWorkbenchState::unsavedCount() const
{
    return buffers_ ? int(buffers_->dirtyPathKeys().size()) : 0;
}

} // namespace varnel::app
