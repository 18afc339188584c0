#pragma once
// The files the desktop saves for the hosted-service screens: the account data export, the company
// usage CSV and the operational-log JSON. Each asks for a location through the save dialog, and only
// then computes and writes its text. The file is written whole or not at all (temporary file, flush,
// rename): a failed write passes on and leaves no partial file behind.

#include "shell_app/history/file_dialogs.h"

#include <QCoroTask>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

namespace varnel::app {

// Yields the export's text, or none when there is nothing to save.
using DesktopExportText = std::function<std::optional<QString>()>;
using DesktopAsyncExportText = std::function<QCoro::Task<std::optional<QString>>()>;

// The account data export, saved as "varnel-account.json": the file URI written, none on a cancel.
// `dialogs` outlives the save.
QCoro::Task<std::optional<QUrl>> saveExport(shell_app::FileDialogs& dialogs, QString text);

// True when the CSV was written; a cancelled dialog or no text answers false and writes nothing.
// `text` is called only after a location was chosen.
QCoro::Task<bool> saveDesktopUsageCsv(shell_app::FileDialogs& dialogs, QString suggestedName, DesktopExportText text);

// The same for the operational log as JSON, its text awaited after a location was chosen.
QCoro::Task<bool> saveDesktopOperationalLogJson(shell_app::FileDialogs& dialogs, QString suggestedName,
                                                DesktopAsyncExportText text);

// The deployment history as JSON, saved the same way.
inline QCoro::Task<bool> saveDesktopDeploymentHistoryJson(shell_app::FileDialogs& dialogs, QString suggestedName, DesktopAsyncExportText text)
{
    return saveDesktopOperationalLogJson(dialogs, std::move(suggestedName), std::move(text));
}

} // namespace varnel::app
