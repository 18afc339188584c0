#pragma once
// What the task-file marks draw: the explorer's "◐" badge and the banner over an editor whose file
// an entry of the task list claims (its title and the wrapping row of show-task buttons).

#include "vexa_kit/display/display_text_style.h"
#include "vexa_kit/theme/resolved_style.h"

#include <QMetaType>
#include <QtQml/qqmlregistration.h>

namespace varnel::ui {

struct VarnelTaskFileMarkLook {
    Q_GADGET
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle badgeStyle MEMBER badgeStyle)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle titleStyle MEMBER titleStyle)
    Q_PROPERTY(double spacing MEMBER spacing)
    Q_PROPERTY(double runSpacing MEMBER runSpacing)

public:
    // The badge's "◐": label-medium in on-surface-variant.
    vexa_kit::DisplayTextStyle badgeStyle;
    // "작업 편집 대상" in the banner: label-medium in on-surface.
    vexa_kit::DisplayTextStyle titleStyle;
    // Between the title and the buttons, and between their rows.
    double spacing = 0;
    double runSpacing = 0;

    bool operator==(const VarnelTaskFileMarkLook&) const = default;
};

VarnelTaskFileMarkLook resolveVarnelTaskFileMark(const vexa_kit::ThemeData& theme);

class VarnelTaskFileMarkStyle : public vexa_kit::ResolvedStyleOf<VarnelTaskFileMarkLook> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::ui::VarnelTaskFileMarkLook value READ value NOTIFY valueChanged)

public:
    explicit VarnelTaskFileMarkStyle(QObject* parent = nullptr);

protected:
    VarnelTaskFileMarkLook resolve(const vexa_kit::ThemeData& theme) const override;
};

} // namespace varnel::ui

Q_DECLARE_METATYPE(varnel::ui::VarnelTaskFileMarkLook)
