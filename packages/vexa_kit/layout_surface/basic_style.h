#pragma once
// A list item's measures: its padding (the style's, else none) and the gaps after the leading view,
// under the title and inside the trailing group, each the style's gap merged over 12, 2 and 4.

#include "vexa_kit/theme/resolved_style.h"
#include "vexa_kit/theme/theme_data.h"

#include "vexa_core/component/contracts/basic/core_basic_style.h"

#include <QMarginsF>
#include <QMetaType>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace varnel::vexa_kit {

struct ResolvedBasic {
    Q_GADGET
    Q_PROPERTY(double paddingLeft READ paddingLeft)
    Q_PROPERTY(double paddingTop READ paddingTop)
    Q_PROPERTY(double paddingRight READ paddingRight)
    Q_PROPERTY(double paddingBottom READ paddingBottom)
    Q_PROPERTY(double leadingGap MEMBER leadingGap)
    Q_PROPERTY(double titleGap MEMBER titleGap)
    Q_PROPERTY(double trailingGap MEMBER trailingGap)

public:
    QMarginsF padding;
    double leadingGap = 0;
    double titleGap = 0;
    double trailingGap = 0;

    double paddingLeft() const { return padding.left(); }
    double paddingTop() const { return padding.top(); }
    double paddingRight() const { return padding.right(); }
    double paddingBottom() const { return padding.bottom(); }
    bool operator==(const ResolvedBasic&) const = default;
};

// The chain is folded over an empty record: a caller who wants the design core's 16 / 14 passes it.
ResolvedBasic resolveBasic(const ThemeData& theme, bool rightToLeft, const std::optional<vexa_core::CoreBasicStyle>& style);

class BasicStyle : public ResolvedStyleOf<ResolvedBasic> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::ResolvedBasic value READ value NOTIFY valueChanged)

public:
    explicit BasicStyle(QObject* parent = nullptr) : ResolvedStyleOf<ResolvedBasic>(parent) {}
    void setStyle(const std::optional<vexa_core::CoreBasicStyle>& style) { update(style_, style); }

protected:
    ResolvedBasic resolve(const ThemeData& theme) const override;

private:
    std::optional<vexa_core::CoreBasicStyle> style_;
};

} // namespace varnel::vexa_kit

Q_DECLARE_METATYPE(varnel::vexa_kit::ResolvedBasic)
