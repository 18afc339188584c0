/*
 * Feeds the store-screen views: it loads a folder's captures, publishes their bytes as image URLs
 * and opens a viewer for one of them. Loading starts when the QML component is complete, and again
 * on a changed input or a reload. Each load takes a new generation number, and only the newest may
 * store its result. captures_ and sources_ run in parallel, index by index, and are filled and
 * cleared together.
 */
#include "projects_app/screens/project_screens_model.h"

#include "base/async.h"
#include "projects_app/screens/project_screen_images.h"
#include "projects_app/views/project_view_factory.h"
#include "vexa_core/component/contracts/dialog/core_dialog_style.h"

#include <QQmlEngine>

namespace varnel::projects_app {

ProjectScreensModel::ProjectScreensModel(QObject* parent) : QObject(parent) {}

// Published bytes live in a process-wide table, so they would stay there after the model if not
// withdrawn.
ProjectScreensModel::~ProjectScreensModel() { clearCaptures(); }

void ProjectScreensModel::setProjectDirectory(const QString& directory)
{
    if (directory == projectDirectory_)
        return;
    projectDirectory_ = directory;
    emit inputsChanged();
    // While QML is still assigning the initial properties nothing is loaded; componentComplete()
    // then loads once with both values in place.
    if (complete_)
        detach(load(), QStringLiteral("loading store screens"));
}

void ProjectScreensModel::setFolder(const QString& folder)
{
    if (folder == folder_)
        return;
    folder_ = folder;
    emit inputsChanged();
    if (complete_)
        detach(load(), QStringLiteral("loading store screens"));
}

void ProjectScreensModel::setContext(QQuickItem* context)
{
    if (context_ == context)
        return;
    context_ = context;
    emit inputsChanged();
}

void ProjectScreensModel::componentComplete()
{
    complete_ = true;
    ProjectScreenImages::installIn(qmlEngine(this));
    detach(load(), QStringLiteral("loading store screens"));
}

QVariantList ProjectScreensModel::captures() const
{
    QVariantList list;
    for (qsizetype i = 0; i < captures_.size(); ++i) {
        const ProjectScreenCapture& capture = captures_.at(i);
        const ProjectScreenKind kind = capture.kind();
        list.append(QVariantMap{
            {QStringLiteral("fileName"), capture.fileName},
            {QStringLiteral("title"), capture.title},
            {QStringLiteral("tablet"), kind == ProjectScreenKind::tablet},
            {QStringLiteral("landscape"), kind == ProjectScreenKind::landscape},
            {QStringLiteral("source"), sources_.value(i)},
            {QStringLiteral("tooltip"), capture.title + QStringLiteral(" 열기 · F5 새로고침")},
        });
    }
    return list;
}

// The first phone capture is preferred, else the first of any kind; -1 means there are none.
int ProjectScreensModel::previewIndex() const
{
    for (qsizetype i = 0; i < captures_.size(); ++i) {
        if (captures_.at(i).kind() == ProjectScreenKind::phone)
            return int(i);
    }
    return captures_.isEmpty() ? -1 : 0;
}

// A tile of at least 200 plus a gap of 16 makes 216, and the added 16 makes up for the last tile
// having no gap. A width of 632 gives 648 / 216 = 3 columns, each (632 - 32) / 3 = 200 wide.
int ProjectScreensModel::columnsFor(qreal width) { return qBound(1, int((width + 16) / 216), 5); }

qreal ProjectScreensModel::tileWidthFor(qreal width)
{
    const int columns = columnsFor(width);
    return (width - 16 * (columns - 1)) / columns;
}

void ProjectScreensModel::reload()
{
    ++reloadCounter_;
    detach(load(), QStringLiteral("loading store screens"));
}

void ProjectScreensModel::clearCaptures()
{
    for (const QString& source : std::as_const(sources_))
        ProjectScreenImages::withdraw(source);
    sources_.clear();
    captures_.clear();
}

QCoro::Task<void> ProjectScreensModel::load()
{
    // The model may be destroyed while the catalog is read. The pointer then becomes null, and
    // members are reached only through it after the wait.
    QPointer<ProjectScreensModel> self(this);
    const quint64 mine = ++generation_;
    clearCaptures();
    loading_ = true;
    failed_ = false;
    emit stateChanged();
    const ProjectScreenCatalog catalog(projectDirectory_, folder_);
    QList<ProjectScreenCapture> loaded;
    bool failed = false;
    try {
        loaded = co_await catalog.load();
    } catch (...) {
        failed = true;
    }
    // A newer load has already cleared the lists and set the flags, so an overtaken one leaves
    // without touching them.
    if (!self || self->generation_ != mine)
        co_return;
    self->loading_ = false;
    self->failed_ = failed;
    self->captures_ = std::move(loaded);
    for (const ProjectScreenCapture& capture : std::as_const(self->captures_))
        self->sources_.append(ProjectScreenImages::publish(capture.bytes));
    emit self->stateChanged();
}

void ProjectScreensModel::open(int index)
{
    // The index comes from the view and may be out of date. view() reads the lists before its
    // first wait, so this check still holds there.
    if (index >= 0 && index < captures_.size())
        detach(view(index), QStringLiteral("showing a store screen"));
}

QCoro::Task<void> ProjectScreensModel::view(int index)
{
    QPointer<ProjectScreensModel> self(this);
    auto* viewer = new ProjectScreenViewerModel(captures_.at(index).title, sources_.value(index));
    QCoro::Task<QVariant> showing =
        showProjectDialog(context_, QStringLiteral("ProjectScreenViewer.qml"), viewer, {.name = QStringLiteral("project.screen.viewer")});
    const QVariant answer = co_await std::move(showing);
    // A true answer from the viewer asks for a reload; the model may have gone while the dialog
    // was open.
    if (self && answer.toBool())
        self->reload();
}

// Title and image URL are the viewer's own copies, so it holds no reference to the gallery model's
// lists.
ProjectScreenViewerModel::ProjectScreenViewerModel(QString title, QString source, QObject* parent)
    : QObject(parent), title_(std::move(title)), source_(std::move(source))
{
}

QVariant ProjectScreenViewerModel::dialogStyle() const
{
    return QVariant::fromValue(vexa_core::CoreDialogStyle{.panelMaxWidth = 800});
}

} // namespace varnel::projects_app
