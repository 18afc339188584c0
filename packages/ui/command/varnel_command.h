#pragma once
// One action of the workbench, reached by its dotted id from the native menu, the shortcuts and the
// settings page. Its enabled rule is asked anew at every call; a command the shell bound no handler
// to is never enabled.

#include <QHashFunctions>
#include <QString>
#include <functional>
#include <iosfwd>

namespace varnel::ui {

class VarnelCommand {
public:
    VarnelCommand(QString id, QString label, std::function<void()> handler, std::function<bool()> enabledWhen,
                  bool hasHandler = true);

    const QString& id() const { return id_; }
    const QString& label() const { return label_; }
    bool hasHandler() const { return hasHandler_; }

    bool isEnabled() const;
    // Runs the handler once when the command is enabled; does nothing otherwise and reports nothing.
    void invokeAllowed() const;

    // "VarnelCommand(<id>)".
    QString toString() const;
    // Commands are one by their id, whatever their labels.
    bool operator==(const VarnelCommand& other) const { return id_ == other.id_; }

private:
    QString id_;
    QString label_;
    std::function<void()> handler_;
    std::function<bool()> enabledWhen_;
    bool hasHandler_;
};

inline size_t qHash(const VarnelCommand& command, size_t seed = 0) { return ::qHash(command.id(), seed); }
void PrintTo(const VarnelCommand& command, std::ostream* out);

} // namespace varnel::ui
