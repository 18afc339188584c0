#pragma once
// The text, selection and composing range of one text input; the input binds to it and a caller may
// hand one in to read or set the text. A selection offset of -1 is no valid selection. Qt keeps text
// being composed by an input method out of the text: the composing range says where it is shown and
// how long it is, and is empty while nothing is composed.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

class TextEditingController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY valueChanged)
    Q_PROPERTY(int selectionBase READ selectionBase NOTIFY valueChanged)
    Q_PROPERTY(int selectionExtent READ selectionExtent NOTIFY valueChanged)
    Q_PROPERTY(int composingStart READ composingStart NOTIFY valueChanged)
    Q_PROPERTY(int composingEnd READ composingEnd NOTIFY valueChanged)

public:
    explicit TextEditingController(QObject* parent = nullptr);
    TextEditingController(const QString& text, QObject* parent);

    const QString& text() const { return text_; }
    int selectionBase() const { return selectionBase_; }
    int selectionExtent() const { return selectionExtent_; }
    int composingStart() const { return composingStart_; }
    int composingEnd() const { return composingEnd_; }
    bool hasValidSelection() const { return selectionBase_ >= 0 && selectionExtent_ >= 0; }
    bool composing() const { return composingEnd_ > composingStart_; }

    // A new text with no valid selection and no composing range.
    void setText(const QString& text);
    // Notifies only when something differs.
    void setValue(const QString& text, int selectionBase, int selectionExtent, int composingStart = -1,
                  int composingEnd = -1);
    Q_INVOKABLE void selectAll();
    Q_INVOKABLE void clear() { setText(QString()); }

signals:
    void valueChanged();

private:
    QString text_;
    int selectionBase_ = -1;
    int selectionExtent_ = -1;
    int composingStart_ = -1;
    int composingEnd_ = -1;
};

} // namespace varnel::vexa_kit
