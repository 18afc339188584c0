#pragma once
// Gives a terminal view (`view`) the four scheme colours its palette derives from, resolved for the
// theme where the style is declared: surface, on-surface, primary and warning. It hands them over
// again on every theme change, so the terminal's background is always the theme's surface.

#include "terminal_app/view/varnel_xterm_view.h"
#include "vexa_kit/theme/resolved_style.h"

#include <QColor>
#include <QMetaType>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace varnel::terminal_app {

struct TerminalSchemeLook {
    Q_GADGET
    Q_PROPERTY(QColor surface MEMBER surface)
    Q_PROPERTY(QColor onSurface MEMBER onSurface)
    Q_PROPERTY(QColor primary MEMBER primary)
    Q_PROPERTY(QColor warning MEMBER warning)

public:
    QColor surface;
    QColor onSurface;
    QColor primary;
    QColor warning;

    TerminalSchemeColors colors() const;
    bool operator==(const TerminalSchemeLook&) const = default;
};

TerminalSchemeLook resolveTerminalScheme(const vexa_kit::ThemeData& theme);

class TerminalSchemeStyle : public vexa_kit::ResolvedStyleOf<TerminalSchemeLook> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::terminal_app::TerminalSchemeLook value READ value NOTIFY valueChanged)
    Q_PROPERTY(varnel::terminal_app::VarnelXtermView* view READ view WRITE setView NOTIFY viewChanged)

public:
    explicit TerminalSchemeStyle(QObject* parent = nullptr);

    VarnelXtermView* view() const { return view_; }
    void setView(VarnelXtermView* view);

signals:
    void viewChanged();

protected:
    TerminalSchemeLook resolve(const vexa_kit::ThemeData& theme) const override { return resolveTerminalScheme(theme); }

private:
    void handOver();

    QPointer<VarnelXtermView> view_;
};

} // namespace varnel::terminal_app

Q_DECLARE_METATYPE(varnel::terminal_app::TerminalSchemeLook)
