// The game file: written as it is read, read strictly, and the page's
// earlier JSON read as the page read it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KeptGame.h"

using namespace std::string_literals;

namespace {

using Fault = KeptGameReading::Fault;

// Checks that keptGameText() and readKeptGame() agree with each other, and that the reader sorts
// bad bytes into the right fault. The reader takes two forms: the text format, which starts with a
// head line and a seed line, and the JSON that the page once kept. A reading carries a fault, the
// game, and the offset at which each line starts; the game is compared only when the fault is
// None. Many cases sit right at a limit, such as a seed of 4294967295 against 4294967296.
const std::string kHead = "kings-dungeon kept game 1\nseed 5\n";

// `count` euro signs as JSON escapes: three bytes each in UTF-8.
std::string euros(int count) {
  std::string escaped;
  // The doubled backslash puts the six characters of the escape into the JSON, so the reader has
  // to decode them before it can measure the line in bytes.
  for (int i = 0; i < count; ++i) escaped += "\\u20ac";
  return escaped;
}

// As many as fit whole in 4,096 bytes: 1,365.
std::string cutEuros = [] {
  std::string cut;
  // 1,365 signs take 4,095 bytes and one more would take 4,098, so the cut falls a byte short of
  // the limit rather than inside a character.
  for (int i = 0; i < 1365; ++i) cut += "\xe2\x82\xac";
  return cut;
}();

}  // namespace

TEST(GameFileTest, ReadsBackWhatItWrites) {
  // Covers the smallest and largest 32-bit seeds, and lines that a careless reader would alter: an
  // empty one, one with outer spaces, one of exactly 4,096 bytes and a lone carriage return.
  for (const KeptGame& game :
       {KeptGame{.seed = 0, .lines = {}},
        KeptGame{.seed = 4294967295u,
        .lines = {"pick up", "", " torch ", std::string(4096, 'x')}},
        KeptGame{.seed = 1234567890u, .lines = {"\xc3\xa9", "\r"}}}) {
    const std::string text = keptGameText(game);
    const KeptGameReading reading = readKeptGame(text);
    ASSERT_EQ(reading.fault, Fault::None) << text;
    EXPECT_EQ(reading.game.seed, game.seed);
    EXPECT_EQ(reading.game.lines, game.lines);
    // Stops the test on a mismatch, because the loop below indexes lineStarts by the game's own
    // line count.
    ASSERT_EQ(reading.lineStarts.size(), game.lines.size());
    // Offset i must be where the file would end if it held only the first i lines. With a head of
    // 33 bytes, as kHead is, and a first line "pick up", the offsets begin 33, 41.
    for (std::size_t i = 0; i < game.lines.size(); ++i) {
      EXPECT_EQ(
          keptGameText({game.seed,
                        {game.lines.begin(),
                         game.lines.begin() + static_cast<std::ptrdiff_t>(i)}}),
          text.substr(0, reading.lineStarts[i]));
    }
  }
}

// A file that breaks off inside the head, the seed line or a line is CutShort, but an empty one is
// NotAGame. The format number is judged before what follows it: format 10 is NewerFormat even with
// no seed line. Seeds must be plain decimal without a leading zero and fit 32 bits, and a line of
// 4,097 bytes is one too long.
TEST(GameFileTest, AnyOtherBytesAreAFault) {
  const struct {
    // A std::string, because one case starts with a zero byte and a C string would end there,
    // turning it into the empty case.
    std::string bytes;
    Fault fault;
  } cases[] = {
      {"", Fault::NotAGame},
      {"north\nsouth\n", Fault::NotAGame},
      {"\x00\xff\n"s, Fault::NotAGame},
      {"kings-dungeon kept game x\nseed 5\n", Fault::NotAGame},
      {"kings-dungeon kept game 0\nseed 5\n", Fault::NotAGame},
      {"kings-dungeon kep", Fault::CutShort},
      {"kings-dungeon kept game 1", Fault::CutShort},
      {"kings-dungeon kept game 1\nseed 5", Fault::CutShort},
      {kHead + "pick up\ntor", Fault::CutShort},
      {"kings-dungeon kept game 2\nseed 5\n", Fault::NewerFormat},
      {"kings-dungeon kept game 10\n", Fault::NewerFormat},
      {"kings-dungeon kept game 1\nseed 05\n", Fault::Damaged},
      {"kings-dungeon kept game 1\nseed -1\n", Fault::Damaged},
      {"kings-dungeon kept game 1\nseed 4294967296\n", Fault::Damaged},
      {"kings-dungeon kept game 1\nseed \n", Fault::Damaged},
      {"kings-dungeon kept game 1\nseeds 5\n", Fault::Damaged},
      {kHead + std::string(4097, 'x') + "\n", Fault::Damaged},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(readKeptGame(c.bytes).fault, c.fault) << c.bytes;
  }
}

// Writing the number back must give the same digits, which shows that none was dropped. "0" is
// valid although "05" is not.
TEST(GameFileTest, SeedsOfEveryLength) {
  for (const char* seed : {"0", "7", "42", "1234567890", "4294967295"}) {
    const KeptGameReading reading =
        readKeptGame("kings-dungeon kept game 1\nseed "s + seed + "\n");
    ASSERT_EQ(reading.fault, Fault::None) << seed;
    EXPECT_EQ(std::to_string(reading.game.seed), seed);
  }
}

