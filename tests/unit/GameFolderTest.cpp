// The folder of kept games over the system's files (here in memory): a new
// game written whole under a name of its own before it is seen, which names
// count as kept games, a game set aside, and the oldest set aside let go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFolder.h"
#include "MemoryFolderSystem.h"

namespace {

// Runs GameFolder on a file system held in memory, whose appends and renames can be made to fail.
// A new game is written under a temporary name and then renamed, so list() shows it only once it
// is whole; the file object returned by create() or open() holds the lock that inPlay() sees.
// Tests compare what the folder lists with what the system really holds, because files left under
// other names appear only in the second.
std::vector<std::string> namesOf(const std::vector<FolderEntry>& entries) {
  std::vector<std::string> names;
  for (const FolderEntry& entry : entries) names.push_back(entry.name);
  return names;
}

std::vector<std::string> namesOf(const MemoryFolderSystem& system) {
  std::vector<std::string> names;
  for (const auto& [name, bytes] : system.filesEnding("")) {
    names.push_back(name);
  }
  return names;
}

}  // namespace

TEST(GameFolderTest, ANewGameIsSeenOnlyWholeUnderANameOfItsOwn) {
  MemoryFolderSystem system;
  GameFolder folder(system, true);
  std::string problem;
  // The file object has to stay alive up to the reset() below, since the game counts as in play
  // only while it exists.
  auto file = folder.create("head\n", problem);
  ASSERT_NE(file, nullptr) << problem;
  const std::vector<std::string> names = namesOf(folder.list());
  ASSERT_EQ(names.size(), 1u);
  const std::string& name = names[0];
  EXPECT_TRUE(name.ends_with("-0000000001.game")) << name;
  EXPECT_EQ(namesOf(system), names) << "nothing is left under another name";
  EXPECT_EQ(system.bytesOf(name), "head\n");
  EXPECT_TRUE(folder.inPlay(name));
  file.reset();
  EXPECT_FALSE(folder.inPlay(name)) << "the lock goes with the file";
}

// The two failures strike at different moments: one before the head is written, the other when the
// file is complete but still has its temporary name. In both, create() returns null, passes on the
// system's reason and removes what it had made.
TEST(GameFolderTest, ANewGameThatCannotBeWrittenLeavesNothing) {
  for (const bool appendsFail : {true, false}) {
    SCOPED_TRACE(appendsFail ? "the head cannot be written"
                             : "the file cannot be renamed");
    MemoryFolderSystem system;
    system.appendsFail = appendsFail;
    system.renamesFail = !appendsFail;
    GameFolder folder(system, true);
    std::string problem;
    EXPECT_EQ(folder.create("head\n", problem), nullptr);
    EXPECT_EQ(problem,
              appendsFail ? "No space left on device" : "Permission denied");
    // Asks the system and not list(), which would hide a file left under its temporary name.
    EXPECT_TRUE(namesOf(system).empty());
  }
}

// Only "1.game" qualifies. The others fail on a missing stem, a further ending, the set-aside
// ending, not being a regular file, or capital letters.
TEST(GameFolderTest, KeptGamesArePlainFilesNamedAsGames) {
  MemoryFolderSystem system;
  system.put("1.game", "");
  system.put(".game", "");
  system.put("2.game.new", "");
  system.put("3.set-aside", "");
  system.put("4.game", "", {.regular = false});
  system.put("5.GAME", "");
  GameFolder folder(system, true);
  EXPECT_EQ(namesOf(folder.list()), (std::vector<std::string>{"1.game"}));
}

// The game leaves the list even if the rename fails. The caller learns of the failure from the
// empty path that setAside() returns.
TEST(GameFolderTest, AGameSetAsideLeavesTheKeptGamesUnderANameThatSaysSo) {
  for (const bool renamesFail : {false, true}) {
    SCOPED_TRACE(renamesFail ? "it cannot be moved" : "it is moved");
    MemoryFolderSystem system;
    system.put("7.game", "damaged");
    GameFolder folder(system, true);
    GameFolder::Opening opening;
    std::string problem;
    auto file = folder.open("7.game", opening, problem);
    ASSERT_EQ(opening, GameFolder::Opening::Opened);
    // Set only after the game is open, so that setting it aside is the one step that can fail.
    system.renamesFail = renamesFail;
    EXPECT_EQ(file->setAside(), renamesFail ? "" : "memory/7.set-aside");
    EXPECT_TRUE(folder.list().empty());
    EXPECT_EQ(system.bytesOf("7.set-aside"), renamesFail ? "" : "damaged")
        << "its bytes intact";
  }
}

// From newest to oldest the order is e, c, b, a, d. The seconds decide first, so d is the oldest
// despite its 999 nanoseconds, and b beats a by a single nanosecond. Keeping three drops a and d.
// "f.game" is older than all of them but stays, because only games set aside are counted or
// removed.
TEST(GameFolderTest, TheNewestSetAsideAreKeptAndTheRestLetGo) {
  MemoryFolderSystem system;
  system.put("a.set-aside", "", {.modified = 5, .nanoseconds = 0});
  system.put("b.set-aside", "", {.modified = 5, .nanoseconds = 1});
  system.put("c.set-aside", "", {.modified = 5, .nanoseconds = 900});
  system.put("d.set-aside", "", {.modified = 4, .nanoseconds = 999});
  system.put("e.set-aside", "", {.modified = 6, .nanoseconds = 0});
  system.put("f.game", "", {.modified = 1});
  GameFolder folder(system, true);
  folder.pruneSetAside(3);
  EXPECT_EQ(namesOf(system),
            (std::vector<std::string>{"b.set-aside", "c.set-aside",
                                      "e.set-aside", "f.game"}))
      << "by the second, then by the nanosecond";
}
