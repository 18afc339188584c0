#pragma once
// What the shortcuts dialog draws: its own dialog frame, the note's, group titles' and entries'
// text, the rules between rows, the key caps, and the width from which the groups stand side by side.

#include "vexa_kit/display/display_text_style.h"
#include "vexa_kit/theme/resolved_style.h"

#include "vexa_core/component/contracts/dialog/core_dialog_style.h"
#include "vexa_core/component/contracts/kbd/core_kbd_style.h"

#include <QColor>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace varnel::ui {

struct VarnelShortcutsDialogLook {
    Q_GADGET
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle noteStyle MEMBER noteStyle)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle groupTitleStyle MEMBER groupTitleStyle)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle entryStyle MEMBER entryStyle)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle unavailableEntryStyle MEMBER unavailableEntryStyle)
    Q_PROPERTY(QColor ruleColor MEMBER ruleColor)
    Q_PROPERTY(double contentGap MEMBER contentGap)
    Q_PROPERTY(double groupGap MEMBER groupGap)
    Q_PROPERTY(double rowPadding MEMBER rowPadding)
    Q_PROPERTY(double rowGap MEMBER rowGap)
    Q_PROPERTY(double contentWidth MEMBER contentWidth)

public:
    vexa_kit::DisplayTextStyle noteStyle;
    vexa_kit::DisplayTextStyle groupTitleStyle;
    vexa_kit::DisplayTextStyle entryStyle;
    // The label of an entry whose command cannot run now.
    vexa_kit::DisplayTextStyle unavailableEntryStyle;
    QColor ruleColor;
    double contentGap = 0;
    double groupGap = 0;
    double rowPadding = 0;
    double rowGap = 0;
    // The widest the content may be: the frame's widest less its padding, so the groups take all the
    // room the window gives the dialog.
    double contentWidth = 0;

    bool operator==(const VarnelShortcutsDialogLook&) const = default;
};

vexa_core::CoreDialogStyle varnelShortcutsDialogFrame();
vexa_core::CoreKbdStyle varnelShortcutKeyCapStyle();
// Whether groups offered `width` stand side by side (else they are stacked).
bool varnelShortcutGroupsSideBySide(double width);
VarnelShortcutsDialogLook resolveVarnelShortcutsDialog(const vexa_kit::ThemeData& theme);

class VarnelShortcutsDialogStyle : public vexa_kit::ResolvedStyleOf<VarnelShortcutsDialogLook> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::ui::VarnelShortcutsDialogLook value READ value NOTIFY valueChanged)
    Q_PROPERTY(QVariant dialogStyle READ dialogStyle CONSTANT)
    Q_PROPERTY(QString unavailableMessage READ unavailableMessage CONSTANT)

public:
    explicit VarnelShortcutsDialogStyle(QObject* parent = nullptr);

    QVariant dialogStyle() const;
    // "현재 작업 공간에서 사용할 수 없어요".
    QString unavailableMessage() const;
    Q_INVOKABLE bool sideBySide(double width) const { return varnelShortcutGroupsSideBySide(width); }
    // Hands the key caps' style to a kit `Kbd`'s `look`.
    Q_INVOKABLE void styleKeyCap(QObject* kbdLook) const;

protected:
    VarnelShortcutsDialogLook resolve(const vexa_kit::ThemeData& theme) const override;
};

} // namespace varnel::ui

Q_DECLARE_METATYPE(varnel::ui::VarnelShortcutsDialogLook)
