#pragma once
// How a view's QML gets what it paints. The view's resolver is a plain C++ function of the theme,
// its inputs and its state, returning a Q_GADGET value; a small ResolvedStyleOf subclass holds the
// inputs as properties and exposes the value. It resolves again when the theme in force where it is
// declared changes, or when an input changes (its setters call reresolve()), and tells QML only when
// the result differs. See README.md for a whole example.

#include "vexa_kit/theme/theme.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>

namespace varnel::vexa_kit {

class ResolvedStyle : public QObject, public QQmlParserStatus, public ScopeReaderOf<ThemeValue> {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    // False until a value resolved in a theme has been handed out: a view animates its colours only
    // from then on, so it never fades in from the default value, however late its theme arrives.
    Q_PROPERTY(bool settled READ settled NOTIFY settledChanged)

public:
    explicit ResolvedStyle(QObject* parent = nullptr);

    bool settled() const { return settled_; }

    void classBegin() override {}
    // Starts following the theme of the item the style is declared in (its QObject parent).
    void componentComplete() override;

signals:
    void valueChanged();
    void settledChanged();

protected:
    // Call from every input's setter once the input changed.
    void reresolve();
    // Sets an input and resolves again when it changed.
    template <class T>
    void update(T& input, const T& value)
    {
        if (input == value)
            return;
        input = value;
        reresolve();
    }
    // Resolves with `theme` (null outside any theme); true when the result differs from the one held.
    virtual bool resolveWith(const ThemeData* theme) = 0;

private:
    void scopeChanged() override { reresolve(); }

    // Inputs set while QML creates the style are resolved once, when it is complete.
    bool complete_ = false;
    bool settled_ = false;
};

template <class Result>
class ResolvedStyleOf : public ResolvedStyle {
public:
    using ResolvedStyle::ResolvedStyle;

    // Default-constructed outside any theme.
    const Result& value() const { return value_; }

protected:
    virtual Result resolve(const ThemeData& theme) const = 0;

private:
    bool resolveWith(const ThemeData* theme) override
    {
        Result next = theme ? resolve(*theme) : Result{};
        if (next == value_)
            return false;
        value_ = std::move(next);
        return true;
    }

    Result value_{};
};

} // namespace varnel::vexa_kit
