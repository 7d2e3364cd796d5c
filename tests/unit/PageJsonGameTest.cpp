// A game an earlier web page kept as JSON: what it said of its end, which
// its lines must then bring the game to.
#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "KeptGame.h"

TEST(PageJsonGameTest, SaysWhetherTheGameHadEnded) {
  const struct {
    std::string_view kept;
    std::optional<bool> ended;
  } cases[] = {
      {R"({"format":2,"seed":5,"begun":true,"ended":true,"lines":["quit"]})",
       true},
      {R"({"format":2,"seed":5,"begun":true,"ended":false,"lines":["look"]})",
       false},
      {R"({"format":2,"seed":5,"begun":false,"ended":false,"lines":[]})",
       false},
      // Format 1 kept no end: its games had not ended.
      {R"({"format":1,"seed":5,"begun":true,"lines":["quit"]})", false},
      // The kept file of today says nothing of it: its lines say it all.
      {"kings-dungeon kept game 1\nseed 5\nquit\n", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kept);
    const KeptGameReading reading = readKeptGame(c.kept);
    ASSERT_EQ(reading.fault, KeptGameReading::Fault::None);
    EXPECT_EQ(reading.ended, c.ended);
  }
}
