/*
 * Turns URLs from a desktop drop into file items. Both list functions end in fromUrl(), which
 * decides what counts as a file; URLs it rejects are left out, so the result can be shorter than
 * the input.
 */
#include "vexa_kit/drag/file_drop_item.h"

#include <QJSValue>
#include <QMimeDatabase>

namespace varnel::vexa_kit {

std::optional<FileDropItem> FileDropItem::fromUrl(const QUrl& url)
{
    // A `file://host/...` names a file on a network share, not one on this machine.
    if (!url.isLocalFile() || !url.host().isEmpty())
        return std::nullopt;
    const QString path = url.toLocalFile();
    if (path.isEmpty())
        return std::nullopt;
    FileDropItem item;
    item.path = path;
    item.mimeType = QMimeDatabase().mimeTypeForFile(path).name();
    // For "/tmp/a.txt" the last slash is at 4, so the name starts at 5: "a.txt". Without a slash,
    // -1 + 1 keeps the whole path.
    item.name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    return item;
}

QList<FileDropItem> fileDropItemsOf(const QList<QUrl>& urls)
{
    QList<FileDropItem> items;
    for (const QUrl& url : urls) {
        if (auto item = FileDropItem::fromUrl(url))
            items.append(*item);
    }
    return items;
}

QList<FileDropItem> fileDropItemsOf(const QVariant& given)
{
    const QVariant value = given.metaType() == QMetaType::fromType<QJSValue>() ? given.value<QJSValue>().toVariant() : given;
    if (value.metaType() == QMetaType::fromType<QList<QUrl>>())
        return fileDropItemsOf(value.value<QList<QUrl>>());
    QList<QUrl> urls;
    // An entry that is no URL converts to an empty one, which fromUrl() then drops.
    for (const QVariant& entry : value.toList())
        urls.append(entry.toUrl());
    return fileDropItemsOf(urls);
}

} // namespace varnel::vexa_kit
