/*
 * Stateless rules for a text input: limiting its length, deciding what Enter does and choosing
 * input-method hints. The limit counts and cuts with the same grapheme boundaries, so a cut cannot
 * split a character that was counted as one.
 */
#include "vexa_kit/text_field/text_input_rules.h"

#include <QTextBoundaryFinder>

namespace varnel::vexa_kit {

namespace {

// The offset after the first `count` characters of `text` (its length when it has fewer).
qsizetype textOffsetAfterCharacters(const QString& text, int count)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype offset = 0;
    for (int i = 0; i < count; ++i) {
        // Offsets are in UTF-16 units: for "e", a combining accent and "x", a count of 1 gives 2.
        // Past the last boundary the finder returns -1.
        offset = finder.toNextBoundary();
        if (offset < 0)
            return text.size();
    }
    return offset;
}

} // namespace

int textCharacterCount(const QString& text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() >= 0)
        ++count;
    return count;
}

QString limitTextLength(const QString& previous, bool previousSelectionCollapsed, const QString& next, int maxLength)
{
    if (maxLength < 0 || textCharacterCount(next) <= maxLength)
        return next;
    // With limit 3, typing x before "abc" keeps "abc", where cutting "xabc" would lose the c.
    // Replacing a selected b with "xy" is cut to "axy" instead.
    if (textCharacterCount(previous) == maxLength && previousSelectionCollapsed)
        return previous;
    return next.left(textOffsetAfterCharacters(next, maxLength));
}

bool enterBreaksLine(TextInputType type, TextInputAction action)
{
    // An explicit action outranks the type, so done submits even in a multiline field.
    if (action != TextInputAction::none)
        return action == TextInputAction::newline;
    return type == TextInputType::multiline;
}

int textInputMethodHints(TextInputType type, bool obscured)
{
    int hints = Qt::ImhNoAutoUppercase;
    switch (type) {
    case TextInputType::text:
        break;
    case TextInputType::multiline:
        hints |= Qt::ImhMultiLine;
        break;
    case TextInputType::number:
        hints |= Qt::ImhFormattedNumbersOnly;
        break;
    case TextInputType::phone:
        hints |= Qt::ImhDialableCharactersOnly;
        break;
    case TextInputType::emailAddress:
        hints |= Qt::ImhEmailCharactersOnly;
        break;
    case TextInputType::url:
        hints |= Qt::ImhUrlCharactersOnly;
        break;
    }
    if (obscured)
        hints |= Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText;
    return hints;
}

} // namespace varnel::vexa_kit
