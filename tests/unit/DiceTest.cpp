// The game's own dice: the generator yields the GNU C library's rand()
// sequence for every seed, and a roll is 1 to 20. Linked with the shipped
// dice, not the scripted ones.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <set>
#include <vector>

#include "AdditiveGenerator.h"
#include "RandomDice.h"

namespace {

std::vector<std::uint32_t> seedsToTry() {
  std::vector<std::uint32_t> seeds = {
      0, 1, 2, 12345, 2147483647, 2147483648u, 4294967294, 4294967295};
  std::mt19937 pick(2026);
  for (int i = 0; i < 40; ++i)
    seeds.push_back(static_cast<std::uint32_t>(pick()));
  return seeds;
}

}  // namespace

// Known on every platform: what glibc's rand() yields after srand(1) (or no
// srand at all) and after srand(0), which stands for 1.
TEST(AdditiveGeneratorTest, YieldsTheKnownSequence) {
  const std::uint32_t afterSeedOne[] = {
      1804289383, 846930886, 1681692777, 1714636915, 1957747793,
      424238335,  719885386, 1649760492, 596516649,  1189641421};
  for (std::uint32_t seed : {0u, 1u}) {
    AdditiveGenerator generator(seed);
    for (std::uint32_t expected : afterSeedOne) {
      EXPECT_EQ(generator.next(), expected) << "seed " << seed;
    }
  }
}

TEST(AdditiveGeneratorTest, EqualsTheCLibrarysRandForEverySeedTried) {
#ifndef __GLIBC__
  GTEST_SKIP() << "the C library here is not glibc";
#else
  for (std::uint32_t seed : seedsToTry()) {
    std::srand(seed);
    AdditiveGenerator generator(seed);
    for (int i = 0; i < 5000; ++i) {
      const auto expected = static_cast<std::uint32_t>(std::rand());
      ASSERT_EQ(generator.next(), expected)
          << "seed " << seed << ", number " << i;
    }
  }
#endif
}

TEST(AdditiveGeneratorTest, SeedingAgainStartsTheSequenceAgain) {
  AdditiveGenerator generator(77);
  const std::uint32_t first = generator.next();
  generator.next();
  generator.seed(77);
  EXPECT_EQ(generator.next(), first);
}

TEST(DiceTest, ARollIsOneToTwentyAndEveryFaceComesUp) {
  for (std::uint32_t seed : seedsToTry()) {
    RandomDice dice(seed);
    AdditiveGenerator generator(seed);
    std::set<int> faces;
    for (int i = 0; i < 400; ++i) {
      const int roll = dice.rollD20();
      ASSERT_EQ(roll, static_cast<int>(generator.next() % 20) + 1)
          << "seed " << seed;
      faces.insert(roll);
    }
    EXPECT_EQ(faces.size(), 20u) << "seed " << seed;
    EXPECT_EQ(*faces.begin(), 1);
    EXPECT_EQ(*faces.rbegin(), 20);
  }
}
