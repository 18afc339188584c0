/*
 * Funnels text, selection and composing changes through setValue, which stores the five fields
 * before one valueChanged, so a listener does not see a half-updated state.
 */
#include "vexa_kit/text_field/text_editing_controller.h"

namespace varnel::vexa_kit {

TextEditingController::TextEditingController(QObject* parent) : QObject(parent) {}

TextEditingController::TextEditingController(const QString& text, QObject* parent) : QObject(parent), text_(text) {}

void TextEditingController::setText(const QString& text)
{
    setValue(text, -1, -1);
}

void TextEditingController::setValue(const QString& text, int selectionBase, int selectionExtent, int composingStart,
                                     int composingEnd)
{
    if (text == text_ && selectionBase == selectionBase_ && selectionExtent == selectionExtent_ &&
        composingStart == composingStart_ && composingEnd == composingEnd_)
        return;
    text_ = text;
    selectionBase_ = selectionBase;
    selectionExtent_ = selectionExtent;
    composingStart_ = composingStart;
    composingEnd_ = composingEnd;
    emit valueChanged();
}

// Selects from 0 to the size, 0 to 3 for "abc", and keeps the composing range. An empty text gives
// 0 to 0, which still counts as a valid selection.
void TextEditingController::selectAll()
{
    setValue(text_, 0, int(text_.size()), composingStart_, composingEnd_);
}

} // namespace varnel::vexa_kit
