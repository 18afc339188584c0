#pragma once
// Makes one of the package's QML views under a parent item, in the parent's engine and context.

#include "vexa_kit/dialog/show_dialog.h"

#include <QCoroTask>
#include <QQuickItem>
#include <QVariantMap>

namespace varnel::projects_app {

// `file` is the view's file name in the module; null without an engine or when the view fails to
// load (its errors are logged).
QQuickItem* createProjectView(QQuickItem* parent, const QString& file, const QVariantMap& initial);

// Shows the dialog `file` above `context` with `model` as its required property and answers the
// value it closed with. The dialog's item owns the model once made, as the dialog still reads it
// while it animates out; without an engine the model is deleted and the answer is empty.
QCoro::Task<QVariant> showProjectDialog(QQuickItem* context, QString file, QObject* model, vexa_kit::ShowDialogOptions options);

} // namespace varnel::projects_app
