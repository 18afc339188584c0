#pragma once
// What a store-screenshot run is asked to make. The empty draft is the one a scope starts with.
#include <QList>
#include <QObject>
#include <QString>

namespace varnel::store_screenshots_app {

enum class StoreScreenshotsSource { simulator };
enum class StoreScreenshotsCaptureKind { phone };

struct StoreScreenshotsDraft {
    StoreScreenshotsSource source = StoreScreenshotsSource::simulator;
    StoreScreenshotsCaptureKind captureKind = StoreScreenshotsCaptureKind::phone;
    QString appName;
    QString brandColor;
    QString copy;
    QList<QString> targets;
    bool jpegExport = false;

    static StoreScreenshotsDraft empty() { return {}; }
    bool operator==(const StoreScreenshotsDraft&) const = default;
};

// The draft as it changes; the controller reads the current one.
class StoreScreenshotsDraftSignal : public QObject {
    Q_OBJECT

public:
    explicit StoreScreenshotsDraftSignal(StoreScreenshotsDraft first, QObject* parent = nullptr)
        : QObject(parent), value_(std::move(first))
    {
    }

    const StoreScreenshotsDraft& value() const { return value_; }
    void set(StoreScreenshotsDraft draft)
    {
        if (draft == value_)
            return;
        value_ = std::move(draft);
        emit changed();
    }

signals:
    void changed();

private:
    StoreScreenshotsDraft value_;
};

} // namespace varnel::store_screenshots_app
