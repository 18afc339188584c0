#pragma once
// The desktop program's filling of the settings page's About section: the update session's state as
// one alert with one action, and the two version labels fixed at build time. The session is opened
// and the running version's label asked once per update source; a different source starts both
// again, and what an earlier source answers late is dropped.

#include "base/async.h"
#include "base/lifetime.h"
#include "update_app/session/varnel_update_session.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace varnel::update_app {
class VarnelUpdateService;
}

namespace varnel::settings_app {
class AboutSection;
}

namespace varnel::app {

// What the section needs of the update service; `identity` tells one service from another.
struct DesktopUpdateSource {
    const void* identity = nullptr;
    std::function<QCoro::Task<update_app::VarnelUpdateSession*>()> openSession;
    std::function<QCoro::Task<std::optional<QString>>()> currentVersionLabel;
};

DesktopUpdateSource desktopUpdateSource(update_app::VarnelUpdateService& service);

struct DesktopAboutAlertPlan {
    QString key = QStringLiteral("varnel.settings.about.update_available");
    QString title;
    QString message;
    QString buttonKey = QStringLiteral("varnel.settings.about.manage_update");
    QString buttonText;
    // Compact: the button stands below the alert, aligned left, 44 high with 12 under it; otherwise
    // it sits inside the alert, 32 high.
    bool compact = false;
    double buttonHeight = 32;
    double buttonBottomGap = 0;

    bool operator==(const DesktopAboutAlertPlan&) const = default;
};

// "Qt " and the Qt version the build used; "C++ " and the compiler's name and version.
QString desktopToolkitVersionLabel();
QString desktopRuntimeVersionLabel();

inline constexpr double kDesktopAboutCompactBelow = 560;

// Nothing when the status has nothing to report.
std::optional<DesktopAboutAlertPlan> planDesktopAboutAlert(const update_app::VarnelUpdateStatus& status,
    const std::optional<QString>& currentVersion, double width, double textScale);

class DesktopAboutSection : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made over the application's update service.")
    // Counts changes, so that QML bindings over alertFor read again.
    Q_PROPERTY(int revision READ revision NOTIFY changed)
    Q_PROPERTY(QString toolkitVersion READ toolkitVersion CONSTANT)
    Q_PROPERTY(QString runtimeVersion READ runtimeVersion CONSTANT)

public:
    DesktopAboutSection(std::function<void()> manage, QObject* parent = nullptr);

    // Opens the session and asks the version label unless this source is the one already given.
    void setSource(DesktopUpdateSource source);

    // Nothing while no session has opened yet.
    std::optional<DesktopAboutAlertPlan> alert(double width, double textScale) const;
    const std::optional<QString>& currentVersion() const { return currentVersion_; }
    // The running version's label as this source answers it: one future per source.
    QCoro::Task<std::optional<QString>> runningVersion() const { return version_.future(); }
    bool versionKnown() const { return versionKnown_; }
    // The alert's button.
    Q_INVOKABLE void manage();

    int revision() const { return revision_; }
    QString toolkitVersion() const { return desktopToolkitVersionLabel(); }
    QString runtimeVersion() const { return desktopRuntimeVersionLabel(); }
    // The alert for QML: empty without one; else key, title, message, buttonKey, buttonText, compact,
    // buttonHeight, buttonBottomGap.
    Q_INVOKABLE QVariantMap alertFor(double width, double textScale) const;

signals:
    void changed();

private:
    QCoro::Task<void> open(DesktopUpdateSource source, int generation);
    QCoro::Task<void> readVersion(int generation);

    std::function<void()> manage_;
    const void* identity_ = nullptr;
    int generation_ = 0;
    QPointer<update_app::VarnelUpdateSession> session_;
    QMetaObject::Connection sessionConnection_;
    SharedOperation<std::optional<QString>> version_;
    std::optional<QString> currentVersion_;
    bool versionKnown_ = false;
    int revision_ = 0;
    Lifetime lifetime_{QStringLiteral("the about section")};
};

// Fills the settings page's About section from `section`: its running-version future, the two
// version labels, its manage function, and `alertView` (a QML component) while it has an alert to
// show; again on every change of the section.
void fillAboutSection(settings_app::AboutSection& about, DesktopAboutSection& section, QObject* alertView);

} // namespace varnel::app
