#pragma once
// A child's environment as name-to-value pairs that keep their insertion order: children see their
// variables in the order the allow-list walk produced them, and overwriting a name keeps its place.

#include <QHash>
#include <QList>
#include <QString>
#include <initializer_list>
#include <optional>
#include <utility>

namespace varnel::core {

class EnvironmentMap {
public:
    using Entry = std::pair<QString, QString>;

    EnvironmentMap() = default;
    EnvironmentMap(std::initializer_list<Entry> entries);

    // Sets `name`; an existing name keeps its position and takes the new value.
    void set(const QString& name, const QString& value);
    void remove(const QString& name);
    std::optional<QString> value(const QString& name) const;
    bool contains(const QString& name) const;
    qsizetype size() const { return entries_.size(); }
    bool isEmpty() const { return entries_.isEmpty(); }
    const QList<Entry>& entries() const { return entries_; }
    QList<Entry>::const_iterator begin() const { return entries_.begin(); }
    QList<Entry>::const_iterator end() const { return entries_.end(); }

    // Equal when both hold the same names with the same values, whatever their order.
    bool operator==(const EnvironmentMap& other) const;
    // "{A: 1, B: x y}"
    QString toString() const;

private:
    QList<Entry> entries_;
};

size_t qHash(const EnvironmentMap& environment, size_t seed = 0);
void PrintTo(const EnvironmentMap& environment, std::ostream* out);

} // namespace varnel::core
