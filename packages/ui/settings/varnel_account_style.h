#pragma once
// The look of the account surfaces: the header's avatar and two lines, the menu row's texts, and the
// administrator's account section (identity lines, role card and badge).

#include "vexa_kit/display/display_text_style.h"
#include "vexa_kit/theme/resolved_style.h"

#include <QColor>
#include <QtQml/qqmlregistration.h>

namespace varnel::ui {

struct VarnelAccountLook {
    Q_GADGET
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle avatarLetter MEMBER avatarLetter)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle headerName MEMBER headerName)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle headerDetail MEMBER headerDetail)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle identity MEMBER identity)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle status MEMBER status)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle roleTitle MEMBER roleTitle)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle roleNote MEMBER roleNote)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle badge MEMBER badge)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle menuLabel MEMBER menuLabel)
    Q_PROPERTY(QColor avatarFill MEMBER avatarFill)
    Q_PROPERTY(QColor badgeFill MEMBER badgeFill)
    Q_PROPERTY(QColor menuText MEMBER menuText)
    Q_PROPERTY(QColor menuDestructiveText MEMBER menuDestructiveText)
    Q_PROPERTY(QColor menuTint MEMBER menuTint)

public:
    vexa_kit::DisplayTextStyle avatarLetter;
    vexa_kit::DisplayTextStyle headerName;
    vexa_kit::DisplayTextStyle headerDetail;
    vexa_kit::DisplayTextStyle identity;
    vexa_kit::DisplayTextStyle status;
    vexa_kit::DisplayTextStyle roleTitle;
    vexa_kit::DisplayTextStyle roleNote;
    vexa_kit::DisplayTextStyle badge;
    vexa_kit::DisplayTextStyle menuLabel;
    QColor avatarFill;
    QColor badgeFill;
    QColor menuText;
    QColor menuDestructiveText;
    QColor menuTint;

    bool operator==(const VarnelAccountLook&) const = default;
};

VarnelAccountLook resolveVarnelAccount(const vexa_kit::ThemeData& theme);

// The header's letter: the first character of the trimmed name, or "C".
QString varnelAccountHeaderLetter(const QString& name);
// The admin section's letter: the first character of the name as given, or "C".
QString varnelAdminAccountLetter(const QString& displayName);

class VarnelAccountStyle : public vexa_kit::ResolvedStyleOf<VarnelAccountLook> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::ui::VarnelAccountLook value READ value NOTIFY valueChanged)

public:
    explicit VarnelAccountStyle(QObject* parent = nullptr);

    Q_INVOKABLE QString headerLetter(const QString& name) const { return varnelAccountHeaderLetter(name); }
    Q_INVOKABLE QString adminLetter(const QString& name) const { return varnelAdminAccountLetter(name); }

protected:
    VarnelAccountLook resolve(const vexa_kit::ThemeData& theme) const override;
};

} // namespace varnel::ui

Q_DECLARE_METATYPE(varnel::ui::VarnelAccountLook)
