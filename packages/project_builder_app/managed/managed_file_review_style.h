#pragma once
// What the file review page paints: its text styles (the interface face, or the monospace face for
// paths, with letter spacing of −1 % and a line height of 1.4), the status letters' colours (success
// for a new file, warning otherwise), the error colour of a failed change's message and the colours of
// a selected or focused row.

#include "vexa_kit/display/display_text_style.h"
#include "vexa_kit/theme/resolved_style.h"

#include <QColor>
#include <QtQml/qqmlregistration.h>

namespace varnel::project_builder_app {

struct ManagedFileReviewLook {
    Q_GADGET
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle titleStyle MEMBER titleStyle)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle textStyle MEMBER textStyle)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle mutedStyle MEMBER mutedStyle)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle pathStyle MEMBER pathStyle)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle statusStyle MEMBER statusStyle)
    Q_PROPERTY(QColor success MEMBER success)
    Q_PROPERTY(QColor warning MEMBER warning)
    Q_PROPERTY(QColor error MEMBER error)
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(QColor listBackground MEMBER listBackground)
    Q_PROPERTY(QColor selectedFill MEMBER selectedFill)
    // An unselected row draws no fill; named here so the view holds no colour of its own.
    Q_PROPERTY(QColor unselectedFill MEMBER unselectedFill)
    Q_PROPERTY(QColor focusBorder MEMBER focusBorder)
    Q_PROPERTY(QColor divider MEMBER divider)

public:
    vexa_kit::DisplayTextStyle titleStyle;
    vexa_kit::DisplayTextStyle textStyle;
    vexa_kit::DisplayTextStyle mutedStyle;
    vexa_kit::DisplayTextStyle pathStyle;
    vexa_kit::DisplayTextStyle statusStyle;
    QColor success;
    QColor warning;
    QColor error;
    QColor background;
    QColor listBackground;
    QColor selectedFill;
    QColor unselectedFill = QColor(Qt::transparent);
    QColor focusBorder;
    QColor divider;

    bool operator==(const ManagedFileReviewLook&) const = default;
};

ManagedFileReviewLook resolveManagedFileReview(const vexa_kit::ThemeData& theme);

class ManagedFileReviewStyle : public vexa_kit::ResolvedStyleOf<ManagedFileReviewLook> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::project_builder_app::ManagedFileReviewLook value READ value NOTIFY valueChanged)

public:
    explicit ManagedFileReviewStyle(QObject* parent = nullptr) : ResolvedStyleOf(parent) {}

protected:
    ManagedFileReviewLook resolve(const vexa_kit::ThemeData& theme) const override { return resolveManagedFileReview(theme); }
};

} // namespace varnel::project_builder_app

Q_DECLARE_METATYPE(varnel::project_builder_app::ManagedFileReviewLook)
