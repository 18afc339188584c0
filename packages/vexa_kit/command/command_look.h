#pragma once
// The command palette's resolved style for QML, in the theme where it is declared. It also hands the
// palette's records to the views it is built from: the outlined container and the search field.

#include "vexa_kit/command/command_style.h"
#include "vexa_kit/display/display_style.h"
#include "vexa_kit/display/empty_state_look.h"
#include "vexa_kit/interaction/clickable_area.h"
#include "vexa_kit/surface/outlined_container_look.h"
#include "vexa_kit/text_field/text_field_style.h"

#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

class CommandStyle : public DisplayStyleOf<ResolvedCommand> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::ResolvedCommand value READ value NOTIFY valueChanged)
    Q_PROPERTY(Presentation presentation READ presentation WRITE setPresentation NOTIFY inputsChanged)
    Q_PROPERTY(Size size READ size WRITE setSize NOTIFY inputsChanged)
    // Rows do not shrink when pressed.
    Q_PROPERTY(QVariant rowPressStyle READ rowPressStyle CONSTANT)

public:
    // In the design core's orders.
    enum Presentation { Inline, Dialog, Fullscreen };
    Q_ENUM(Presentation)
    enum Size { Sm, Md, Lg };
    Q_ENUM(Size)

    explicit CommandStyle(QObject* parent = nullptr);

    Presentation presentation() const { return presentation_; }
    void setPresentation(Presentation presentation) { setInput(presentation_, presentation); }
    Size size() const { return size_; }
    void setSize(Size size) { setInput(size_, size); }
    static QVariant rowPressStyle() { return QVariant::fromValue(ClickablePressStyle{.pressedScale = 1}); }

    // The container and the field follow the palette's theme through their own styles; the records
    // change only with the presentation.
    Q_INVOKABLE void styleContainer(varnel::vexa_kit::OutlinedContainerStyle* container) const;
    Q_INVOKABLE void styleSearchField(varnel::vexa_kit::TextFieldStyle* field) const;
    // The empty state's texts stay within 240 (before scaling).
    Q_INVOKABLE void styleEmptyState(varnel::vexa_kit::EmptyStateStyle* empty) const;

signals:
    void inputsChanged();

protected:
    void announceInputs() override { emit inputsChanged(); }
    ResolvedCommand resolve(const ThemeData& theme) const override;

private:
    Presentation presentation_ = Inline;
    Size size_ = Md;
};

} // namespace varnel::vexa_kit
