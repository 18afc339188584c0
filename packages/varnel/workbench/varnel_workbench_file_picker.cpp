// The explorer's "pick files" on the desktop: Qt Quick Dialogs' file dialog in its several-files
// mode, shown over the window and answered through its signals, so nothing spins a nested loop.

#include "varnel/workbench/varnel_workbench_explorer_parts.h"

#include "varnel/workbench/varnel_workbench_file_picker.h"
#include "base/failures.h"

#include <QPointer>
#include <memory>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QUrl>

namespace varnel::app {

namespace {

class QuickFilePicker final : public ExplorerFilePicker {
public:
    explicit QuickFilePicker(QQuickItem* context) : context_(context) {}

    QCoro::Task<QStringList> pickFiles(QString startFolder) override
    {
        QQmlEngine* engine = context_ ? qmlEngine(context_) : nullptr;
        if (!engine || !context_->window())
            throw StateError(QStringLiteral("The file picker has no window to open over."));
        QQmlComponent component(engine);
        component.setData("import QtQuick.Dialogs\n"
                          "FileDialog {\n"
                          "    property QtObject answer\n"
                          "    fileMode: FileDialog.OpenFiles\n"
                          "    onAccepted: answer.accept(selectedFiles)\n"
                          "    onRejected: answer.reject()\n"
                          "}\n",
                          QUrl());
        // The dialog owns the answer, so closing the window answers "nothing picked".
        std::unique_ptr<QObject> dialog(component.create());
        if (!dialog)
            throw StateError(QStringLiteral("The file picker could not be made: ") + component.errorString());
        auto* answer = new FilePickerAnswer(dialog.get());
        dialog->setProperty("answer", QVariant::fromValue<QObject*>(answer));
        dialog->setProperty("currentFolder", QUrl::fromLocalFile(startFolder));
        dialog->setProperty("parentWindow", QVariant::fromValue<QWindow*>(context_->window()));
        QMetaObject::invokeMethod(dialog.get(), "open");
        QCoro::Task<QStringList> waiting = answer->answer.future();
        co_return co_await std::move(waiting);
    }

private:
    QPointer<QQuickItem> context_;
};

} // namespace

std::unique_ptr<ExplorerFilePicker> desktopFilePicker(QQuickItem* context)
{
    return std::make_unique<QuickFilePicker>(context);
}

} // namespace varnel::app
