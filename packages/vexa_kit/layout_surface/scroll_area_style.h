#pragma once
// The scroll area's scrollbar: fainter than the kit's default thumb. `ScrollAreaStyle` hands the
// resolved thumb style to the area's scrollbar, which takes a caller's style from C++ only.

#include "vexa_kit/scroll/scrollbar_style.h"
#include "vexa_kit/theme/resolved_style.h"
#include "vexa_kit/theme/theme_data.h"

#include "vexa_core/component/contracts/scrollbar/core_scrollbar_style.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

struct ResolvedScrollArea {
    vexa_core::CoreScrollbarStyle scrollbarStyle;
    bool operator==(const ResolvedScrollArea&) const = default;
};

ResolvedScrollArea resolveScrollArea(const ThemeData& theme);

class ScrollAreaStyle : public ResolvedStyleOf<ResolvedScrollArea> {
    Q_OBJECT
    QML_ELEMENT
    // The look of the scrollbar that shows this style's thumb.
    Q_PROPERTY(varnel::vexa_kit::ScrollbarStyle* scrollbar READ scrollbar WRITE setScrollbar NOTIFY scrollbarChanged)

public:
    explicit ScrollAreaStyle(QObject* parent = nullptr);

    ScrollbarStyle* scrollbar() const { return scrollbar_; }
    void setScrollbar(ScrollbarStyle* scrollbar);

signals:
    void scrollbarChanged();

protected:
    ResolvedScrollArea resolve(const ThemeData& theme) const override { return resolveScrollArea(theme); }

private:
    void handToScrollbar();

    QPointer<ScrollbarStyle> scrollbar_;
};

} // namespace varnel::vexa_kit
