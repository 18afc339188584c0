#pragma once
// The desktop's answers. Qt 6.4 exposes no colour scheme, contrast or reduce-motion setting, so on
// Linux they come from the XDG desktop portal's settings over D-Bus, read asynchronously and followed
// live; the pixel ratio comes from the primary screen. Anything the desktop does not say reads as off.

#include "vexa_kit/platform/platform_reads.h"

#include <QDBusConnection>
#include <QPointer>
#include <QScreen>
#include <QString>
#include <array>

class QDBusPendingCallWatcher;
class QDBusVariant;

namespace varnel::vexa_kit {

class DesktopPlatformReads final : public PlatformReads {
    Q_OBJECT

public:
    // Reads the session bus.
    explicit DesktopPlatformReads(QObject* parent = nullptr);
    // Reads the portal on `bus`; a bus that is not connected leaves every setting off.
    explicit DesktopPlatformReads(const QDBusConnection& bus, QObject* parent = nullptr);

    bool darkMode() const override;
    bool reduceMotion() const override;
    bool highContrast() const override;
    double devicePixelRatio() const override { return ratio_; }

private slots:
    void onSettingChanged(const QString& nameSpace, const QString& key, const QDBusVariant& value);

private:
    // The portal settings the reads are made of; each is absent (off) until the desktop answers.
    enum Setting { ColorScheme, Contrast, EnableAnimations, GnomeHighContrast, SettingCount };
    struct SettingState {
        // Whether the desktop's value says "on" for the read it feeds (dark, high contrast, reduce motion).
        bool on = false;
        // Bumped on every live change, so a read answered later cannot undo a newer value.
        quint64 generation = 0;
    };

    // How long a portal read may take before its setting stays as it is; a portal that D-Bus starts
    // on demand needs a moment on a cold login.
    static constexpr int kReadTimeoutMs = 3000;

    void readAll();
    void read(Setting setting, bool legacyRead);
    void onReadFinished(QDBusPendingCallWatcher* watcher, Setting setting, quint64 generation, bool legacyRead);
    // Stores what `value` means for `setting` and reports a change of the reads it makes.
    void apply(Setting setting, const QVariant& value);
    void followPrimaryScreen(QScreen* screen);
    void readRatio();

    QDBusConnection bus_;
    std::array<SettingState, SettingCount> settings_{};
    // Older portals have only `Read`; once `ReadOne` is refused every read goes there directly.
    bool portalLacksReadOne_ = false;
    QPointer<QScreen> screen_;
    double ratio_ = 1;
};

} // namespace varnel::vexa_kit
