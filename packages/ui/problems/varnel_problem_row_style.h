#pragma once
// What a problems row draws: the width below which it stacks its parts (the threshold grows with
// the quick-fix button and the source and follows the theme's scaling and the window's text
// scale), its selected background and the texts' styles.

#include "vexa_kit/display/display_text_style.h"
#include "vexa_kit/theme/resolved_style.h"

#include <QColor>
#include <QtQml/qqmlregistration.h>

namespace varnel::ui {

struct VarnelProblemRowInputs {
    bool selected = false;
    bool hasQuickFix = false;
    bool hasSource = false;
    double textScale = 1;

    bool operator==(const VarnelProblemRowInputs&) const = default;
};

struct VarnelProblemRowLook {
    Q_GADGET
    Q_PROPERTY(double threshold MEMBER threshold)
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(double padding MEMBER padding)
    Q_PROPERTY(double gap MEMBER gap)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle labelStyle MEMBER labelStyle)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle locationStyle MEMBER locationStyle)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle sourceStyle MEMBER sourceStyle)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle quickFixStyle MEMBER quickFixStyle)

public:
    double threshold = 0;
    // Transparent unless selected.
    QColor background;
    double padding = 0;
    double gap = 0;
    // The glyph and the message: label-medium.
    vexa_kit::DisplayTextStyle labelStyle;
    // "path:line:column" and the source: label-medium (the source's role) in on-surface-variant.
    vexa_kit::DisplayTextStyle locationStyle;
    vexa_kit::DisplayTextStyle sourceStyle;
    // "빠른 수정": label-small.
    vexa_kit::DisplayTextStyle quickFixStyle;

    bool operator==(const VarnelProblemRowLook&) const = default;
};

// (320, + 120 with a quick fix, + 96 with a source) × (scaling × text scale) + 12.
double varnelProblemRowThreshold(bool hasQuickFix, bool hasSource, double scaling, double textScale);
VarnelProblemRowLook resolveVarnelProblemRow(const vexa_kit::ThemeData& theme, const VarnelProblemRowInputs& inputs);

class VarnelProblemRowStyle : public vexa_kit::ResolvedStyleOf<VarnelProblemRowLook> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::ui::VarnelProblemRowLook value READ value NOTIFY valueChanged)
    Q_PROPERTY(bool selected READ selected WRITE setSelected NOTIFY inputsChanged)
    Q_PROPERTY(bool hasQuickFix READ hasQuickFix WRITE setHasQuickFix NOTIFY inputsChanged)
    Q_PROPERTY(bool hasSource READ hasSource WRITE setHasSource NOTIFY inputsChanged)
    Q_PROPERTY(double textScale READ textScale WRITE setTextScale NOTIFY inputsChanged)

public:
    explicit VarnelProblemRowStyle(QObject* parent = nullptr);

    bool selected() const { return inputs_.selected; }
    void setSelected(bool on) { set(&VarnelProblemRowInputs::selected, on); }
    bool hasQuickFix() const { return inputs_.hasQuickFix; }
    void setHasQuickFix(bool on) { set(&VarnelProblemRowInputs::hasQuickFix, on); }
    bool hasSource() const { return inputs_.hasSource; }
    void setHasSource(bool on) { set(&VarnelProblemRowInputs::hasSource, on); }
    double textScale() const { return inputs_.textScale; }
    void setTextScale(double factor) { set(&VarnelProblemRowInputs::textScale, factor); }
    // Whether `view`'s signal `name` has a handler: the row offers only the actions it was given.
    Q_INVOKABLE bool handles(QObject* view, const QString& name) const;

signals:
    void inputsChanged();

protected:
    VarnelProblemRowLook resolve(const vexa_kit::ThemeData& theme) const override;

private:
    template <class T>
    void set(T VarnelProblemRowInputs::*field, T value)
    {
        VarnelProblemRowInputs next = inputs_;
        next.*field = value;
        if (next == inputs_)
            return;
        update(inputs_, next);
        emit inputsChanged();
    }

    VarnelProblemRowInputs inputs_;
};

} // namespace varnel::ui

Q_DECLARE_METATYPE(varnel::ui::VarnelProblemRowLook)
