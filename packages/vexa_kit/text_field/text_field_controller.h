#pragma once
// The behaviour of a kit text input (TextField, TextArea) that is not painting: which text
// controller and focus node it uses (its own when none is given; it disposes only what it made), the
// controlled `value`, the length limit that waits for an input method's composition to end, what
// Enter does, the hover, press and focus-ring states, select-all after the frame, and the form value.
//
// It keeps the editable text (`input`, a Qt Quick TextInput or TextEdit) and the text controller in
// step both ways: the user's edits go into the controller, the controller's changes from elsewhere
// go into the input.

#include "vexa_kit/form/form_field_scope.h"
#include "vexa_kit/form/form_value_supplier.h"
#include "vexa_kit/interaction/focus_node.h"
#include "vexa_kit/interaction/input_focus_ring.h"
#include "vexa_kit/text_field/text_editing_controller.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QPointF>
#include <QQuickItem>
#include <QQuickWindow>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace varnel::vexa_kit {

class FocusHighlight;
class FrameScheduler;

class TextFieldController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(varnel::vexa_kit::TextEditingController* controller READ controller WRITE setController NOTIFY
                       controllerChanged)
    Q_PROPERTY(varnel::vexa_kit::TextEditingController* effectiveController READ effectiveController NOTIFY
                       effectiveControllerChanged)
    Q_PROPERTY(varnel::vexa_kit::FocusNode* focusNode READ focusNode WRITE setFocusNode NOTIFY focusNodeChanged)
    Q_PROPERTY(varnel::vexa_kit::FocusNode* effectiveFocusNode READ effectiveFocusNode NOTIFY
                       effectiveFocusNodeChanged)
    // Undefined: none.
    Q_PROPERTY(QVariant value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(QVariant initialValue READ initialValue WRITE setInitialValue NOTIFY initialValueChanged)
    Q_PROPERTY(QQuickItem* input READ input WRITE setInput NOTIFY inputChanged)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY statesChanged)
    // Read once, when the component is complete.
    Q_PROPERTY(bool obscureText READ obscureText WRITE setObscureText NOTIFY obscureTextChanged)
    Q_PROPERTY(bool obscured READ obscured NOTIFY obscureTextChanged)
    // Below 0: no limit.
    Q_PROPERTY(int maxLength READ maxLength WRITE setMaxLength NOTIFY maxLengthChanged)
    // Asks for focus once, as soon as the editable text is in a window.
    Q_PROPERTY(bool autofocus READ autofocus WRITE setAutofocus NOTIFY autofocusChanged)
    Q_PROPERTY(bool selectAllOnFocus READ selectAllOnFocus WRITE setSelectAllOnFocus NOTIFY selectAllOnFocusChanged)
    Q_PROPERTY(KeyboardType keyboardType READ keyboardType WRITE setKeyboardType NOTIFY inputMethodChanged)
    Q_PROPERTY(InputAction textInputAction READ textInputAction WRITE setTextInputAction NOTIFY inputMethodChanged)
    Q_PROPERTY(int inputMethodHints READ inputMethodHints NOTIFY inputMethodChanged)
    Q_PROPERTY(bool hovered READ hovered WRITE setHovered NOTIFY statesChanged)
    Q_PROPERTY(bool pressed READ pressed NOTIFY statesChanged)
    Q_PROPERTY(bool focused READ focused NOTIFY statesChanged)
    Q_PROPERTY(bool showsFocusRing READ showsFocusRing NOTIFY statesChanged)
    Q_PROPERTY(bool empty READ empty NOTIFY textChanged)

