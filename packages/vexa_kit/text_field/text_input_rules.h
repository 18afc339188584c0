#pragma once
// The editing rules a kit text input hands its editable text: the length limit, what Enter does,
// and the input-method hints.

#include "base/enum_text.h"

#include <QString>

namespace varnel::vexa_kit {

// The kind of text typed, which the input method is told.
VARNEL_ENUM(TextInputType, text, multiline, number, phone, emailAddress, url)
// What the input method's action key (Enter) asks for; `none` leaves it to the keyboard type.
VARNEL_ENUM(TextInputAction, none, done, go, search, send, next, previous, newline)

// Characters as a reader counts them: grapheme clusters, so a composed Korean syllable or an emoji
// with modifiers is one.
int textCharacterCount(const QString& text);

// The text to keep after an edit from `previous` to `next` under a limit of `maxLength` characters,
// applied only once no composition is running: an edit of a full field with a collapsed selection is
// refused (the previous text stays), any other over-long text keeps its first `maxLength` characters.
QString limitTextLength(const QString& previous, bool previousSelectionCollapsed, const QString& next, int maxLength);

// Enter follows the keyboard type, not the number of lines: with no action it breaks the line for
// the multi-line type and submits otherwise.
bool enterBreaksLine(TextInputType type, TextInputAction action);

// Qt's input-method hints for the type; obscured text turns off prediction and learning.
int textInputMethodHints(TextInputType type, bool obscured);

} // namespace varnel::vexa_kit
