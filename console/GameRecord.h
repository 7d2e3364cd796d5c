// A game being kept as it is played: each line it takes is added to its file
// before the game acts on it, so that a closed window, a signal or a crash
// loses nothing the game has answered. A game that ends stays kept: its end
// can be told again, and taken back.
#pragma once

#include <memory>
#include <string_view>

class GameFile;

class GameRecord {
 public:
  // `file` is locked for as long as the game is played; with `writes`
  // false (input from a pipe or a file) nothing is written to it.
  GameRecord(std::unique_ptr<GameFile> file, bool writes);
  ~GameRecord();
  GameRecord(const GameRecord&) = delete;
  GameRecord& operator=(const GameRecord&) = delete;

  // Keeps a line the game has taken. The first write that fails is said
  // once on standard error; the game goes on, no longer kept.
  void keep(std::string_view line);

 private:
  std::unique_ptr<GameFile> file_;
  bool writes_;
};
