/*
 * Runs the variable editor's save cycle: confirm() takes the field contents and raises the saving
 * flag, and save() awaits the supplied function. Success emits saved(), while a failure brings the
 * dialog back to an editable state with an error.
 */
#include "projects_app/environment/project_environment_editor_model.h"

#include "vexa_core/component/contracts/dialog/core_dialog_style.h"

#include <QPointer>

namespace varnel::projects_app {

ProjectEnvironmentEditorModel::ProjectEnvironmentEditorModel(QObject* parent) : QObject(parent) {}

// A missing name is what marks a new variable; the name field then starts empty.
ProjectEnvironmentEditorModel::ProjectEnvironmentEditorModel(std::optional<QString> name, QString value, QString fileName,
                                                             EnvironmentVariableSave save, QObject* parent)
    : QObject(parent)
    , name_(name.value_or(QString()), nullptr)
    , value_(value, nullptr)
    , adding_(!name)
    , fileName_(std::move(fileName))
    , save_(std::move(save))
{
}

QVariant ProjectEnvironmentEditorModel::dialogStyle() const
{
    return QVariant::fromValue(vexa_core::CoreDialogStyle{.panelMaxWidth = 480});
}

void ProjectEnvironmentEditorModel::confirm(bool remove)
{
    // One save at a time: a second confirm during a running save is ignored.
    if (saving_)
        return;
    saving_ = true;
    error_.clear();
    emit stateChanged();
    // The value is passed on exactly as typed, since its outer spaces may matter; only the name is
    // trimmed.
    const std::optional<QString> value = remove ? std::nullopt : std::optional<QString>(value_.text());
    save(name_.text().trimmed(), value);
}

QCoro::Task<void> ProjectEnvironmentEditorModel::save(QString name, std::optional<QString> value)
{
    // The dialog can be destroyed while the save is awaited, so no member may be touched
    // afterwards before `self` is checked.
    QPointer<ProjectEnvironmentEditorModel> self(this);
    // Without a save function nothing can be stored, which counts as a failure.
    bool failed = !save_;
    if (save_) {
        try {
            co_await save_(name, value);
        } catch (...) {
            failed = true;
        }
    }
    if (!self)
        co_return;
    // `saving_` stays set after success, so confirm() cannot start another save while the dialog
    // closes.
    if (!failed) {
        emit saved();
        co_return;
    }
    error_ = saveFailure;
    saving_ = false;
    emit stateChanged();
}

} // namespace varnel::projects_app
