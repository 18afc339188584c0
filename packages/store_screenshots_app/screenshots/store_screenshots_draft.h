#pragma once
// What a store-screenshot run is asked to make: the options as the person types them (the draft),
// their problems, and the frozen request a run starts from. The empty draft is the one a scope
// starts with; it belongs to no project, so it survives page closes and project switches.

#include "store_screenshots_app/screenshots/store_screenshots_kinds.h"

#include <QList>
#include <QObject>
#include <QString>
#include <optional>

namespace varnel::store_screenshots_app {

// "#RRGGBB" in upper case, from "#abc", "abc", "#a1B2c3" and the like with blanks around; none for
// anything else (other lengths, a second "#", letters past f).
std::optional<QString> normalizeBrandColor(const QString& text);

struct StoreScreenshotsRequest {
    // Never empty.
    QString appName;
    ScreenSourceKind source = ScreenSourceKind::simulator;
    // Where the run finds the screens, relative to the project root ("./…", ".") or absolute; none
    // when the screens are in the design tool.
    std::optional<QString> screensPath;
    // Folders outside the project that the coding tool must be allowed to read.
    QList<QString> extraDirectories;
    std::optional<QString> brandColor;
    // In declaration order, only those chosen.
    QList<StoreTarget> targets;
    std::optional<QString> copy;
    bool exportJpg = false;

    bool operator==(const StoreScreenshotsRequest&) const = default;
};

struct StoreScreenshotsDraftChange;

struct StoreScreenshotsDraft {
    ScreenSourceKind source = ScreenSourceKind::simulator;
    // Absolute path of the chosen screen folder.
    std::optional<QString> folderPath;
    // The kind given to the next simulator capture.
    ScreenKind captureKind = ScreenKind::phone;
    QString appName;
    QString brandColor;
    // In the order they were chosen, each once.
    QList<StoreTarget> targets;
    // The per-screenshot copy, several lines as typed.
    QString copy;
    bool exportJpg = false;

    static StoreScreenshotsDraft empty() { return {}; }
    // The given fields replaced; a field cannot be set back to none this way.
    StoreScreenshotsDraft copyWith(const StoreScreenshotsDraftChange& change) const;

    std::optional<QString> appNameProblem() const;
    std::optional<QString> brandColorProblem() const;
    // The first problem that keeps a run from starting; `captureCount` is the number of captured
    // screens of the project.
    std::optional<QString> problem(int captureCount) const;
    // The typed name with its blanks collapsed, else the project folder's name.
    QString appNameFor(const QString& projectRoot) const;
    // Only for a draft without a problem.
    StoreScreenshotsRequest toRequest(const QString& projectRoot) const;

    bool operator==(const StoreScreenshotsDraft&) const = default;
};

struct StoreScreenshotsDraftChange {
    std::optional<ScreenSourceKind> source;
    std::optional<QString> folderPath;
    std::optional<ScreenKind> captureKind;
    std::optional<QString> appName;
    std::optional<QString> brandColor;
    std::optional<QList<StoreTarget>> targets;
    std::optional<QString> copy;
    std::optional<bool> exportJpg;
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
