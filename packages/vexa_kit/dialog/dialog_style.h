#pragma once
// The dialog panel's resolved style where it sits, with the caller's CoreDialogStyle, and the
// shadows as the panel draws them: in its box while it is opaque, cast outside it and fading with
// the dialog while it is translucent.

#include "vexa_kit/dialog/dialog_resolver.h"
#include "vexa_kit/theme/resolved_style.h"

#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

class DialogStyle : public ResolvedStyleOf<ResolvedDialog> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::ResolvedDialog value READ value NOTIFY valueChanged)
    // A CoreDialogStyle, or undefined.
    Q_PROPERTY(QVariant dialogStyle READ dialogStyle WRITE setDialogStyle NOTIFY castShadowsChanged)
    // The fade progress the panel draws (1 without a fade).
    Q_PROPERTY(double fadeProgress READ fadeProgress WRITE setFadeProgress NOTIFY castShadowsChanged)
    Q_PROPERTY(varnel::vexa_kit::BoxShadowList castShadows READ castShadows NOTIFY castShadowsChanged)

public:
    explicit DialogStyle(QObject* parent = nullptr);

    QVariant dialogStyle() const;
    void setDialogStyle(const QVariant& style);
    double fadeProgress() const { return fadeProgress_; }
    void setFadeProgress(double progress);
    BoxShadowList castShadows() const;

signals:
    void castShadowsChanged();

protected:
    ResolvedDialog resolve(const ThemeData& theme) const override;

private:
    double fadeProgress_ = 1;
    std::optional<vexa_core::CoreDialogStyle> style_;
};

} // namespace varnel::vexa_kit
