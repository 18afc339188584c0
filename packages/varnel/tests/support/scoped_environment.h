#pragma once
// Sets or removes environment variables for one test and puts the old values back afterwards.

#include <QByteArray>
#include <QList>
#include <optional>
#include <utility>

namespace varnel::app::testing {

class ScopedEnvironment {
public:
    ScopedEnvironment() = default;
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
    ~ScopedEnvironment()
    {
        for (auto it = saved_.crbegin(); it != saved_.crend(); ++it) {
            if (it->second)
                qputenv(it->first.constData(), *it->second);
            else
                qunsetenv(it->first.constData());
        }
    }

    // None removes the variable.
    void set(const QByteArray& name, std::optional<QByteArray> value)
    {
        saved_.append({name, qEnvironmentVariableIsSet(name.constData()) ? std::optional(qgetenv(name.constData())) : std::nullopt});
        if (value)
            qputenv(name.constData(), *value);
        else
            qunsetenv(name.constData());
    }

private:
    QList<std::pair<QByteArray, std::optional<QByteArray>>> saved_;
};

} // namespace varnel::app::testing
