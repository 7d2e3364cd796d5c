// The kept game's file read back: what the game writes reads as it was, and
// anything else is told apart by what is wrong with it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KeptGame.h"
#include "TypedLine.h"

namespace {

// The first line of a kept game with its format number. It is 26 bytes long with the line end,
// which the offsets checked below build on.
const std::string kHead = "kings-dungeon kept game 1\n";

}  // namespace

TEST(KeptGameTest, EverySeedAndLineTheGameKeepsReadsBack) {
  const std::string longest(kLongestLine, 'x');
  // The seeds run from 0 to 4294967295, the largest that fits in 32 bits. The lines include none
  // at all, an empty one and one of exactly the longest length, which must come back uncut.
  const KeptGame games[] = {
      {0, {}},
      {5, {"pick up", "torch"}},
      {1234567890, {"look"}},  // a second of the clock, as a seed
      {4294967295, {"", longest}},
  };
  for (const KeptGame& game : games) {
    const std::string text = keptGameText(game);
    const KeptGameReading reading = readKeptGame(text);
    EXPECT_EQ(reading.fault, KeptGameReading::Fault::None)
        << text.substr(0, 60);
    EXPECT_EQ(reading.game.seed, game.seed);
    EXPECT_EQ(reading.game.lines, game.lines);
  }
  EXPECT_EQ(keptGameHead(1234567890), kHead + "seed 1234567890\n");
  // Each entry is the byte offset at which a line starts: 26 for the head and 7 for "seed 7\n"
  // make 33, "n\n" leads to 35, and the empty line takes one byte, so "look" starts at 36.
  EXPECT_EQ(readKeptGame(kHead + "seed 7\nn\n\nlook\n").lineStarts,
            (std::vector<std::size_t>{33, 35, 36}));
}

TEST(KeptGameTest, WhatTheGameNeverWritesIsToldApart) {
  using Fault = KeptGameReading::Fault;
  // The first seed is one above the 32-bit limit. The one of twenty digits is 2 to the 64th, which
  // would wrap round to 0 in 64-bit arithmetic and pass for a valid seed. Format 10 begins with
  // the digit 1, so the whole number must be compared; 01 and 0 are not taken for formats at all.
  const struct {
    const char* what;
    std::string bytes;
    Fault fault;
  } cases[] = {
      {"a seed too large", kHead + "seed 4294967296\n", Fault::Damaged},
      {"a seed of twenty digits", kHead + "seed 18446744073709551616\n",
       Fault::Damaged},
      {"a leading zero", kHead + "seed 01\n", Fault::Damaged},
      {"zero twice", kHead + "seed 00\n", Fault::Damaged},
      {"no seed", kHead + "seed \n", Fault::Damaged},
      {"a sign", kHead + "seed +5\n", Fault::Damaged},
      {"more than digits", kHead + "seed 5 \n", Fault::Damaged},
      {"a line longer than the game keeps",
       kHead + "seed 5\n" + std::string(kLongestLine + 1, 'x') + "\n",
       Fault::Damaged},
      {"format 10", "kings-dungeon kept game 10\nseed 5\n", Fault::NewerFormat},
      {"format 01", "kings-dungeon kept game 01\nseed 5\n", Fault::NotAGame},
      {"format 0", "kings-dungeon kept game 0\nseed 5\n", Fault::NotAGame},
      {"the seed line cut", kHead + "see", Fault::CutShort},
      {"a last line cut", kHead + "seed 5\nlook", Fault::CutShort},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(readKeptGame(c.bytes).fault, c.fault) << c.what;
  }
}
