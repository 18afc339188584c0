#pragma once
// The screenshot a customer attaches to an issue, which every other customer will see. Reading and
// the size check are one step (never more than the limit and one byte is read); only bytes that
// start as PNG or JPEG and decode as that format are taken; and what the picture carries besides its
// pixels (JPEG APP1 segments with Exif and XMP, comments; PNG text, eXIf and time chunks) is dropped,
// so a phone photo's position and device are not published unseen.

#include <QByteArray>
#include <QString>
#include <optional>
#include <variant>

namespace varnel::customer_app {

inline constexpr qint64 customerScreenshotLimit = 1048576;

enum class CustomerScreenshotRefusal {
    // Too large, not PNG or JPEG, or not decodable.
    unsuitable,
    // The file could not be opened or read.
    unreadable,
};

// The bytes to send, or why the file is refused.
std::variant<QByteArray, CustomerScreenshotRefusal> readCustomerScreenshot(const QString& path);

// The picture without its metadata, its pixel data unchanged; none when its structure is broken.
std::optional<QByteArray> withoutPictureMetadata(const QByteArray& bytes);

} // namespace varnel::customer_app
