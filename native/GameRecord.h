// A game being kept as it is played: each line it takes is added to its file
// before the game acts on it, so that a closed window, a signal or a crash
// loses nothing the game has answered. A game that ends stays kept: its end
// can be told again, and taken back.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

class GameFile;

// Says one of the kept games' messages (UTF-8, without the program's name or
// a line end) on standard error as it is.
void sayPlainly(std::string_view what);

class GameRecord {
 public:
  // `file` is locked for as long as the game is played; with `writes`
  // false (input from a pipe or a file) nothing is written to it. A write
  // that fails is said by `say`.
  GameRecord(std::unique_ptr<GameFile> file, bool writes,
             std::function<void(std::string_view)> say = sayPlainly);
  ~GameRecord();
  GameRecord(const GameRecord&) = delete;
  GameRecord& operator=(const GameRecord&) = delete;

  // Keeps a line the game has taken. The first write that fails is said
  // once on standard error; the game goes on, no longer kept.
  void keep(std::string_view line);

 private:
  std::unique_ptr<GameFile> file_;
  bool writes_;
  std::function<void(std::string_view)> say_;
};
