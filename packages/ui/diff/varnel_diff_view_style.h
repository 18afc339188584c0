#pragma once
// What the diff view draws: its measures (gutter, row height and content width, all from the font
// size under the window's text scale and the document's longest line, so no row is measured), the
// diff face, and each row's gutter text and colours by kind from the theme's colour scheme.
// `VarnelDiffViewStyle` holds the document and sizes for the view and hands it one `VarnelDiffLook`.

#include "ui/diff/varnel_diff_document.h"
#include "vexa_kit/display/display_text_style.h"
#include "vexa_kit/theme/resolved_style.h"
#include "vexa_kit/theme/theme_data.h"

#include <QColor>
#include <QMetaType>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <array>

namespace varnel::ui {

// One row as the view shows it.
struct VarnelDiffRow {
    Q_GADGET
    Q_PROPERTY(QString gutter MEMBER gutter)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(QColor color MEMBER color)

public:
    // The new side's number, else the old side's, then the marker; the marker alone without either.
    QString gutter;
    QString text;
    // Transparent for kinds without a row background.
    QColor background;
    QColor color;

    bool operator==(const VarnelDiffRow&) const = default;
};

struct VarnelDiffLook {
    Q_GADGET
    Q_PROPERTY(double gutterWidth MEMBER gutterWidth)
    Q_PROPERTY(double gap MEMBER gap)
    Q_PROPERTY(double rowHeight MEMBER rowHeight)
    Q_PROPERTY(double contentWidth MEMBER contentWidth)
    Q_PROPERTY(int lineCount READ lineCount)
    Q_PROPERTY(QColor gutterColor MEMBER gutterColor)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle textStyle MEMBER textStyle)

public:
    VarnelDiffDocument document;
    double gutterWidth = 0;
    // Between the gutter and the line's text.
    double gap = 0;
    double rowHeight = 0;
    double contentWidth = 0;
    QColor gutterColor;
    // The diff face at the scaled size, in the context colour.
    vexa_kit::DisplayTextStyle textStyle;
    // By VarnelDiffLineKind.
    std::array<QColor, 6> backgrounds;
    std::array<QColor, 6> colors;

    int lineCount() const { return int(document.lines().size()); }
    // The row of line `index`; an empty row outside the document.
    Q_INVOKABLE varnel::ui::VarnelDiffRow row(int index) const;

    bool operator==(const VarnelDiffLook&) const = default;
};

// `textScale` is the window's text scaling, applied to `fontSize`.
VarnelDiffLook resolveVarnelDiffView(const vexa_kit::ThemeData& theme, const VarnelDiffDocument& document,
                                     double fontSize, double textScale);

class VarnelDiffViewStyle : public vexa_kit::ResolvedStyleOf<VarnelDiffLook> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::ui::VarnelDiffLook value READ value NOTIFY valueChanged)
    // A VarnelDiffDocument; anything else stands for the empty document.
    Q_PROPERTY(QVariant document READ document WRITE setDocument NOTIFY inputsChanged)
    Q_PROPERTY(double fontSize READ fontSize WRITE setFontSize NOTIFY inputsChanged)
    Q_PROPERTY(double textScale READ textScale WRITE setTextScale NOTIFY inputsChanged)

public:
    explicit VarnelDiffViewStyle(QObject* parent = nullptr);

    QVariant document() const { return QVariant::fromValue(document_); }
    void setDocument(const QVariant& document);
    double fontSize() const { return fontSize_; }
    void setFontSize(double size);
    double textScale() const { return textScale_; }
    void setTextScale(double factor);
    Q_INVOKABLE static QString lineKeyOf(int index);

signals:
    void inputsChanged();

protected:
    VarnelDiffLook resolve(const vexa_kit::ThemeData& theme) const override;

private:
    VarnelDiffDocument document_;
    double fontSize_ = 13;
    double textScale_ = 1;
};

} // namespace varnel::ui

Q_DECLARE_METATYPE(varnel::ui::VarnelDiffRow)
Q_DECLARE_METATYPE(varnel::ui::VarnelDiffLook)
