#pragma once
// The platform's file dialogs, behind an interface so that callers can be tested with scripted
// answers. A dialog is awaited; it never runs an event loop of its own.

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <optional>

namespace varnel::shell_app {

// The files a save or open dialog offers: the group's label and its file name extensions, without dots.
struct FileTypeGroup {
    QString label;
    QStringList extensions;
    bool operator==(const FileTypeGroup&) const = default;
};

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // The chosen folder's path, or none when the person cancels. Starts in `initialDirectory` when
    // given; `acceptLabel` is the text of the confirm button.
    virtual QCoro::Task<std::optional<QString>> pickFolder(std::optional<QString> initialDirectory, QString acceptLabel) = 0;
    // The path the person chose to save to, or none when they cancel. The dialog suggests
    // `suggestedName` and lists the files of `typeGroup`. Nothing is written.
    virtual QCoro::Task<std::optional<QString>> saveFile(QString suggestedName, FileTypeGroup typeGroup) = 0;
    // The chosen existing file's path, or none when the person cancels. Starts in
    // `initialDirectory` when given; `acceptLabel` is the text of the confirm button. Nothing is read.
    // Dialogs that offer no file to open answer as if cancelled.
    virtual QCoro::Task<std::optional<QString>> openFile(std::optional<QString> initialDirectory, QString acceptLabel)
    {
        co_return std::nullopt;
    }
    // The chosen existing file, or none when the person cancels. The dialog lists only the files of
    // `typeGroup`; which folder it starts in is the dialog's own choice. Nothing is read, so a file
    // renamed to one of the extensions still comes back. Dialogs that offer no file to open answer
    // as if cancelled.
    virtual QCoro::Task<std::optional<QString>> openFileOfType(FileTypeGroup typeGroup)
    {
        co_return std::nullopt;
    }
};

} // namespace varnel::shell_app
