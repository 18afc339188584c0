/*
 * Gives the geometric records their text form, hashes and stream output. Each toString turns its
 * fields into text through valueText and lets recordText join them under the record's name. The
 * PrintTo overloads stream that same text, so a change to a toString shows in both. The hashes
 * cover the fields that the defaulted comparisons in the header compare, so equal records hash
 * equally.
 */
#include "vexa_core/mockup/mockup_records.h"

#include "vexa_core/mockup/mockup_value_text.h"

#include <ostream>

namespace varnel::vexa_core {

QString MockupRect::toString() const
{
    using mockup_detail::valueText;
    // The labels are plain strings with no link to the members, so a field that is renamed or
    // added must be changed here by hand.
    return mockup_detail::recordText("MockupRect", {{"left", valueText(left)},
                                                    {"top", valueText(top)},
                                                    {"width", valueText(width)},
                                                    {"height", valueText(height)}});
}

QString MockupCorners::toString() const
{
    using mockup_detail::valueText;
    return mockup_detail::recordText("MockupCorners", {{"topLeft", valueText(topLeft)},
                                                       {"topRight", valueText(topRight)},
                                                       {"bottomRight", valueText(bottomRight)},
                                                       {"bottomLeft", valueText(bottomLeft)}});
}

QString MockupSideButtons::toString() const
{
    using mockup_detail::valueText;
    return mockup_detail::recordText("MockupSideButtons", {{"lock", valueText(lock)}, {"volume", valueText(volume)}});
}

QString MockupPoint::toString() const
{
    using mockup_detail::valueText;
    return mockup_detail::recordText("MockupPoint", {{"x", valueText(x)}, {"y", valueText(y)}});
}

QString MockupPoint3::toString() const
{
    using mockup_detail::valueText;
    return mockup_detail::recordText("MockupPoint3", {{"x", valueText(x)}, {"y", valueText(y)}, {"z", valueText(z)}});
}

// Takes the same four fields as operator==, which QHash and QSet rely on. A new field left out
// here would only cause more collisions, while one hashed but not compared would break lookups.
size_t qHash(const MockupRect& rect, size_t seed) { return qHashMulti(seed, rect.left, rect.top, rect.width, rect.height); }

size_t qHash(const MockupCorners& corners, size_t seed)
{
    // qHashMulti depends on argument order, so the same radii on other corners normally give
    // another hash.
    return qHashMulti(seed, corners.topLeft, corners.topRight, corners.bottomRight, corners.bottomLeft);
}

size_t qHash(const MockupSideButtons& buttons, size_t seed) { return qHashMulti(seed, buttons.lock, buttons.volume); }
size_t qHash(const MockupPoint& point, size_t seed) { return qHashMulti(seed, point.x, point.y); }
size_t qHash(const MockupPoint3& point, size_t seed) { return qHashMulti(seed, point.x, point.y, point.z); }

// GoogleTest finds a function of this shape by argument-dependent lookup, so it has to stay in the
// namespace of the record.
void PrintTo(const MockupRect& rect, std::ostream* out) { *out << rect.toString().toStdString(); }
void PrintTo(const MockupCorners& corners, std::ostream* out) { *out << corners.toString().toStdString(); }
void PrintTo(const MockupSideButtons& buttons, std::ostream* out) { *out << buttons.toString().toStdString(); }
void PrintTo(const MockupPoint& point, std::ostream* out) { *out << point.toString().toStdString(); }
void PrintTo(const MockupPoint3& point, std::ostream* out) { *out << point.toString().toStdString(); }

} // namespace varnel::vexa_core
