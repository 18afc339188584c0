#pragma once
// The file dialogs of Qt Quick Dialogs: the platform's own dialog where the platform has one, Qt
// Quick's drawn one in the given window otherwise.

#include "shell_app/history/file_dialogs.h"

#include <QPointer>
#include <QUrl>
#include <QVariantMap>
#include <QWindow>

class QQmlEngine;

namespace varnel::shell_app {

class QmlFileDialogs final : public FileDialogs {
public:
    // The dialogs are made by `engine` and belong to `window`; both outlive this object.
    QmlFileDialogs(QQmlEngine& engine, QWindow* window);

    QCoro::Task<std::optional<QString>> pickFolder(std::optional<QString> initialDirectory, QString acceptLabel) override;
    // Starts in the person's documents folder with the suggested name filled in.
    QCoro::Task<std::optional<QString>> saveFile(QString suggestedName, FileTypeGroup typeGroup) override;
    // Without a start folder, starts in the person's home folder.
    QCoro::Task<std::optional<QString>> openFile(std::optional<QString> initialDirectory, QString acceptLabel) override;
    // Starts in the person's pictures folder.
    QCoro::Task<std::optional<QString>> openFileOfType(FileTypeGroup typeGroup) override;

private:
    // The local path of the dialog's `property` once accepted, or none when it was rejected.
    QCoro::Task<std::optional<QString>> run(QByteArray qml, QVariantMap properties, QString property);

    QQmlEngine& engine_;
    QPointer<QWindow> window_;
};

} // namespace varnel::shell_app
