#pragma once
// A containment profile for one launch: its text, used verbatim by the containment tool, and a key
// that changes whenever the text does (the runtime proves each key once).

#include <QHash>
#include <QString>

namespace varnel::core {

struct SeatbeltProfile {
    QString text;
    QString key;

    bool operator==(const SeatbeltProfile&) const = default;
    // "SeatbeltProfile(key: …, <N> chars)"
    QString toString() const;
};

size_t qHash(const SeatbeltProfile& profile, size_t seed = 0);
void PrintTo(const SeatbeltProfile& profile, std::ostream* out);

} // namespace varnel::core
