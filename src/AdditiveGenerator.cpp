#include "AdditiveGenerator.h"

namespace {

constexpr std::int64_t kModulus = 2147483647;  // 2^31 - 1, a prime
constexpr std::int64_t kMultiplier = 16807;
constexpr std::size_t kSeeded = 31;  // r[0] to r[30] come from the seed
// Values of the additive rule thrown away before the first number.
constexpr int kWarmUp = 310;

}  // namespace

AdditiveGenerator::AdditiveGenerator(std::uint32_t seed) { this->seed(seed); }

void AdditiveGenerator::seed(std::uint32_t seed) {
  // Seed 0 would make every value 0; it stands for 1.
  if (seed == 0) seed = 1;
  // r[0] is the seed, taken as a signed 32-bit number; r[1] to r[30] are
  // each the one before times 16807, modulo 2^31 - 1, made non-negative.
  std::int64_t value = static_cast<std::int32_t>(seed);
  r_[0] = seed;
  for (std::size_t i = 1; i < kSeeded; ++i) {
    value = kMultiplier * value % kModulus;
    if (value < 0) value += kModulus;
    r_[i] = static_cast<std::uint32_t>(value);
  }
  // r[31] to r[33] repeat r[0] to r[2]; the additive rule starts at r[34].
  for (std::size_t i = kSeeded; i < kKept; ++i) r_[i] = r_[i - kSeeded];
  i_ = kKept;
  for (int i = 0; i < kWarmUp; ++i) next();
}

std::uint32_t AdditiveGenerator::next() {
  // r[i - 3] and r[i - 31], where i - 3 and i - 31 are taken modulo kKept.
  const std::uint32_t sum =
      r_[(i_ + kKept - 3) % kKept] + r_[(i_ + kKept - 31) % kKept];
  r_[i_ % kKept] = sum;
  i_ = i_ % kKept + 1;
  return sum >> 1;
}
