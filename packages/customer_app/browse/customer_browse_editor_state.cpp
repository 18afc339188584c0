/*
 * Builds the lists a QML page binds to and stores the example, device and width they follow. Each
 * list is rebuilt from the static tables when it is read, so a setter only has to store its value
 * and emit changed() for bindings to read again. An equal width or device returns early, which
 * spares the page a needless re-evaluation.
 */
#include "customer_app/browse/customer_browse_editor_state.h"

#include <QVariantMap>

namespace varnel::customer_app {

// The index is the table position, not the position in this list, so it can go straight to
// chooseExample(): with example 1 shown, the entries carry 0, 2 and 3.
QVariantList CustomerBrowseEditorState::otherExamples() const
{
    QVariantList others;
    const QList<CustomerBrowseExample>& examples = customerBrowseExamples();
    for (int i = 0; i < examples.size(); ++i)
        if (i != example_)
            others.append(QVariantMap{{QStringLiteral("index"), i}, {QStringLiteral("label"), examples.at(i).label}});
    return others;
}

QVariantList CustomerBrowseEditorState::history() const
{
    const CustomerBrowseExample& example = customerBrowseExamples().at(example_);
    const auto entry = [](const QString& change, const QString& time, bool current) {
        return QVariantMap{{QStringLiteral("change"), change}, {QStringLiteral("time"), time}, {QStringLiteral("current"), current}};
    };
    return {entry(example.latestChange, QStringLiteral("방금"), true), entry(example.previousChange, QStringLiteral("10월 10일"), false),
            entry(QStringLiteral("처음 만든 버전"), QStringLiteral("10월 8일"), false)};
}

QVariantList CustomerBrowseEditorState::devices() const
{
    QVariantList segments;
    const QList<CustomerBrowseDevice>& all = customerBrowseDevices();
    for (int i = 0; i < all.size(); ++i)
        segments.append(QVariantMap{{QStringLiteral("value"), i}, {QStringLiteral("label"), all.at(i).label}});
    return segments;
}

void CustomerBrowseEditorState::setWidth(double width)
{
    if (width == width_)
        return;
    width_ = width;
    layout_ = customerBrowseLayout(width);
    emit changed();
}

void CustomerBrowseEditorState::chooseExample(int index)
{
    if (index < 0 || index >= customerBrowseExamples().size())
        return;
    // The state changes before either signal, so a listener already reads the new example.
    example_ = index;
    emit changed();
    emit exampleReported(customerBrowseExamples().at(index).reportedName);
}

void CustomerBrowseEditorState::chooseDevice(int index)
{
    if (index < 0 || index >= customerBrowseDevices().size() || index == device_)
        return;
    device_ = index;
    emit changed();
}

} // namespace varnel::customer_app
