#pragma once
// The arithmetic of expressions that is more than one library call. Shared by the
// scalar evaluator, constant folding and the vector loops, so that all three give
// the same numbers.

#include <cmath>

namespace vgp {

// a^b. A negative base with a fractional exponent has a real value when the exponent
// is a fraction with an odd denominator up to 11 ((-8)^(1/3) = -2); the sign follows
// the numerator. Answers false when no such denominator fits.
inline bool PowerWithOddRoots(double a, double b, double* result) {
  // Squares are the commonest power; a*a is the correctly rounded square that pow
  // should give, at a fraction of its cost (compilers make the same substitution).
  if (b == 2.0) {
    *result = a * a;
    return true;
  }
  // Cubes are the next commonest (polynomials). Two products stay within
  // one unit in the last place of pow's answer at a tenth of its cost; every
  // evaluator comes here, so all give the same number.
  if (b == 3.0) {
    *result = a * a * a;
    return true;
  }
  if (!(a < 0.0) || b == std::floor(b)) {
    *result = std::pow(a, b);
    return true;
  }
  for (double d = 3.0; d <= 11.0; d += 2.0) {
    double c = std::fabs(d * b) + 1e-13;
    double n = std::floor(c);
    if (c - n <= 2e-13) {
      double magnitude = std::pow(std::fabs(a), b);
      *result = std::fmod(n, 2.0) == 0.0 ? magnitude : -magnitude;
      return true;
    }
  }
  return false;
}

// The vector form: not-a-number where the scalar evaluator fails.
inline double PowerOrNaN(double a, double b) {
  double r;
  return PowerWithOddRoots(a, b, &r) ? r : std::nan("");
}

// round: halves go up, so round(-2.5) is -2.
inline double RoundHalfUp(double x) { return std::floor(x + 0.5); }

// trunc toward zero; written with floor so that a not-a-number passes through.
inline double TruncateTowardZero(double x) { return x < 0.0 ? -std::floor(-x) : std::floor(x); }

// sgn as the calculator shows it: zero keeps its sign, not-a-number counts as negative.
inline double SignScalar(double x) {
  if (x == 0.0) return x;
  return x > 0.0 ? 1.0 : -1.0;
}

// sgn over arrays: zero and not-a-number pass through unchanged.
inline double SignVector(double x) {
  if (x > 0.0) return 1.0;
  if (x < 0.0) return -1.0;
  return x;
}

}  // namespace vgp
