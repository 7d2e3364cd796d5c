// The game's own pseudo-random generator: for a seed it yields exactly the
// numbers that the GNU C library's rand() yields after srand() with that
// seed, on every platform, so that one seed is one game in every edition.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// An additive lagged Fibonacci generator, r[i] = r[i-3] + r[i-31] (mod 2^32),
// seeded by a multiplicative congruential sequence; each number is the top
// 31 bits of one r[i], so it lies from 0 to 2^31 - 1.
class AdditiveGenerator {
 public:
  explicit AdditiveGenerator(std::uint32_t seed = 1);

  void seed(std::uint32_t seed);
  std::uint32_t next();

 private:
  // r[i] is kept at r_[i % kKept] for as long as later values need it.
  static constexpr std::size_t kKept = 34;

  std::array<std::uint32_t, kKept> r_{};
  std::size_t i_ = 0;  // the index of the next value of r
};
