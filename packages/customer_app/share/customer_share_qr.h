#pragma once
// The preview link as a QR code for a phone's camera: one byte-mode segment of the address's UTF-8
// at level M in the smallest version that holds it, drawn module by module with a quiet zone of four
// modules so that the symbol fills the shorter side of the area.

#include <QList>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace varnel::customer_app {

struct CustomerQrSymbol {
    int version = 0;
    // Modules per side: 4 × version + 17.
    int size = 0;
    // Row by row, true where the module is dark.
    QList<bool> dark;

    bool isDark(int row, int column) const { return dark.at(row * size + column); }
    bool operator==(const CustomerQrSymbol&) const = default;
};

// None when the text does not fit a version-40 symbol at level M.
std::optional<CustomerQrSymbol> encodeCustomerQr(const QString& text);

// The edge of one module when a symbol of `modules` per side and its quiet zone fill the shorter side.
qreal customerQrModule(qreal width, qreal height, int modules);

// Paints the symbol of `text`; a new text encodes and repaints, the same text keeps the drawing.
class CustomerShareQrPainter : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    // False when the text is too long for any symbol.
    Q_PROPERTY(bool encoded READ encoded NOTIFY textChanged)

public:
    explicit CustomerShareQrPainter(QQuickItem* parent = nullptr);

    const QString& text() const { return text_; }
    void setText(const QString& text);
    QColor color() const { return color_; }
    void setColor(const QColor& color);
    bool encoded() const { return symbol_.has_value(); }
    const std::optional<CustomerQrSymbol>& symbol() const { return symbol_; }
    // How many times the symbol was drawn.
    int paints() const { return paints_; }

    void paint(QPainter* painter) override;

signals:
    void textChanged();
    void colorChanged();

private:
    QString text_;
    QColor color_;
    std::optional<CustomerQrSymbol> symbol_;
    int paints_ = 0;
};

} // namespace varnel::customer_app
