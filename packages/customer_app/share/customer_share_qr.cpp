/*
 * Turns text into a grid of QR modules with libqrencode and paints the grid as filled squares. The
 * painter item encodes when its text changes and keeps the result, so paint only reads the stored
 * symbol, and a new colour repaints without encoding again.
 */
#include "customer_app/share/customer_share_qr.h"

#include <QPainter>
#include <memory>
#include <qrencode.h>

namespace varnel::customer_app {

std::optional<CustomerQrSymbol> encodeCustomerQr(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    // Version 0 asks for the smallest that holds the data; the library picks the mask by penalty.
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeData(int(bytes.size()), reinterpret_cast<const unsigned char*>(bytes.constData()), 0, QR_ECLEVEL_M),
        &QRcode_free);
    if (!code)
        return std::nullopt;
    CustomerQrSymbol symbol{code->version, code->width, {}};
    symbol.dark.reserve(code->width * code->width);
    // The lowest bit of each libqrencode byte is the module's colour and the higher bits describe
    // its role, so they are masked off.
    for (int i = 0; i < code->width * code->width; ++i)
        symbol.dark.append((code->data[i] & 1) != 0);
    return symbol;
}

qreal customerQrModule(qreal width, qreal height, int modules)
{
    // The 8 is the quiet zone on both sides: 25 modules in 330 by 400 give 330 / 33 = 10.
    return qMin(width, height) / (modules + 8);
}

CustomerShareQrPainter::CustomerShareQrPainter(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(false);
}

void CustomerShareQrPainter::setText(const QString& text)
{
    if (text_ == text)
        return;
    text_ = text;
    // Must precede textChanged, which also announces `encoded`.
    symbol_ = encodeCustomerQr(text_);
    emit textChanged();
    update();
}

void CustomerShareQrPainter::setColor(const QColor& color)
{
    if (color_ == color)
        return;
    color_ = color;
    emit colorChanged();
    update();
}

void CustomerShareQrPainter::paint(QPainter* painter)
{
    if (!symbol_)
        return;
    ++paints_;
    painter->setRenderHint(QPainter::Antialiasing, false);
    const qreal m = customerQrModule(width(), height(), symbol_->size);
    for (int r = 0; r < symbol_->size; ++r) {
        for (int c = 0; c < symbol_->size; ++c) {
            if (symbol_->isDark(r, c))
                painter->fillRect(QRectF((c + 4) * m, (r + 4) * m, m, m), color_);
        }
    }
}

} // namespace varnel::customer_app
