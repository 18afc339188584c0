#pragma once
// The sign-out dialog's look: the frame shared by every showing and the running-work line.
#include "vexa_kit/display/display_text_style.h"
#include "vexa_kit/theme/resolved_style.h"

#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace varnel::shell_app {

struct SignOutDialogLook {
    Q_GADGET
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle runningStyle MEMBER runningStyle)

public:
    // Small body text in the scheme's error colour.
    vexa_kit::DisplayTextStyle runningStyle;

    bool operator==(const SignOutDialogLook&) const = default;
};

SignOutDialogLook resolveSignOutDialog(const vexa_kit::ThemeData& theme);

class SignOutDialogStyle : public vexa_kit::ResolvedStyleOf<SignOutDialogLook> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::shell_app::SignOutDialogLook value READ value NOTIFY valueChanged)
    Q_PROPERTY(QVariant frame READ frame CONSTANT)

public:
    explicit SignOutDialogStyle(QObject* parent = nullptr);
    // The CoreDialogStyle of every showing.
    QVariant frame() const;

protected:
    SignOutDialogLook resolve(const vexa_kit::ThemeData& theme) const override;
};

} // namespace varnel::shell_app

Q_DECLARE_METATYPE(varnel::shell_app::SignOutDialogLook)