public:
    // In the order of TextInputType and TextInputAction.
    enum KeyboardType { Text, Multiline, Number, Phone, EmailAddress, Url };
    Q_ENUM(KeyboardType)
    enum InputAction { NoAction, Done, Go, Search, Send, Next, Previous, Newline };
    Q_ENUM(InputAction)

    explicit TextFieldController(QObject* parent = nullptr);
    ~TextFieldController() override;

    void classBegin() override {}
    void componentComplete() override;

    TextEditingController* controller() const { return external_; }
    void setController(TextEditingController* controller);
    TextEditingController* effectiveController() const { return inUse_; }
    bool ownsController() const { return owned_ != nullptr; }
    FocusNode* focusNode() const { return externalNode_; }
    void setFocusNode(FocusNode* node);
    FocusNode* effectiveFocusNode() const { return nodeInUse_; }
    bool ownsFocusNode() const { return ownedNode_ != nullptr; }
    QVariant value() const { return value_; }
    void setValue(const QVariant& value);
    QVariant initialValue() const { return initialValue_; }
    void setInitialValue(const QVariant& value);
    QQuickItem* input() const { return input_; }
    void setInput(QQuickItem* input);
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool obscureText() const { return obscureText_; }
    void setObscureText(bool obscure);
    bool obscured() const { return obscured_; }
    int maxLength() const { return maxLength_; }
    void setMaxLength(int maxLength);
    bool autofocus() const { return autofocus_; }
    void setAutofocus(bool on);
    bool selectAllOnFocus() const { return selectAllOnFocus_; }
    void setSelectAllOnFocus(bool on);
    KeyboardType keyboardType() const { return keyboardType_; }
    void setKeyboardType(KeyboardType type);
    InputAction textInputAction() const { return action_; }
    void setTextInputAction(InputAction action);
    int inputMethodHints() const;
    bool hovered() const { return hovered_; }
    void setHovered(bool hovered);
    bool pressed() const { return pressed_; }
    bool focused() const { return nodeInUse_ && nodeInUse_->hasFocus(); }
    bool showsFocusRing() const { return ring_.shows(input_); }
    bool empty() const { return !inUse_ || inUse_->text().isEmpty(); }
    const FormValueSupplier& formValue() const { return form_; }
    // Asked afresh whenever a scope above changes (the link says when); never true here.
    bool reportsToFormField() const { return formLink_ && formLink_->reportsToFormField(); }
    const FormFieldLink* formLink() const { return formLink_; }
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Set before the component completes; else the engine's services' ones.
    void setFrameScheduler(FrameScheduler* scheduler) { scheduler_ = scheduler; }

    // A press in the field and its release (or cancel).
    Q_INVOKABLE void pointerDown();
    Q_INVOKABLE void pointerUp();
    // Enter in the editable text: true when it submitted, false when the line breaks.
    Q_INVOKABLE bool handleEnter();
    // The end of editing: commits the composition, releases focus and reports the text.
    Q_INVOKABLE void submit();

signals:
    void controllerChanged();
    void effectiveControllerChanged();
    void focusNodeChanged();
    void effectiveFocusNodeChanged();
    void valueChanged();
    void initialValueChanged();
    void inputChanged();
    void obscureTextChanged();
    void maxLengthChanged();
    void selectAllOnFocusChanged();
    void autofocusChanged();
    void inputMethodChanged();
    void statesChanged();
    void textChanged();
    // The text after an edit of the user's.
    void edited(const QString& text);
    void submitted(const QString& text);
    // A pointer press outside the field while it has focus, at `point` in the window.
    void tappedOutside(QPointF point);

private slots:
    void inputEdited();
    void inputSelectionChanged();
    void inputPreeditChanged();

private:
    void initController();
    void initFocusNode();
    void controllerValueChanged();
    void focusChanged();
    void pushToInput();
    void reportFormValue();
    void applyAutofocus();
    QString inputText() const;
    bool inputComposing() const;

    bool complete_ = false;
    QPointer<TextEditingController> external_;
    QPointer<TextEditingController> owned_;
    QPointer<TextEditingController> inUse_;
    QPointer<FocusNode> externalNode_;
    QPointer<FocusNode> ownedNode_;
    QPointer<FocusNode> nodeInUse_;
    QPointer<QQuickItem> input_;
    // The window watched for presses outside the field while it has focus.
    QPointer<QQuickWindow> watchedWindow_;
    QPointer<FrameScheduler> scheduler_;
    QPointer<const FocusHighlight> highlight_;
    FormFieldLink* formLink_ = nullptr;
    QVariant value_;
    QVariant initialValue_;
    bool enabled_ = true;
    bool obscureText_ = false;
    bool obscured_ = false;
    int maxLength_ = -1;
    bool selectAllOnFocus_ = false;
    bool autofocus_ = false;
    bool autofocused_ = false;
    KeyboardType keyboardType_ = Text;
    InputAction action_ = NoAction;
    bool hovered_ = false;
    bool pressed_ = false;
    InputFocusRing ring_;
    FormValueSupplier form_;
    // The text the limit last let through, and whether its selection was collapsed.
    QString accepted_;
    bool acceptedCollapsed_ = true;
    // Set while this object writes into the input, whose change signals then say nothing new.
    bool pushing_ = false;
    // Set while the input handles an input-method event: the editable text must not be rewritten
    // from inside it, so the limit runs once the event is done.
    bool inInputMethodEvent_ = false;
    QString lastEdited_;
};

} // namespace varnel::vexa_kit
