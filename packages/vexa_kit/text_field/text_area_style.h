#pragma once
// The text area's resolved style for QML: resolveTextArea for the theme where it is declared and the
// glass depth of the item it sits in; `value` is that result for the present states, in the field's
// look (no label, error, affixes or front border).

#include "vexa_kit/text_field/text_field_style.h"

namespace varnel::vexa_kit {

struct ResolvedTextArea;

TextFieldLook textAreaLookOf(const ThemeData& theme, bool reducedMotion, const ResolvedTextArea& resolved,
                             const TextFieldStates& states);

class TextAreaStyle : public ResolvedStyleOf<TextFieldLook> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::TextFieldLook value READ value NOTIFY valueChanged)
    Q_PROPERTY(bool focused READ focused WRITE setFocused NOTIFY inputsChanged)
    Q_PROPERTY(bool hovered READ hovered WRITE setHovered NOTIFY inputsChanged)

public:
    explicit TextAreaStyle(QObject* parent = nullptr);

    bool focused() const { return focused_; }
    void setFocused(bool on);
    bool hovered() const { return hovered_; }
    void setHovered(bool on);

signals:
    void inputsChanged();

protected:
    TextFieldLook resolve(const ThemeData& theme) const override;

private:
    bool focused_ = false;
    bool hovered_ = false;
};

} // namespace varnel::vexa_kit
