#pragma once
// A file dropped onto a view from the desktop: its local path, its MIME type and its name (the part
// of the path after the last "/"). Only local `file:` URLs are files; anything else a desktop drag
// carries (text, web addresses) is not one.

#include <QList>
#include <QMetaType>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <optional>

namespace varnel::vexa_kit {

struct FileDropItem {
    Q_GADGET
    Q_PROPERTY(QString path MEMBER path)
    Q_PROPERTY(QString mimeType MEMBER mimeType)
    Q_PROPERTY(QString name MEMBER name)

public:
    QString path;
    QString mimeType;
    QString name;

    // None for anything but a local file URL. The MIME type comes from the file's contents when it
    // can be read, else from its name.
    static std::optional<FileDropItem> fromUrl(const QUrl& url);
    bool operator==(const FileDropItem&) const = default;
};

// The file items among `urls`, in their order.
QList<FileDropItem> fileDropItemsOf(const QList<QUrl>& urls);
// The same for URLs as QML hands them over (a list of url values, or one list value).
QList<FileDropItem> fileDropItemsOf(const QVariant& urls);

} // namespace varnel::vexa_kit

Q_DECLARE_METATYPE(varnel::vexa_kit::FileDropItem)
