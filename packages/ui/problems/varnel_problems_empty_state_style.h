#pragma once
// The texts of the list's placeholder for a workspace without problems: "문제 없음" at 13 px,
// weight 500, in on-surface, and its note at 13 px in on-surface-subtle.

#include "vexa_kit/display/display_text_style.h"
#include "vexa_kit/theme/resolved_style.h"

#include <QtQml/qqmlregistration.h>

namespace varnel::ui {

struct VarnelProblemsEmptyStateLook {
    Q_GADGET
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle titleStyle MEMBER titleStyle)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle noteStyle MEMBER noteStyle)
    Q_PROPERTY(double iconSize MEMBER iconSize)
    Q_PROPERTY(double gap MEMBER gap)
    Q_PROPERTY(double runGap MEMBER runGap)

public:
    vexa_kit::DisplayTextStyle titleStyle;
    vexa_kit::DisplayTextStyle noteStyle;
    double iconSize = 0;
    double gap = 0;
    double runGap = 0;

    bool operator==(const VarnelProblemsEmptyStateLook&) const = default;
};

VarnelProblemsEmptyStateLook resolveVarnelProblemsEmptyState(const vexa_kit::ThemeData& theme);

class VarnelProblemsEmptyStateStyle : public vexa_kit::ResolvedStyleOf<VarnelProblemsEmptyStateLook> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::ui::VarnelProblemsEmptyStateLook value READ value NOTIFY valueChanged)

public:
    explicit VarnelProblemsEmptyStateStyle(QObject* parent = nullptr);

protected:
    VarnelProblemsEmptyStateLook resolve(const vexa_kit::ThemeData& theme) const override;
};

} // namespace varnel::ui

Q_DECLARE_METATYPE(varnel::ui::VarnelProblemsEmptyStateLook)
