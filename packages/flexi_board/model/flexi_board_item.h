#pragma once
// The caller's item on a card, held without its type so the board stays one non-template model.
// Two items are equal when they hold the same object (identity, as the main window's session rows
// are compared); `value()` is what QML delegates receive.

#include <QString>
#include <QVariant>
#include <memory>
#include <ostream>

namespace varnel::flexi_board {

class FlexiBoardItem {
public:
    FlexiBoardItem() = default;
    // Holds `object`; QML sees the shared pointer itself.
    template <class T>
    explicit FlexiBoardItem(std::shared_ptr<const T> object) : identity_(object), value_(QVariant::fromValue(object))
    {
    }
    // Holds `object` for identity and shows QML `value`, for callers whose delegates read a gadget
    // or QObject instead of the pointer.
    FlexiBoardItem(std::shared_ptr<const void> object, QVariant value) : identity_(std::move(object)), value_(std::move(value)) {}

    bool isNull() const { return !identity_; }
    const void* identity() const { return identity_.get(); }
    const QVariant& value() const { return value_; }
    // The object when it was given as a std::shared_ptr<const T>, else null.
    template <class T>
    std::shared_ptr<const T> as() const
    {
        if (value_.metaType() != QMetaType::fromType<std::shared_ptr<const T>>())
            return nullptr;
        return std::static_pointer_cast<const T>(identity_);
    }

    bool operator==(const FlexiBoardItem& other) const { return identity_ == other.identity_; }
    QString toString() const;

private:
    std::shared_ptr<const void> identity_;
    QVariant value_;
};

size_t qHash(const FlexiBoardItem& item, size_t seed = 0);
void PrintTo(const FlexiBoardItem& item, std::ostream* out);

} // namespace varnel::flexi_board
