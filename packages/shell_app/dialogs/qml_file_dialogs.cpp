/*
 * Shows a Qt Quick dialog and awaits its result. Each public method prepares three things for
 * run(): the initial properties, a short QML document and the name of the property that holds the
 * choice. That name must fit the dialog type, selectedFolder for a folder and selectedFile for a
 * file. The component, the dialog and the answer live in run()'s coroutine frame, so they last
 * through the wait and go when it ends.
 */
#include "shell_app/dialogs/qml_file_dialogs.h"

#include "base/failures.h"
#include "shell_app/dialogs/dialog_answer.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QStandardPaths>
#include <memory>

namespace varnel::shell_app {

namespace {

// "<label> (*.a *.b)": the one filter the dialog lists files by.
QStringList nameFiltersOf(const FileTypeGroup& typeGroup)
{
    // The label "Images" with the extensions png and jpg gives the single filter "Images (*.png
    // *.jpg)".
    QStringList patterns;
    for (const QString& extension : typeGroup.extensions)
        patterns.append(QStringLiteral("*.") + extension);
    return {typeGroup.label + QStringLiteral(" (") + patterns.join(u' ') + u')'};
}

} // namespace

QmlFileDialogs::QmlFileDialogs(QQmlEngine& engine, QWindow* window) : engine_(engine), window_(window) {}

QCoro::Task<std::optional<QString>> QmlFileDialogs::run(QByteArray qml, QVariantMap properties, QString property)
{
    QQmlComponent component(&engine_);
    // The QML comes from memory; the URL serves as its base address and as the name in error
    // messages.
    component.setData(qml, QUrl(QStringLiteral("FileDialogs.qml")));
    // The pointer turns null when the window is destroyed, and the dialog is then made without a
    // parent window.
    if (window_)
        properties.insert(QStringLiteral("parentWindow"), QVariant::fromValue(window_.data()));
    // The caller owns an object made this way, so the unique_ptr deletes the dialog however the
    // coroutine ends.
    const std::unique_ptr<QObject> dialog(component.createWithInitialProperties(properties));
    if (!dialog)
        throw varnel::StateError(QStringLiteral("The file dialog could not be made: ") + component.errorString());

    // Connected before the dialog opens, so that no answer can be missed. Being declared after the
    // dialog, it is also destroyed before it.
    DialogAnswer answer(dialog.get());
    QMetaObject::invokeMethod(dialog.get(), "open");
    const bool accepted = co_await answer.chosen();
    if (!accepted)
        co_return std::nullopt;
    co_return dialog->property(property.toLatin1().constData()).toUrl().toLocalFile();
}

QCoro::Task<std::optional<QString>> QmlFileDialogs::pickFolder(std::optional<QString> initialDirectory, QString acceptLabel)
{
    QVariantMap properties{{QStringLiteral("acceptLabel"), acceptLabel}};
    // Without a start folder the property is left out altogether, and the dialog picks its own;
    // openFile, in contrast, sets one every time.
    if (initialDirectory)
        properties.insert(QStringLiteral("currentFolder"), QUrl::fromLocalFile(*initialDirectory));
    const QByteArray qml = "import QtQuick.Dialogs\nFolderDialog {}\n";
    const QString chosen = QStringLiteral("selectedFolder");
    co_return co_await run(qml, properties, chosen);
}

QCoro::Task<std::optional<QString>> QmlFileDialogs::saveFile(QString suggestedName, FileTypeGroup typeGroup)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QVariantMap properties{
        {QStringLiteral("nameFilters"), nameFiltersOf(typeGroup)},
        {QStringLiteral("currentFolder"), QUrl::fromLocalFile(folder)},
        {QStringLiteral("selectedFile"), QUrl::fromLocalFile(QDir(folder).filePath(suggestedName))},
    };
    const QByteArray qml = "import QtQuick.Dialogs\nFileDialog { fileMode: FileDialog.SaveFile }\n";
    const QString chosen = QStringLiteral("selectedFile");
    co_return co_await run(qml, properties, chosen);
}

QCoro::Task<std::optional<QString>> QmlFileDialogs::openFile(std::optional<QString> initialDirectory, QString acceptLabel)
{
    const QVariantMap properties{
        {QStringLiteral("acceptLabel"), acceptLabel},
        {QStringLiteral("currentFolder"), QUrl::fromLocalFile(initialDirectory.value_or(QDir::homePath()))},
    };
    const QByteArray qml = "import QtQuick.Dialogs\nFileDialog { fileMode: FileDialog.OpenFile }\n";
    const QString chosen = QStringLiteral("selectedFile");
    co_return co_await run(qml, properties, chosen);
}

QCoro::Task<std::optional<QString>> QmlFileDialogs::openFileOfType(FileTypeGroup typeGroup)
{
    // No acceptLabel is given here, so the confirm button keeps the dialog's own text.
    const QVariantMap properties{
        {QStringLiteral("nameFilters"), nameFiltersOf(typeGroup)},
        {QStringLiteral("currentFolder"), QUrl::fromLocalFile(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation))},
    };
    const QByteArray qml = "import QtQuick.Dialogs\nFileDialog { fileMode: FileDialog.OpenFile }\n";
    const QString chosen = QStringLiteral("selectedFile");
    co_return co_await run(qml, properties, chosen);
}

} // namespace varnel::shell_app
