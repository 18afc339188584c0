#pragma once
// The look the settings sections share: the frame's heading, description, error and note texts,
// the cards, the about, sandbox and terminal sections' own texts and colours, and the account
// surfaces'. Every text is the interface face at a line height of 1.5 unless it says otherwise.

#include "vexa_kit/display/display_text_style.h"
#include "vexa_kit/theme/resolved_style.h"

#include "vexa_core/component/contracts/filter/core_filter_style.h"
#include "vexa_core/component/contracts/select/core_select_style.h"
#include "vexa_core/component/contracts/switch_field/core_switch_field_style.h"

#include <QColor>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace varnel::ui {

struct VarnelSettingsSectionLook {
    Q_GADGET
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle heading MEMBER heading)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle description MEMBER description)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle error MEMBER error)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle note MEMBER note)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle cardTitle MEMBER cardTitle)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle body MEMBER body)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle productTitle MEMBER productTitle)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle versions MEMBER versions)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle host MEMBER host)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle reason MEMBER reason)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle chipUnit MEMBER chipUnit)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle chipCount MEMBER chipCount)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle fieldText MEMBER fieldText)
    Q_PROPERTY(QColor cardFill MEMBER cardFill)
    Q_PROPERTY(QColor divider MEMBER divider)
    Q_PROPERTY(QColor logoFill MEMBER logoFill)
    Q_PROPERTY(QColor chipSelectedFill MEMBER chipSelectedFill)
    Q_PROPERTY(QColor chipOutline MEMBER chipOutline)
    Q_PROPERTY(QColor chipSelectedText MEMBER chipSelectedText)
    Q_PROPERTY(QColor chipText MEMBER chipText)
    Q_PROPERTY(QColor chipDisabledText MEMBER chipDisabledText)
    Q_PROPERTY(QColor fieldFill MEMBER fieldFill)
    Q_PROPERTY(QColor fieldOutline MEMBER fieldOutline)

public:
    vexa_kit::DisplayTextStyle heading;
    vexa_kit::DisplayTextStyle description;
    vexa_kit::DisplayTextStyle error;
    vexa_kit::DisplayTextStyle note;
    vexa_kit::DisplayTextStyle cardTitle;
    vexa_kit::DisplayTextStyle body;
    vexa_kit::DisplayTextStyle productTitle;
    vexa_kit::DisplayTextStyle versions;
    vexa_kit::DisplayTextStyle host;
    vexa_kit::DisplayTextStyle reason;
    vexa_kit::DisplayTextStyle chipUnit;
    vexa_kit::DisplayTextStyle chipCount;
    vexa_kit::DisplayTextStyle fieldText;
    QColor cardFill;
    QColor divider;
    QColor logoFill;
    QColor chipSelectedFill;
    QColor chipOutline;
    QColor chipSelectedText;
    QColor chipText;
    QColor chipDisabledText;
    QColor fieldFill;
    QColor fieldOutline;

    bool operator==(const VarnelSettingsSectionLook&) const = default;
};

VarnelSettingsSectionLook resolveVarnelSettingsSection(const vexa_kit::ThemeData& theme);

// 44 on each side once the section is 700 wide, else 20.
double varnelSettingsSidePadding(double width);
// 1000, 5000, 10000, then 20000 only when that is the stored length, then 50000.
QList<int> varnelScrollbackChoices(std::optional<int> stored);
// "1,000", "10,000 · 기본".
QString varnelScrollbackLabel(int count);
// The first user-perceived character of `text`, or empty.
QString varnelFirstGrapheme(const QString& text);

// The records the sections hand the kit's own widgets: the reflect timing filter's segments and
// track, the shell field, and the preview switch rows' title and description.
vexa_core::CoreFilterStyle varnelSettingsFilterStyle();
vexa_core::CoreSelectStyle varnelSettingsSelectStyle();
vexa_core::CoreSwitchFieldStyle varnelSettingsSwitchFieldStyle();

class VarnelSettingsSectionStyle : public vexa_kit::ResolvedStyleOf<VarnelSettingsSectionLook> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::ui::VarnelSettingsSectionLook value READ value NOTIFY valueChanged)

public:
    explicit VarnelSettingsSectionStyle(QObject* parent = nullptr);

    Q_INVOKABLE double sidePadding(double width) const { return varnelSettingsSidePadding(width); }
    // `stored` is a number or undefined while the preferences load.
    Q_INVOKABLE QVariantList scrollbackChoices(const QVariant& stored) const;
    Q_INVOKABLE QString scrollbackLabel(int count) const { return varnelScrollbackLabel(count); }
    Q_INVOKABLE QString firstGrapheme(const QString& text) const { return varnelFirstGrapheme(text); }
    // Hand a kit `Filter` (the view itself: its style object is not published), a kit
    // `Select`'s `look` and a kit `SwitchField`'s `fieldStyle` the sections' records.
    Q_INVOKABLE void styleFilter(QObject* filter) const;
    Q_INVOKABLE void styleSelect(QObject* selectStyle) const;
    Q_INVOKABLE void styleSwitchField(QObject* switchFieldStyle) const;

protected:
    VarnelSettingsSectionLook resolve(const vexa_kit::ThemeData& theme) const override;
};

} // namespace varnel::ui

Q_DECLARE_METATYPE(varnel::ui::VarnelSettingsSectionLook)
