#pragma once
// The add-or-edit dialog of one variable: name (fixed when editing) and value fields, the saving
// flag and the error. A save or delete that fails keeps the dialog open with one fixed text, so
// the person never sees a store message meant for the log; only a finished save closes it.

#include "vexa_kit/text_field/text_editing_controller.h"

#include <QCoroTask>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

namespace varnel::projects_app {

// Saves the variable; no value deletes it. Fails when nothing was saved.
using EnvironmentVariableSave = std::function<QCoro::Task<void>(QString name, std::optional<QString> value)>;

class ProjectEnvironmentEditorModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::TextEditingController* nameController READ nameController CONSTANT)
    Q_PROPERTY(varnel::vexa_kit::TextEditingController* valueController READ valueController CONSTANT)
    Q_PROPERTY(bool adding READ adding CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString target READ target CONSTANT)
    Q_PROPERTY(bool saving READ saving NOTIFY stateChanged)
    Q_PROPERTY(QString error READ error NOTIFY stateChanged)
    Q_PROPERTY(QString saveLabel READ saveLabel NOTIFY stateChanged)
    Q_PROPERTY(QVariant dialogStyle READ dialogStyle CONSTANT)

public:
    static inline const QString saveFailure = QStringLiteral("저장하지 못했어요. 이름을 확인하거나 취소 후 새로고침해 주세요.");

    explicit ProjectEnvironmentEditorModel(QObject* parent = nullptr);
    // No name: a new variable.
    ProjectEnvironmentEditorModel(std::optional<QString> name, QString value, QString fileName, EnvironmentVariableSave save,
                                  QObject* parent = nullptr);

    vexa_kit::TextEditingController* nameController() { return &name_; }
    vexa_kit::TextEditingController* valueController() { return &value_; }
    bool adding() const { return adding_; }
    QString title() const { return adding_ ? QStringLiteral("환경 변수 추가") : QStringLiteral("환경 변수 편집"); }
    // "<file>에 저장합니다."
    QString target() const { return fileName_ + QStringLiteral("에 저장합니다."); }
    bool saving() const { return saving_; }
    const QString& error() const { return error_; }
    QString saveLabel() const { return saving_ ? QStringLiteral("저장 중…") : QStringLiteral("저장"); }
    // At most 480 wide.
    QVariant dialogStyle() const;

    Q_INVOKABLE void confirm(bool remove = false);

signals:
    void stateChanged();
    void saved();

private:
    QCoro::Task<void> save(QString name, std::optional<QString> value);

    vexa_kit::TextEditingController name_;
    vexa_kit::TextEditingController value_;
    bool adding_ = true;
    QString fileName_;
    EnvironmentVariableSave save_;
    bool saving_ = false;
    QString error_;
};

} // namespace varnel::projects_app
