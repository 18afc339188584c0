#include "varnel/desktop/desktop_exports.h"

#include "base/failures.h"

#include <QSaveFile>

namespace varnel::app {

namespace {

const shell_app::FileTypeGroup jsonExportType{QStringLiteral("JSON"), {QStringLiteral("json")}};
const shell_app::FileTypeGroup csvExportType{QStringLiteral("CSV"), {QStringLiteral("csv")}};

// Only the renamed whole file ever appears at `path`; on failure the temporary file is removed.
void writeExportFile(const QString& path, const QString& text)
{
    QSaveFile file(path);
    const QByteArray bytes = text.toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw FileSystemError(QStringLiteral("Cannot write the export: ") + file.errorString(), path);
}

} // namespace

QCoro::Task<std::optional<QUrl>> saveExport(shell_app::FileDialogs& dialogs, QString text)
{
    const QString suggestedName = QStringLiteral("varnel-account.json");
    const shell_app::FileTypeGroup type = jsonExportType;
    std::optional<QString> path;
    path = co_await dialogs.saveFile(suggestedName, type);
    if (!path)
        co_return std::nullopt;
    // The saved file is opened in its default application afterwards, so it keeps the JSON ending
    // whatever name was typed: "data.desktop" would otherwise have something else than a viewer run.
    if (!path->endsWith(QStringLiteral(".json")))
        path = *path + QStringLiteral(".json");
    writeExportFile(*path, text);
    co_return QUrl::fromLocalFile(*path);
}

QCoro::Task<bool> saveDesktopUsageCsv(shell_app::FileDialogs& dialogs, QString suggestedName, DesktopExportText text)
{
    const shell_app::FileTypeGroup type = csvExportType;
    std::optional<QString> path;
    path = co_await dialogs.saveFile(suggestedName, type);
    if (!path)
        co_return false;
    const std::optional<QString> csv = text();
    if (!csv)
        co_return false;
    writeExportFile(*path, *csv);
    co_return true;
}

QCoro::Task<bool> saveDesktopOperationalLogJson(shell_app::FileDialogs& dialogs, QString suggestedName,
                                                DesktopAsyncExportText text)
{
    const shell_app::FileTypeGroup type = jsonExportType;
    std::optional<QString> path;
    path = co_await dialogs.saveFile(suggestedName, type);
    if (!path)
        co_return false;
    std::optional<QString> json;
    json = co_await text();
    if (!json)
        co_return false;
    writeExportFile(*path, *json);
    co_return true;
}

} // namespace varnel::app
