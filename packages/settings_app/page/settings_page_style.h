#pragma once
// The settings page's look in its two looks: the standard one on the theme's surface with a raised
// highlight, the overview one on the main window's fixed near-black with a faint light highlight and
// a larger heading. The layout rule (a strip on top below 720 wide) is a plain function.

#include "vexa_kit/theme/resolved_style.h"

#include <QColor>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace varnel::settings_app {

// Below 720 wide the navigation is a horizontal strip above the section.
bool settingsNavCompact(double width);

struct SettingsPageLook {
    Q_GADGET
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(QColor border MEMBER border)
    Q_PROPERTY(QColor selectedFill MEMBER selectedFill)
    Q_PROPERTY(double headerHeight MEMBER headerHeight)
    Q_PROPERTY(double headerPadding MEMBER headerPadding)
    Q_PROPERTY(double navWidth MEMBER navWidth)
    Q_PROPERTY(double navPadding MEMBER navPadding)
    Q_PROPERTY(double columnGap MEMBER columnGap)
    Q_PROPERTY(double stripGap MEMBER stripGap)
    Q_PROPERTY(double headingGap MEMBER headingGap)
    // The overview look's highlight; the standard one fills the entry.
    Q_PROPERTY(double selectedHeight MEMBER selectedHeight)
    Q_PROPERTY(double selectedRadius MEMBER selectedRadius)
    // Steps of a kit `WrappedText`.
    Q_PROPERTY(QVariantList headingSteps MEMBER headingSteps)
    Q_PROPERTY(QVariantList headerTitleSteps MEMBER headerTitleSteps)

public:
    QColor background;
    QColor border;
    QColor selectedFill;
    double headerHeight = 48;
    double headerPadding = 8;
    double navWidth = 220;
    double navPadding = 12;
    double columnGap = 2;
    double stripGap = 4;
    double headingGap = 12;
    double selectedHeight = 36;
    double selectedRadius = 8;
    QVariantList headingSteps;
    QVariantList headerTitleSteps;

    bool operator==(const SettingsPageLook&) const = default;
};

SettingsPageLook resolveSettingsPage(const vexa_kit::ThemeData& theme, bool overview);

class SettingsPageStyle : public vexa_kit::ResolvedStyleOf<SettingsPageLook> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::settings_app::SettingsPageLook value READ value NOTIFY valueChanged)
    Q_PROPERTY(bool overview READ overview WRITE setOverview NOTIFY overviewChanged)

public:
    explicit SettingsPageStyle(QObject* parent = nullptr);

    bool overview() const { return overview_; }
    void setOverview(bool overview);
    Q_INVOKABLE bool compact(double width) const { return settingsNavCompact(width); }

signals:
    void overviewChanged();

protected:
    SettingsPageLook resolve(const vexa_kit::ThemeData& theme) const override;

private:
    bool overview_ = false;
};

} // namespace varnel::settings_app

Q_DECLARE_METATYPE(varnel::settings_app::SettingsPageLook)
