#include "shell_app/dialogs/qml_file_dialogs.h"

#include "base/failures.h"
#include "shell_app/dialogs/dialog_answer.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QUrl>
#include <QVariantMap>
#include <memory>

namespace varnel::shell_app {

QmlFileDialogs::QmlFileDialogs(QQmlEngine& engine, QWindow* window) : engine_(engine), window_(window) {}

QCoro::Task<std::optional<QString>> QmlFileDialogs::pickFolder(std::optional<QString> initialDirectory, QString acceptLabel)
{
    QQmlComponent component(&engine_);
    component.setData("import QtQuick.Dialogs\nFolderDialog {}\n", QUrl(QStringLiteral("FolderPicker.qml")));
    QVariantMap properties{{QStringLiteral("acceptLabel"), acceptLabel}};
    if (initialDirectory)
        properties.insert(QStringLiteral("currentFolder"), QUrl::fromLocalFile(*initialDirectory));
    if (window_)
        properties.insert(QStringLiteral("parentWindow"), QVariant::fromValue(window_.data()));
    const std::unique_ptr<QObject> dialog(component.createWithInitialProperties(properties));
    if (!dialog)
        throw varnel::StateError(QStringLiteral("The folder picker could not be made: ") + component.errorString());

    DialogAnswer answer(dialog.get());
    QMetaObject::invokeMethod(dialog.get(), "open");
    const bool accepted = co_await answer.chosen();
    if (!accepted)
        co_return std::nullopt;
    const QUrl folder = dialog->property("selectedFolder").toUrl();
    co_return folder.toLocalFile();
}

} // namespace varnel::shell_app
