/*
 * Appends each line handed to it to the game's file until a write fails, then drops the file, so
 * later lines pass unkept and the failure is said only once.
 */
#include "GameRecord.h"

#include <cstdio>
#include <string>

#include "GameFolder.h"
#include "KeptGame.h"

void sayPlainly(std::string_view what) {
  std::fprintf(stderr, "kings-dungeon: %.*s\n", static_cast<int>(what.size()),
               what.data());
  std::fflush(stderr);
}

GameRecord::GameRecord(std::unique_ptr<GameFile> file, bool writes,
                       std::function<void(std::string_view)> say)
    : file_(std::move(file)), writes_(writes), say_(std::move(say)) {}

// Defined here, where GameFile is complete: the header only declares it, and a unique_ptr cannot
// delete an incomplete type.
GameRecord::~GameRecord() = default;

void GameRecord::keep(std::string_view line) {
  if (!file_ || !writes_) return;
  const std::string problem = file_->append(keptGameLine(line));
  if (problem.empty()) return;
  say_("this game can no longer be kept: " + problem);
  // What was kept before resumes the game as it stood then.
  file_.reset();
}
