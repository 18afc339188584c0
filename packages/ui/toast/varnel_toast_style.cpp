/*
 * Works out the look of a toast card from its alert tone and fits the kit's close button to it.
 * `VarnelToastStyle` keeps the tone and the look resolved from it together: a new tone resolves
 * the whole look again before the change is signalled. The close button is styled once, when it is
 * handed over, and screen reader announcements go through the kit's services.
 */
#include "ui/toast/varnel_toast_style.h"

#include "ui/theme/varnel_fonts.h"

#include "vexa_kit/app/vexa_kit_services.h"
#include "vexa_kit/button/button_style.h"
#include "vexa_kit/display/view_signal_handler.h"

#include <QQmlContext>
#include <QQmlProperty>

namespace varnel::ui {

namespace {

QFont varnelToastFont(int pixelSize, QFont::Weight weight)
{
    QFont font(VarnelFonts::interfaceFamily());
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    return font;
}

} // namespace

// Only the title colour depends on the tone. Paddings, gaps and sizes not set here keep the
// defaults of the struct.
VarnelToastLook resolveVarnelToast(VarnelAlertTone tone)
{
    VarnelToastLook look;
    look.titleColor = colorsOf(tone).title;
    look.titleFont = varnelToastFont(15, QFont::DemiBold);
    // 15 × 1.5333 is about 23 pixels; the message's 13 × 1.5385 is about 20.
    look.titleLineHeight = 15 * 1.5333;
    look.messageColor = QColor::fromRgba(0xFFB1B5BA);
    look.messageFont = varnelToastFont(13, QFont::Normal);
    look.messageLineHeight = 13 * 1.5385;
    QColor shadow = Qt::black;
    shadow.setAlphaF(0.45f);
    look.shadows.shadows = {vexa_kit::ToolkitBoxShadow{shadow, QPointF(0, 16), 0, 33.774}};
    look.corners.radius = {14, 14, 14, 14};
    return look;
}

vexa_core::CoreButtonStyle varnelToastCloseStyle()
{
    return vexa_core::CoreButtonStyle{
            .borderRadius = vexa_core::CoreBorderRadius{8, 8, 8, 8},
            .height = 32,
            .width = 32,
            .padding = vexa_core::CoreEdgeInsets(0, 0, 0, 0),
    };
}

// The look starts at info to match the initial `tone_`, because `setTone` returns early for an
// equal tone and would not resolve it.
VarnelToastStyle::VarnelToastStyle(QObject* parent)
    : QObject(parent), value_(resolveVarnelToast(VarnelAlertTone::info))
{
}

void VarnelToastStyle::setTone(VarnelAlertStyle::Tone tone)
{
    if (tone == tone_)
        return;
    tone_ = tone;
    // The QML enum is converted by number, so its values must stay aligned with those of
    // `VarnelAlertTone`.
    value_ = resolveVarnelToast(VarnelAlertTone(tone));
    emit valueChanged();
}

void VarnelToastStyle::setCloseButton(QQuickItem* button)
{
    if (closeButton_ == button)
        return;
    closeButton_ = button;
    // The clickable child is searched for now, so it must already exist to get its name. Its QML
    // context lets QQmlProperty resolve the attached `Accessible` type.
    if (auto* kit = vexa_kit::ButtonStyle::of(closeButton_))
        kit->setStyle(varnelToastCloseStyle());
    // The kit button names itself after its text; this one shows only a picture.
    if (auto* clickable = closeButton_ ? closeButton_->findChild<QQuickItem*>(QStringLiteral("varnel.vexa_kit.button.clickable")) : nullptr)
        QQmlProperty(clickable, QStringLiteral("Accessible.name"), qmlContext(clickable)).write(QStringLiteral("닫기"));
    emit closeButtonChanged();
}

bool VarnelToastStyle::handles(QObject* view, const QString& name) const
{
    return vexa_kit::viewHandlesSignal(view, name);
}

void VarnelToastStyle::announce(const QString& text) const
{
    vexa_kit::VexaKitServices::of(this).announcer().announce(text, vexa_core::CoreTextDirection::ltr);
}

} // namespace varnel::ui
