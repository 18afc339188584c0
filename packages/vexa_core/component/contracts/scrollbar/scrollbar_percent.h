#pragma once
// The scroll position as a whole percentage, for the scrollbar's accessibility value.

namespace varnel::vexa_core {

// offset / extent clamped into 0..1, as a percentage rounded half away from zero; 0 when the extent
// is not a positive finite number or the offset is not finite.
int scrollbarPercentOfAxis(double offset, double extent);

} // namespace varnel::vexa_core
