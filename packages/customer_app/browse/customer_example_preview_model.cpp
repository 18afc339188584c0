/*
 * Runs a three-step walk from Select through Review to Complete and derives the texts shown from
 * the step, the selection and the example's table entry. A selection is made only in Select, and
 * advance() refuses to move without one, so Review and Complete always have a chosen option. Each
 * slot that changes something emits changed() once, and a call that changes nothing stays silent.
 */
#include "customer_app/browse/customer_example_preview_model.h"

#include "customer_app/browse/customer_browse_examples.h"

#include <algorithm>

namespace varnel::customer_app {

void CustomerExamplePreviewModel::setExampleIndex(int index)
{
    const int kept = std::clamp(index, 0, int(customerExampleApps().size()) - 1);
    if (kept == example_)
        return;
    example_ = kept;
    // The selection indexes the previous example's options, so it may not carry over to the new
    // one.
    selection_ = -1;
    step_ = Step::Select;
    emit changed();
}

QString CustomerExamplePreviewModel::title() const { return customerExampleApps().at(example_).title; }

QString CustomerExamplePreviewModel::action() const { return customerExampleApps().at(example_).action; }

QString CustomerExamplePreviewModel::subtitle() const
{
    switch (step_) {
    case Step::Select: return example_ == 0 ? QStringLiteral("원하는 시간을 골라 주세요") : QStringLiteral("원하는 항목을 골라 주세요");
    case Step::Review: return action() + QStringLiteral(" 내용을 확인해 주세요");
    // Complete leaves the switch for the return below it, which also gives the compiler a value on
    // every path.
    case Step::Complete: break;
    }
    return action() + QStringLiteral(" 완료");
}

QStringList CustomerExamplePreviewModel::options() const { return customerExampleApps().at(example_).options; }

QString CustomerExamplePreviewModel::mainLabel() const
{
    switch (step_) {
    case Step::Select: return customerExampleApps().at(example_).firstButton;
    case Step::Review: return action() + QStringLiteral(" 확정");
    case Step::Complete: break;
    }
    return QStringLiteral("다시 체험하기");
}

QString CustomerExamplePreviewModel::summarySelection() const
{
    if (selection_ < 0)
        return {};
    // A copy, because remove() edits the string in place. An option without that suffix comes back
    // unchanged.
    QString shown = options().at(selection_);
    return shown.remove(QStringLiteral(" 예약 가능"));
}

QString CustomerExamplePreviewModel::summaryText() const
{
    if (step_ == Step::Complete)
        return QStringLiteral("예시 체험을 완료했어요");
    return QStringLiteral("선택한 내용으로 ") + action() + QStringLiteral("을 진행할까요?");
}

void CustomerExamplePreviewModel::choose(int option)
{
    if (step_ != Step::Select || option < 0 || option >= options().size() || option == selection_)
        return;
    selection_ = option;
    emit changed();
}

void CustomerExamplePreviewModel::advance()
{
    if (!mainEnabled())
        return;
    switch (step_) {
    case Step::Select: step_ = Step::Review; break;
    case Step::Review: step_ = Step::Complete; break;
    // reset() emits changed() itself, so returning here avoids a second signal.
    case Step::Complete: reset(); return;
    }
    emit changed();
}

void CustomerExamplePreviewModel::chooseAgain()
{
    if (step_ != Step::Review)
        return;
    step_ = Step::Select;
    emit changed();
}

void CustomerExamplePreviewModel::reset()
{
    if (selection_ < 0 && step_ == Step::Select)
        return;
    selection_ = -1;
    step_ = Step::Select;
    emit changed();
}

} // namespace varnel::customer_app
