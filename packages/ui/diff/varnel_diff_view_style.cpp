/*
 * Resolves the theme, document, font size and text scale into one `VarnelDiffLook`, which then
 * builds its rows on demand. The setters of `VarnelDiffViewStyle` pass a changed input through the
 * inherited `update` and emit `inputsChanged`; `resolve` hands the stored inputs to
 * `resolveVarnelDiffView`. Colours are worked out per kind rather than per line, so `row` only
 * indexes two arrays.
 */
#include "ui/diff/varnel_diff_view_style.h"

#include "ui/diff/varnel_diff_view.h"
#include "ui/theme/varnel_fonts.h"

namespace varnel::ui {

namespace {

// Designed at 48 wide for a 13-pixel face; the gap follows it.
constexpr double kDiffGutterAtSize = 48;
constexpr double kDiffGap = 8;
constexpr double kDiffRowHeightFactor = 1.45;
// Half the size per character of the monospaced face.
constexpr double kDiffCharacterFactor = 0.5;
constexpr double kDiffTintOpacity = 0.12;

// `opacity` multiplies the colour's own alpha: at 0.12 an opaque colour ends at 0.12, a
// half-transparent one at 0.06.
QColor diffSchemeColor(const vexa_core::CoreColor& color, double opacity = 1)
{
    QColor drawn = QColor::fromRgba(color.value());
    drawn.setAlphaF(float(drawn.alphaF() * opacity));
    return drawn;
}

} // namespace

VarnelDiffRow VarnelDiffLook::row(int index) const
{
    // `QList::at` requires a valid index, so a request outside the current document gets an empty
    // row instead.
    if (index < 0 || index >= lineCount())
        return {};
    const VarnelDiffLine& line = document.lines().at(index);
    // The new side wins: a context line at old 10, new 12 shows "12 ", a removed line at old 7
    // shows "7-", and a header line has an empty gutter.
    const std::optional<int> number = line.newLine ? line.newLine : line.oldLine;
    return {.gutter = (number ? QString::number(*number) : QString()) + line.marker(),
            .text = line.text,
            .background = backgrounds.at(size_t(line.kind)),
            .color = colors.at(size_t(line.kind))};
}

VarnelDiffLook resolveVarnelDiffView(const vexa_kit::ThemeData& theme, const VarnelDiffDocument& document,
                                     double fontSize, double textScale)
{
    using Kind = VarnelDiffLineKind;
    const vexa_core::ResolvedColorScheme& scheme = theme.colorScheme();
    const double scaled = fontSize * textScale;
    VarnelDiffLook look;
    look.document = document;
    // For a positive size the font size cancels out, leaving 48 × text scale: 13 at scale 1.5
    // gives 48 × 19.5 / 13 = 72. The check avoids dividing by zero.
    look.gutterWidth = fontSize > 0 ? kDiffGutterAtSize * scaled / fontSize : kDiffGutterAtSize;
    look.gap = kDiffGap;
    look.rowHeight = kDiffRowHeightFactor * scaled;
    // Each UTF-16 unit counts as half the scaled size: a longest line of 80 at size 13, scale 1,
    // gives 48 + 8 + 520 = 576.
    look.contentWidth = look.gutterWidth + kDiffGap + document.longestLine() * scaled * kDiffCharacterFactor;
    look.gutterColor = diffSchemeColor(scheme.onSurfaceVariant());

    vexa_kit::ToolkitTextStyle face;
    face.fontFamily = VarnelFonts::diffFamily();
    // A list of families skips the application family's substitutions, so its bundled face is named
    // before the fallbacks.
    face.fontFamilyFallback = {QStringLiteral("D2Coding"), QStringLiteral("Geist Mono"), QStringLiteral("Pretendard")};
    face.fontSize = scaled;
    face.color = diffSchemeColor(scheme.onSurface());
    look.textStyle = {face};

    const QColor none(Qt::transparent);
    const QColor onSurface = diffSchemeColor(scheme.onSurface());
    const QColor onSurfaceVariant = diffSchemeColor(scheme.onSurfaceVariant());
    // Both arrays are indexed by the enum's value, so a kind added to the enum needs a slot in
    // each and a `set` call below; without the call its colours stay invalid.
    auto set = [&](Kind kind, QColor background, QColor color) {
        look.backgrounds.at(size_t(kind)) = background;
        look.colors.at(size_t(kind)) = color;
    };
    set(Kind::added, diffSchemeColor(scheme.success(), kDiffTintOpacity), onSurface);
    set(Kind::removed, diffSchemeColor(scheme.error(), kDiffTintOpacity), onSurface);
    set(Kind::context, none, onSurface);
    set(Kind::hunkHeader, diffSchemeColor(scheme.surfaceContainer()), onSurfaceVariant);
    set(Kind::fileHeader, none, onSurfaceVariant);
    set(Kind::meta, none, onSurfaceVariant);
    return look;
}

VarnelDiffViewStyle::VarnelDiffViewStyle(QObject* parent) : ResolvedStyleOf(parent) {}

void VarnelDiffViewStyle::setDocument(const QVariant& document)
{
    const VarnelDiffDocument next =
            document.canConvert<VarnelDiffDocument>() ? document.value<VarnelDiffDocument>() : VarnelDiffDocument::empty();
    // An equal document stops here, so reassigning the same content neither reaches `update` nor
    // notifies bindings.
    if (next == document_)
        return;
    update(document_, next);
    emit inputsChanged();
}

void VarnelDiffViewStyle::setFontSize(double size)
{
    if (size == fontSize_)
        return;
    update(fontSize_, size);
    emit inputsChanged();
}

void VarnelDiffViewStyle::setTextScale(double factor)
{
    if (factor == textScale_)
        return;
    update(textScale_, factor);
    emit inputsChanged();
}

QString VarnelDiffViewStyle::lineKeyOf(int index)
{
    return VarnelDiffView::lineKeyOf(index);
}

VarnelDiffLook VarnelDiffViewStyle::resolve(const vexa_kit::ThemeData& theme) const
{
    return resolveVarnelDiffView(theme, document_, fontSize_, textScale_);
}

} // namespace varnel::ui
