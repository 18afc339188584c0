#pragma once
// The plain-words account the preview shows while no page can be: no app to preview, not started,
// starting, failed, ended, or the last reload failed; and the small badge that tells, while a page
// shows, how the last hot reload went. Plain values here; the views only lay them out.

#include "runner/output/flutter_reload_event.h"
#include "runner/preview/preview_run_state.h"
#include "runner/targets/run_target_kind.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QQuickItem>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace varnel::run_app {

VARNEL_ENUM(PreviewEmptyAction, run, output, stop)

struct PreviewEmptyButton {
    PreviewEmptyAction action = PreviewEmptyAction::run;
    QString label;
    QString key;
    bool quiet = false;
    bool primary = false;
    // Without its callback the run button shows disabled.
    bool enabled = true;
    bool operator==(const PreviewEmptyButton&) const = default;
};

struct PreviewEmptyStateContent {
    // A lucide name, or empty.
    QString icon;
    bool loading = false;
    bool error = false;
    bool prominent = false;
    bool roomier = false;
    // A picture of the package's assets, or empty.
    QString illustration;
    QString title;
    QString description;
    QList<PreviewEmptyButton> actions;
    bool operator==(const PreviewEmptyStateContent&) const = default;
};

// What the tab can do from an empty state; a missing callback is false.
struct PreviewEmptyCallbacks {
    bool run = false;
    bool output = false;
    bool stop = false;
};

// The state for the run state; none while a page shows. `noTargets` wins over every run state.
std::optional<PreviewEmptyStateContent> previewEmptyState(bool noTargets, std::optional<runner::RunTargetKind> target,
                                                          const runner::PreviewRunState& state, const PreviewEmptyCallbacks& callbacks);
PreviewEmptyStateContent previewReloadFailureState(const runner::FlutterReloadEvent& event, bool watchesSaves, bool hasOutput);

struct PreviewReflectBadge {
    QString label;
    // A colour token name: "on-surface-variant", "success", "error", "warning".
    QString token;
    // Empty for none.
    QString tooltip;
    bool operator==(const PreviewReflectBadge&) const = default;
};

// A badge only while a page shows after a reload event.
std::optional<PreviewReflectBadge> previewReflectStatus(const runner::PreviewRunState& state);
PreviewReflectBadge previewReloadStatus(const runner::FlutterReloadEvent& event, bool watchesSaves);

// One empty state as QML reads it; its owner sets the content.
class PreviewEmptyStateLook : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString icon READ icon NOTIFY contentChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY contentChanged)
    Q_PROPERTY(bool error READ error NOTIFY contentChanged)
    Q_PROPERTY(bool prominent READ prominent NOTIFY contentChanged)
    Q_PROPERTY(bool roomier READ roomier NOTIFY contentChanged)
    Q_PROPERTY(QString illustration READ illustration NOTIFY contentChanged)
    Q_PROPERTY(QString title READ title NOTIFY contentChanged)
    Q_PROPERTY(QString description READ description NOTIFY contentChanged)
    // [{action, label, key, quiet, primary, enabled}]
    Q_PROPERTY(QVariantList actions READ actions NOTIFY contentChanged)
    Q_PROPERTY(bool empty READ empty NOTIFY contentChanged)
    Q_PROPERTY(QColor spinnerColor READ spinnerColor CONSTANT)

public:
    using QObject::QObject;

    void setContent(std::optional<PreviewEmptyStateContent> content);
    QString icon() const { return content_ ? content_->icon : QString(); }
    bool loading() const { return content_ && content_->loading; }
    bool error() const { return content_ && content_->error; }
    bool prominent() const { return content_ && content_->prominent; }
    bool roomier() const { return content_ && content_->roomier; }
    QString illustration() const { return content_ ? content_->illustration : QString(); }
    QString title() const { return content_ ? content_->title : QString(); }
    QString description() const { return content_ ? content_->description : QString(); }
    QVariantList actions() const;
    bool empty() const { return !content_; }
    QColor spinnerColor() const { return QColor::fromRgba(0xFF4395F5); }
    // Gives a kit loading style (LoadingStyle) the spinner's size, stroke and colour.
    Q_INVOKABLE void styleSpinner(QObject* loadingStyle) const;

signals:
    void contentChanged();

private:
    std::optional<PreviewEmptyStateContent> content_;
};

// The reflect badge as QML reads it.
class PreviewReflectBadgeLook : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool shown READ shown NOTIFY badgeChanged)
    Q_PROPERTY(QString label READ label NOTIFY badgeChanged)
    Q_PROPERTY(QString token READ token NOTIFY badgeChanged)
    Q_PROPERTY(QString tooltip READ tooltip NOTIFY badgeChanged)

public:
    using QObject::QObject;

    void setBadge(std::optional<PreviewReflectBadge> badge);
    bool shown() const { return badge_.has_value(); }
    QString label() const { return badge_ ? badge_->label : QString(); }
    QString token() const { return badge_ ? badge_->token : QString(); }
    QString tooltip() const { return badge_ ? badge_->tooltip : QString(); }
    // The token's colour in the theme in force at `item`.
    Q_INVOKABLE QColor colorIn(QQuickItem* item) const;

signals:
    void badgeChanged();

private:
    std::optional<PreviewReflectBadge> badge_;
};

} // namespace varnel::run_app
