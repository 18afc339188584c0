/*
 * Checks a typed project name, saves it through the caller's callback and shows the dialog that
 * does both. The confirm step validates the text and raises the saving flag, then a coroutine
 * awaits the callback and reports either a close or an error. The show function builds the model
 * and a QML component, hands the model to the dialog item once that exists, and frees what is left
 * when the dialog ends.
 */
#include "renewal_app/projects/renewal_project_rename_model.h"

#include "vexa_kit/dialog/show_dialog.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>

namespace varnel::renewal_app {

std::optional<QString> validRenewalProjectName(const QString& typed)
{
    const QString name = typed.trimmed();
    // Counting code points instead of UTF-16 units makes an emoji stored as a surrogate pair count
    // as one towards the 80.
    const QList<uint> codePoints = name.toUcs4();
    if (codePoints.isEmpty() || codePoints.size() > 80)
        return std::nullopt;
    // Trimming has already removed tabs and line breaks at the ends, so "Shop\t" passes as "Shop"
    // while "a\tb" is refused.
    for (uint code : codePoints) {
        if (code <= 0x1F || code == 0x7F)
            return std::nullopt;
    }
    return name;
}

RenewalProjectRenameModel::RenewalProjectRenameModel(QObject* parent) : QObject(parent) {}

RenewalProjectRenameModel::RenewalProjectRenameModel(const projects_app::ProjectEntry& entry, RenewalProjectRename onRename,
                                                     QObject* parent)
    : QObject(parent)
    , name_(entry.name, nullptr)
    , onRename_(std::move(onRename))
{
}

QVariant RenewalProjectRenameModel::dialogStyle() const
{
    return QVariant::fromValue(vexa_core::CoreDialogStyle{.panelMaxWidth = 440});
}

void RenewalProjectRenameModel::confirm()
{
    if (saving_ || name_.composing())
        return;
    const std::optional<QString> name = validRenewalProjectName(name_.text());
    if (!name) {
        error_ = QStringLiteral("앱 이름은 제어 문자 없이 1~80자로 입력해 주세요.");
        emit stateChanged();
        return;
    }
    saving_ = true;
    error_.clear();
    emit stateChanged();
    save(*name);
}

QCoro::Task<void> RenewalProjectRenameModel::save(QString name)
{
    // The model can be destroyed while the callback is pending, so members are touched after the
    // await only if this pointer still holds.
    QPointer<RenewalProjectRenameModel> self(this);
    // A model without a callback reports a failed save instead of closing as if it had worked.
    bool failed = !onRename_;
    if (onRename_) {
        try {
            co_await onRename_(name);
        } catch (...) {
            failed = true;
        }
    }
    if (!self)
        co_return;
    // The saving flag stays true after success, so another confirm does nothing while the dialog
    // closes.
    if (!failed) {
        emit saved();
        co_return;
    }
    error_ = QStringLiteral("이름을 저장하지 못했습니다. 입력한 이름으로 다시 시도해 주세요.");
    saving_ = false;
    emit stateChanged();
}

QCoro::Task<void> showProjectRenameDialog(QQuickItem* context, projects_app::ProjectEntry entry, RenewalProjectRename onRename)
{
    // Without a context item or its engine the task completes at once, and the rename callback is
    // never called.
    QQmlEngine* engine = context ? qmlEngine(context) : nullptr;
    if (!engine)
        co_return;
    QPointer<RenewalProjectRenameModel> model = new RenewalProjectRenameModel(entry, std::move(onRename));
    QPointer<QQmlComponent> component =
        new QQmlComponent(engine, QUrl(QStringLiteral("qrc:/varnel/renewal_app/RenewalProjectRenameDialog.qml")), context);
    const QVariantMap initial{{QStringLiteral("model"), QVariant::fromValue<QObject*>(model.data())}};
    // The dialog's item owns its model once made: the dialog still reads it while it animates out,
    // after the value it gave has been awaited here.
    const vexa_kit::DialogContentBuilder made = vexa_kit::dialogBuilderOf(component, initial);
    const vexa_kit::DialogContentBuilder owning = [made, model](QQuickItem* parent) -> QQuickItem* {
        QQuickItem* item = made(parent);
        if (item && model)
            model->setParent(item);
        return item;
    };
    // The component is freed here, but the model only if no dialog item became its parent, as when
    // building the item failed. Both pointers are guarded because their owners may have deleted
    // them first.
    const auto cleanUp = [&] {
        if (component)
            component->deleteLater();
        if (model && !model->parent())
            model->deleteLater();
    };
    try {
        co_await vexa_kit::showDialogValue(owning, context,
                                           {.barrierDismissible = false, .name = QStringLiteral("renewal.project.rename.dialog")});
    } catch (...) {
        cleanUp();
        throw;
    }
    cleanUp();
}

} // namespace varnel::renewal_app
