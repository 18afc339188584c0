/*
 * Maps close purposes and dialog choices to their Korean wording, and choices to button keys and a
 * destructive flag. Each function depends on its argument alone, so a new enumerator must be added
 * to the matching switches here and, if it drops edits, to `isDestructive`.
 */
#include "ui/disposition/varnel_disposition_choice.h"

namespace varnel::ui {

QString questionOf(VarnelClosePurpose purpose)
{
    switch (purpose) {
    case VarnelClosePurpose::switchWorkspace: return QStringLiteral("실행 중인 것을 멈추고 옮길까요?");
    case VarnelClosePurpose::closeWorkspace: return QStringLiteral("실행 중인 것을 멈추고 닫을까요?");
    case VarnelClosePurpose::quitApp: return QStringLiteral("실행 중인 것을 멈추고 종료할까요?");
    }
    // Reached only by a value outside the enum, such as a bad cast; the other switches end the
    // same way.
    return {};
}

QString stopLabelOf(VarnelClosePurpose purpose)
{
    switch (purpose) {
    case VarnelClosePurpose::switchWorkspace: return QStringLiteral("멈추고 옮기기");
    case VarnelClosePurpose::closeWorkspace: return QStringLiteral("멈추고 닫기");
    case VarnelClosePurpose::quitApp: return QStringLiteral("멈추고 종료");
    }
    return {};
}

QString labelOf(VarnelDispositionChoice choice)
{
    switch (choice) {
    case VarnelDispositionChoice::save: return QStringLiteral("저장");
    case VarnelDispositionChoice::discard: return QStringLiteral("폐기");
    case VarnelDispositionChoice::cancel: return QStringLiteral("취소");
    case VarnelDispositionChoice::saveAllAndContinue: return QStringLiteral("모두 저장하고 계속");
    case VarnelDispositionChoice::discardAllAndContinue: return QStringLiteral("모두 폐기하고 계속");
    case VarnelDispositionChoice::stopAndContinue: return QStringLiteral("멈추고 계속");
    case VarnelDispositionChoice::retry: return QStringLiteral("다시 시도");
    case VarnelDispositionChoice::discardFailedAndContinue: return QStringLiteral("실패분 폐기하고 계속");
    }
    return {};
}

// Each capital becomes an underscore and its lowercase letter: `saveAllAndContinue` gives
// "varnel.disposition.save_all_and_continue_button". Renaming an enumerator therefore changes its
// key.
QString keyOf(VarnelDispositionChoice choice)
{
    QString snake;
    for (QChar c : enumName(choice)) {
        if (c.isUpper())
            snake += QLatin1Char('_') + c.toLower();
        else
            snake += c;
    }
    return QStringLiteral("varnel.disposition.%1_button").arg(snake);
}

bool isDestructive(VarnelDispositionChoice choice)
{
    // Only choices that discard edits count; `stopAndContinue` is not among them, though it stops
    // what is running.
    return choice == VarnelDispositionChoice::discard || choice == VarnelDispositionChoice::discardAllAndContinue ||
           choice == VarnelDispositionChoice::discardFailedAndContinue;
}

} // namespace varnel::ui
