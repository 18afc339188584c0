/*
 * Drives the environment page: choosing a folder or an environment starts a load, and the loaded
 * document feeds the rows and is the base for imports and edits. Work runs in coroutines that copy
 * what they need before waiting, then check that the model still exists and that its generation is
 * unchanged before touching it. Only a load moves the generation on; imports and edits remember
 * the one they started under. Store errors are caught here for loads and imports, while a failed
 * edit travels back to the editor dialog.
 */
#include "projects_app/environment/project_environment_page_model.h"

#include "base/async.h"
#include "base/failures.h"
#include "projects_app/environment/environment_display.h"
#include "projects_app/environment/project_environment_dialogs.h"
#include "projects_app/views/project_view_factory.h"

namespace varnel::projects_app {

QString environmentImportQuestionText(const QString& fileName, const EnvironmentValues& values)
{
    QStringList names;
    // With 25 variables the text gives the count 25, lists 20 names and ends in an ellipsis; with
    // exactly 20 there is no ellipsis.
    for (qsizetype i = 0; i < values.size() && i < 20; ++i)
        names.append(values.at(i).first);
    QString listed = names.join(QStringLiteral(", "));
    if (values.size() > 20)
        listed += QStringLiteral("…");
    return fileName + QStringLiteral("에 ") + QString::number(values.size())
           + QStringLiteral("개 변수를 합칩니다. 같은 이름의 값은 바뀝니다.\n\n") + listed;
}

// The picker has no default, unlike the two dialogs.
ProjectEnvironmentPageModel::ProjectEnvironmentPageModel(QObject* parent)
    : QObject(parent), askImport_(askEnvironmentImport), presentEditor_(showEnvironmentEditor)
{
}

// Late results of running work find the generation moved on and leave the model alone.
ProjectEnvironmentPageModel::~ProjectEnvironmentPageModel() = default;

void ProjectEnvironmentPageModel::setFolder(const QString& folder)
{
    // Testing `store_` as well lets the first call through even for an empty folder, which equals
    // the initial `folder_`.
    if (store_ && folder == folder_)
        return;
    folder_ = folder;
    store_ = std::make_shared<ProjectEnvironmentStore>(folder, writerFactory_);
    // Must be set before the load starts, because loadAction() reads `environment_`. A folder
    // change is not held back by `busy_`; the new load's generation makes running work stale
    // instead.
    environment_ = ProjectEnvironment::development;
    detach(loadAction(), QStringLiteral("loading an environment file"));
}

void ProjectEnvironmentPageModel::setContext(QQuickItem* context)
{
    if (context_ == context)
        return;
    context_ = context;
    emit changed();
}

// A position in this list is the index select() casts back to the enum, so the order must follow
// the enumerators, and environmentKeys() must keep the same order.
QStringList ProjectEnvironmentPageModel::environmentLabels() const
{
    return {labelOf(ProjectEnvironment::development), labelOf(ProjectEnvironment::staging), labelOf(ProjectEnvironment::production)};
}

QStringList ProjectEnvironmentPageModel::environmentKeys() const
{
    QStringList keys;
    for (ProjectEnvironment environment : {ProjectEnvironment::development, ProjectEnvironment::staging, ProjectEnvironment::production})
        keys.append(QStringLiteral("project.environment.") + enumName(environment));
    return keys;
}

QVariantList ProjectEnvironmentPageModel::rows() const
{
    QVariantList rows;
    if (!document_)
        return rows;
    // The date is the file's modification time, so every row shows the same one.
    const QString date = environmentDisplayDate(document_->modified());
    for (const auto& [name, value] : document_->values()) {
        rows.append(QVariantMap{{QStringLiteral("name"), name},
                                {QStringLiteral("value"), environmentDisplayValue(name, value)},
                                {QStringLiteral("date"), date}});
    }
    return rows;
}

QCoro::Task<void> ProjectEnvironmentPageModel::loadAction()
{
    QPointer<ProjectEnvironmentPageModel> self(this);
    // Overtakes whatever is running. If load 4 is waiting when load 5 starts, the result of 4
    // fails current(4) and is dropped.
    const quint64 mine = ++generation_;
    busy_ = true;
    // With no document the rows are empty, and import and edit refuse to start until the load
    // succeeds.
    document_.reset();
    error_.clear();
    emit changed();
    // Local copies, because setFolder() may replace the store, or the model may be destroyed,
    // during the wait.
    const std::shared_ptr<ProjectEnvironmentStore> store = store_;
    const ProjectEnvironment environment = environment_;
    try {
        ProjectEnvironmentDocument loaded = co_await store->load(environment);
        if (self && self->current(mine)) {
            self->document_ = std::move(loaded);
            emit self->changed();
        }
    } catch (...) {
        if (self && self->current(mine)) {
            self->error_ = readFailure;
            emit self->changed();
        }
    }
    // Only the newest load clears the flag; an overtaken one must leave it set for its successor.
    if (self && self->current(mine)) {
        self->busy_ = false;
        emit self->changed();
    }
}

QCoro::Task<void> ProjectEnvironmentPageModel::importAction()
{
    if (!document_ || busy_)
        co_return;
    QPointer<ProjectEnvironmentPageModel> self(this);
    // Remembers the generation without moving it on, so a load that starts meanwhile, such as one
    // from setFolder(), ends this import's hold on the view.
    const quint64 mine = generation_;
    const std::shared_ptr<ProjectEnvironmentStore> store = store_;
    const QString fileName = this->fileName();
    // Copies keep the callables alive for the whole import, even if the model goes away or they
    // are replaced.
    const EnvironmentFilePicker picker = picker_;
    const EnvironmentImportQuestion ask = askImport_;
    busy_ = true;
    emit changed();
    const auto live = [&self, mine] { return self && self->current(mine); };
    try {
        const QString acceptLabel = QStringLiteral(".env 가져오기");
        std::optional<QString> picked;
        if (picker) {
            QCoro::Task<std::optional<QString>> picking = picker(acceptLabel);
            picked = co_await std::move(picking);
        }
        if (picked && live()) {
            // The file is read before the question because the question lists its names; a file
            // that cannot be read goes to the catch below without asking.
            const EnvironmentValues values = ProjectEnvironmentStore::readImport(*picked);
            QCoro::Task<bool> asking = ask(self->context_, fileName, values);
            const bool yes = co_await std::move(asking);
            if (yes && live()) {
                // Each change carries a value, so an import changes or adds variables but deletes
                // none.
                EnvironmentChanges changes;
                for (const auto& [name, value] : values)
                    changes.append({name, value});
                // live() also guarantees a document here: only loadAction() resets it, and that
                // moves the generation on.
                const ProjectEnvironmentDocument base = *self->document_;
                ProjectEnvironmentDocument updated = co_await store->update(base, changes);
                if (live()) {
                    self->document_ = std::move(updated);
                    emit self->changed();
                }
            }
        }
    } catch (...) {
        if (live()) {
            self->error_ = importFailure;
            emit self->changed();
        }
    }
    // A cancelled pick and a declined question end here too, without an error.
    if (live()) {
        self->busy_ = false;
        emit self->changed();
    }
}

// Static and with parameters by value, so a save can finish after the page is gone. `document` is
// the snapshot from when the editor opened.
QCoro::Task<void> ProjectEnvironmentPageModel::saveVariable(QPointer<ProjectEnvironmentPageModel> self,
                                                            std::shared_ptr<ProjectEnvironmentStore> store,
                                                            ProjectEnvironmentDocument document, quint64 generation, bool adding,
                                                            QString name, std::optional<QString> value)
{
    // Checked before anything is written: a closed page, a newer load or another folder refuses
    // the save. The exception reaches the editor, which stays open and shows its own fixed text.
    if (!self || !self->current(generation) || self->store_ != store)
        throw FileSystemError(projectChanged, name);
    if (adding && environmentValue(document.values(), name))
        throw FormatError(nameTaken);
    EnvironmentChanges change{{name, value}};
    ProjectEnvironmentDocument updated = co_await store->update(document, std::move(change));
    // The update is complete by now; a page that has moved on merely skips showing it.
    if (self && self->current(generation)) {
        self->document_ = std::move(updated);
        emit self->changed();
    }
}

QCoro::Task<void> ProjectEnvironmentPageModel::editAction(std::optional<QString> name)
{
    if (!document_ || busy_)
        co_return;
    QPointer<ProjectEnvironmentPageModel> self(this);
    const std::shared_ptr<ProjectEnvironmentStore> store = store_;
    const ProjectEnvironmentDocument document = *document_;
    const quint64 mine = generation_;
    const bool adding = !name;
    // The save function captures copies of the store, document and generation, so every attempt
    // from this editor is checked against the state it was opened on.
    EnvironmentEditorRequest request{
        .name = name,
        .value = name ? environmentValue(document.values(), *name).value_or(QString()) : QString(),
        .fileName = fileName(),
        .save = [self, store, document, mine, adding](QString saved, std::optional<QString> value) {
            return saveVariable(self, store, document, mine, adding, std::move(saved), std::move(value));
        },
    };
    const EnvironmentEditorPresenter present = presentEditor_;
    co_await present(context_, std::move(request));
}

void ProjectEnvironmentPageModel::select(int index)
{
    // Valid indexes run from 0 to the last enumerator, production. Choosing the current
    // environment again reloads it.
    if (busy_ || index < 0 || index > int(ProjectEnvironment::production))
        return;
    environment_ = ProjectEnvironment(index);
    detach(loadAction(), QStringLiteral("loading an environment file"));
}

void ProjectEnvironmentPageModel::reload()
{
    if (!busy_)
        detach(loadAction(), QStringLiteral("loading an environment file"));
}

void ProjectEnvironmentPageModel::importFile() { detach(importAction(), QStringLiteral("importing environment variables")); }

void ProjectEnvironmentPageModel::edit(const QString& name)
{
    detach(editAction(name), QStringLiteral("editing an environment variable"));
}

void ProjectEnvironmentPageModel::add() { detach(editAction(std::nullopt), QStringLiteral("adding an environment variable")); }

QQuickItem* createProjectEnvironmentPage(QQuickItem* parent, const QString& folder, EnvironmentFilePicker picker)
{
    auto* model = new ProjectEnvironmentPageModel();
    model->setPicker(std::move(picker));
    QQuickItem* page = createProjectView(parent, QStringLiteral("ProjectEnvironmentPage.qml"),
                                         {{QStringLiteral("model"), QVariant::fromValue<QObject*>(model)}});
    // The model has no parent until the page exists, so a failed creation has to delete it here.
    if (!page) {
        delete model;
        return nullptr;
    }
    // From here the page owns the model. setFolder() comes last because it starts the first load,
    // with the picker and the context already in place.
    model->setParent(page);
    model->setContext(page);
    model->setFolder(folder);
    return page;
}

} // namespace varnel::projects_app
