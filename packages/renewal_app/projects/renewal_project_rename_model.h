#pragma once
// The rename dialog's state: the name field's controller (starting with the entry's name), the
// saving flag and the error. A confirm does nothing while saving or while an input method is
// composing; an invalid name keeps the dialog open with the rule's text, a refused one with the
// failure text and the typed name, and only a saved one asks the dialog to close.

#include "projects_app/registry/project_entry.h"
#include "vexa_kit/text_field/text_editing_controller.h"

#include <QCoroTask>
#include <QObject>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

namespace varnel::renewal_app {

// The trimmed name when it has 1 to 80 code points and no C0 control character or DEL.
std::optional<QString> validRenewalProjectName(const QString& typed);

// Fails when the name was not saved.
using RenewalProjectRename = std::function<QCoro::Task<void>(QString name)>;

class RenewalProjectRenameModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::TextEditingController* nameController READ nameController CONSTANT)
    Q_PROPERTY(bool saving READ saving NOTIFY stateChanged)
    Q_PROPERTY(QString error READ error NOTIFY stateChanged)
    Q_PROPERTY(QString saveLabel READ saveLabel NOTIFY stateChanged)
    Q_PROPERTY(QVariant dialogStyle READ dialogStyle CONSTANT)

public:
    explicit RenewalProjectRenameModel(QObject* parent = nullptr);
    RenewalProjectRenameModel(const projects_app::ProjectEntry& entry, RenewalProjectRename onRename, QObject* parent = nullptr);

    vexa_kit::TextEditingController* nameController() { return &name_; }
    bool saving() const { return saving_; }
    const QString& error() const { return error_; }
    QString saveLabel() const { return saving_ ? QStringLiteral("저장 중…") : QStringLiteral("저장"); }
    // At most 440 wide.
    QVariant dialogStyle() const;

    Q_INVOKABLE void confirm();

signals:
    void stateChanged();
    // The name was saved: the dialog closes.
    void saved();

private:
    QCoro::Task<void> save(QString name);

    vexa_kit::TextEditingController name_;
    RenewalProjectRename onRename_;
    bool saving_ = false;
    QString error_;
};

// Shows the rename dialog for `entry` above `context` and completes when it closes.
QCoro::Task<void> showProjectRenameDialog(QQuickItem* context, projects_app::ProjectEntry entry, RenewalProjectRename onRename);

} // namespace varnel::renewal_app
