#pragma once
// The frame every settings section lays itself out in, in the page's two looks: a scrolling column
// at the top left under a heading and a description. The geometry is a plain function of the width
// so that it is settled without a scene; the look resolves the texts for the theme.

#include "vexa_kit/theme/resolved_style.h"

#include <QColor>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace varnel::settings_app {

struct SettingsSectionFrameGeometry {
    Q_GADGET
    Q_PROPERTY(double sidePadding MEMBER sidePadding)
    Q_PROPERTY(double verticalPadding MEMBER verticalPadding)
    Q_PROPERTY(double contentWidth MEMBER contentWidth)
    Q_PROPERTY(double descriptionGap MEMBER descriptionGap)
    Q_PROPERTY(double childGap MEMBER childGap)

public:
    double sidePadding = 0;
    double verticalPadding = 0;
    // The column's width: the room inside the padding, never past the look's maximum.
    double contentWidth = 0;
    double descriptionGap = 0;
    double childGap = 0;

    bool operator==(const SettingsSectionFrameGeometry&) const = default;
};

// Wide padding from 600; the column stops at 820 (overview) or 760 (standard).
SettingsSectionFrameGeometry settingsSectionFrameGeometry(double width, bool overview);

struct SettingsSectionFrameLook {
    Q_GADGET
    // Steps of a kit `WrappedText`.
    Q_PROPERTY(QVariantList titleSteps MEMBER titleSteps)
    Q_PROPERTY(QVariantList descriptionSteps MEMBER descriptionSteps)

public:
    QVariantList titleSteps;
    QVariantList descriptionSteps;

    bool operator==(const SettingsSectionFrameLook&) const = default;
};

// The overview look's texts are light on the main window's fixed near-black; the standard look's
// follow the theme.
SettingsSectionFrameLook resolveSettingsSectionFrame(const vexa_kit::ThemeData& theme, bool overview);

class SettingsSectionFrameStyle : public vexa_kit::ResolvedStyleOf<SettingsSectionFrameLook> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::settings_app::SettingsSectionFrameLook value READ value NOTIFY valueChanged)
    Q_PROPERTY(bool overview READ overview WRITE setOverview NOTIFY overviewChanged)

public:
    explicit SettingsSectionFrameStyle(QObject* parent = nullptr);

    bool overview() const { return overview_; }
    void setOverview(bool overview);
    // Takes the look as well, so that a binding over it follows both.
    Q_INVOKABLE varnel::settings_app::SettingsSectionFrameGeometry geometry(double width, bool overview) const
    {
        return settingsSectionFrameGeometry(width, overview);
    }

signals:
    void overviewChanged();

protected:
    SettingsSectionFrameLook resolve(const vexa_kit::ThemeData& theme) const override;

private:
    bool overview_ = false;
};

} // namespace varnel::settings_app

Q_DECLARE_METATYPE(varnel::settings_app::SettingsSectionFrameGeometry)
Q_DECLARE_METATYPE(varnel::settings_app::SettingsSectionFrameLook)
