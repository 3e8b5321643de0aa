#pragma once

namespace plazor {

// The one tolerant comparison of the nesting library. A tolerance of exactly 0 becomes
// max(min(|a|, |b|) * 1e-12, 1e-12); a difference equal to the tolerance still counts as equal.
bool TolerantEqual(double a, double b, double tolerance);

// 0 when a and b are tolerantly equal, else -1 when a < b, else +1.
int TolerantCompare(double a, double b, double tolerance);

// Shorthands for the tolerant relations: a < b means a < b and not a = b, a <= b means a < b or a = b.
inline bool TolerantLess(double a, double b, double t) { return TolerantCompare(a, b, t) < 0; }
inline bool TolerantLessEqual(double a, double b, double t) { return TolerantCompare(a, b, t) <= 0; }
inline bool TolerantGreater(double a, double b, double t) { return TolerantCompare(a, b, t) > 0; }
inline bool TolerantGreaterEqual(double a, double b, double t) { return TolerantCompare(a, b, t) >= 0; }

} // namespace plazor
