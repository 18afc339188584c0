#pragma once
// The environment page's two dialogs in the package's QML: the import confirmation and the
// variable editor.

#include "projects_app/environment/project_environment_page_model.h"

#include <QVariant>

namespace varnel::projects_app {

// The import confirmation's text and width.
class ProjectEnvironmentImportQuestion : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text CONSTANT)
    Q_PROPERTY(QVariant dialogStyle READ dialogStyle CONSTANT)

public:
    explicit ProjectEnvironmentImportQuestion(QObject* parent = nullptr) : QObject(parent) {}
    explicit ProjectEnvironmentImportQuestion(QString text, QObject* parent = nullptr);
    const QString& text() const { return text_; }
    // At most 480 wide.
    QVariant dialogStyle() const;

private:
    QString text_;
};

// "가져오기" answers yes; "취소" or dismissing answers no.
QCoro::Task<bool> askEnvironmentImport(QQuickItem* context, QString fileName, EnvironmentValues values);
// Not dismissed by a tap outside; completes when the editor closed.
QCoro::Task<void> showEnvironmentEditor(QQuickItem* context, EnvironmentEditorRequest request);

} // namespace varnel::projects_app