// The two JSON formats differ in strictness. Half of a surrogate pair becomes U+FFFD in format 1
// but is Damaged in format 2, and an overlong line is cut in format 1 but Damaged in format 2.
// Format 2 also needs the "ended" field, and a game not yet begun may have neither lines nor an
// end.
TEST(GameFileTest, ThePagesEarlierGamesAreReadAsThePageReadThem) {
  const struct {
    std::string json;
    Fault fault;
    // Left empty for the cases that expect a fault, where it is not compared. One expected line is
    // written as two literals because the "b" after \xbd would otherwise be read as another hex
    // digit.
    std::vector<std::string> lines;
  } cases[] = {
      {R"({"format":2,"seed":5,"begun":true,"ended":false,"lines":["pick up","torch"]})",
       Fault::None,
       {"pick up", "torch"}},
      // As JSON.stringify wrote them: its escapes, the rest as UTF-8.
      {"{\"format\":2,\"seed\":5,\"begun\":true,\"ended\":true,\"lines\":"
       "[\"a\\\"\\\\\\t\\u0001\",\"\xc3\xa9\xf0\x9f\x98\x80\\ud83d\\ude00\"]}",
       Fault::None,
       {"a\"\\\t\x01", "\xc3\xa9\xf0\x9f\x98\x80\xf0\x9f\x98\x80"}},
      // Only as the page wrote them: nothing else wrote them.
      {R"( { "format" : 2, "seed" : 5, "begun" : true, "ended" : true, "lines" : [] } )",
       Fault::NotAGame,
       {}},
      {R"({"format":2,"seed":5,"begun":true,"ended":false,"lines":[],"x":1})",
       Fault::Damaged,
       {}},
      {R"({"format":2,"seed":5,"begun":true,"ended":false,"lines":["a\/b"]})",
       Fault::Damaged,
       {}},
      // Format 1 kept lines of up to 4,096 UTF-16 units, cut on reading.
      {R"({"format":1,"seed":5,"begun":true,"lines":["look","a\ud800b"]})",
       Fault::None,
       {"look",
        "a\xef\xbf\xbd"
        "b"}},
      {R"({"format":1,"seed":5,"begun":true,"lines":[")" + euros(2000) + "\"]}",
       Fault::None,
       {cutEuros}},
      {R"({"format":2,"seed":0,"begun":false,"ended":false,"lines":[]})",
       Fault::None,
       {}},
      {R"({"seed":5,"lines":[]})", Fault::NotAGame, {}},
      {R"({"format":"2","seed":5})", Fault::NotAGame, {}},
      {R"({"format":3,"seed":5})", Fault::NewerFormat, {}},
      {R"({"format":2,"seed":5,"begun":true,"ended":false,"lines":["a"])",
       Fault::Damaged,
       {}},
      {R"({"format":2,"seed":-1,"begun":true,"ended":false,"lines":[]})",
       Fault::Damaged,
       {}},
      {R"({"format":2,"seed":4294967296,"begun":true,"ended":false,"lines":[]})",
       Fault::Damaged,
       {}},
      {R"({"format":2,"seed":"5","begun":true,"ended":false,"lines":[]})",
       Fault::Damaged,
       {}},
      {R"({"format":2,"seed":5,"begun":true,"lines":[]})", Fault::Damaged, {}},
      {R"({"format":2,"seed":5,"begun":true,"ended":false,"lines":[1]})",
       Fault::Damaged,
       {}},
      {R"({"format":2,"seed":5,"begun":true,"ended":false,"lines":["a\nb"]})",
       Fault::Damaged,
       {}},
      {R"({"format":2,"seed":5,"begun":true,"ended":false,"lines":["a\ud800"]})",
       Fault::Damaged,
       {}},
      {R"({"format":2,"seed":5,"begun":false,"ended":false,"lines":["a"]})",
       Fault::Damaged,
       {}},
      {R"({"format":2,"seed":5,"begun":false,"ended":true,"lines":[]})",
       Fault::Damaged,
       {}},
      {R"({"format":2,"seed":5,"begun":true,"ended":false,"lines":[")" +
           std::string(4097, 'x') + "\"]}",
       Fault::Damaged,
       {}},
  };
  for (const auto& c : cases) {
    const KeptGameReading reading = readKeptGame(c.json);
    EXPECT_EQ(reading.fault, c.fault) << c.json;
    if (c.fault == Fault::None) {
      EXPECT_EQ(reading.game.lines, c.lines) << c.json;
    }
  }
  // Too many lines for the page to have kept.
  std::string many =
      R"({"format":2,"seed":5,"begun":true,"ended":false,"lines":[)";
  // The comma goes before every line but the first, so the JSON stays well formed and the number
  // of lines, 10,001, is the only thing wrong with it.
  for (int i = 0; i < 10001; ++i) many += i == 0 ? "\"l\"" : ",\"l\"";
  EXPECT_EQ(readKeptGame(many + "]}").fault, Fault::Damaged);
}
