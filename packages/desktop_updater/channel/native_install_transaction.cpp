/*
 * Converts transaction statuses between channel JSON and typed values. Reading takes each enum
 * either as an index or as a name and stops with a format error at the first unusable field, in
 * the order id, state, result code. Writing uses names only, which the reading side accepts as
 * well.
 */
#include "desktop_updater/channel/native_install_transaction.h"

#include "desktop_updater/feed/update_errors.h"

namespace varnel::desktop_updater {

namespace {

// A whole number is an index into the enum: 2 is commitAccepted as a state and succeeded as a
// result code, while 8 is relaunchFailure as a result code but lies past the last state. A
// fraction, boolean or null yields nothing.
template <class E>
std::optional<E> nativeEnumOfWireValue(const Json& value)
{
    if (value.is_number_integer()) {
        const qint64 index = value.get<qint64>();
        if (index >= 0 && index < enumCount<E>())
            return E(int(index));
        // Out of range: compared as a name, which no value has.
        return parseEnum<E>(QString::number(index));
    }
    if (value.is_string())
        return parseEnum<E>(fromStd(value.get<std::string>()));
    return std::nullopt;
}

} // namespace

std::optional<NativeInstallTransactionState> nativeInstallTransactionStateOf(const Json& value)
{
    return nativeEnumOfWireValue<NativeInstallTransactionState>(value);
}

std::optional<NativeInstallTransactionResultCode> nativeInstallTransactionResultCodeOf(const Json& value)
{
    return nativeEnumOfWireValue<NativeInstallTransactionResultCode>(value);
}

NativeInstallTransactionStatus NativeInstallTransactionStatus::fromJson(const Json& json)
{
    const Json none;
    // A missing field, and every field of a non-object, reads as null and so fails the same checks
    // as a wrong value. The reference stays valid because none outlives the lambda's uses.
    const auto field = [&](const char* key) -> const Json& { return json.is_object() && json.contains(key) ? json[key] : none; };
    const Json& id = field("transactionId");
    if (!id.is_string() || id.get<std::string>().empty())
        throwFormatError(QStringLiteral("Native helper status is missing transactionId."));
    const auto state = nativeInstallTransactionStateOf(field("state"));
    if (!state)
        throwFormatError(QStringLiteral("Native helper status has an invalid state."));
    const auto resultCode = nativeInstallTransactionResultCodeOf(field("resultCode"));
    if (!resultCode)
        throwFormatError(QStringLiteral("Native helper status has an invalid result code."));
    return {fromStd(id.get<std::string>()), *state, *resultCode};
}

Json NativeInstallTransactionStatus::toJson() const
{
    return Json{{"transactionId", toStd(transactionId)}, {"state", toStd(enumName(state))}, {"resultCode", toStd(enumName(resultCode))}};
}

} // namespace varnel::desktop_updater
