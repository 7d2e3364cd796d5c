/*
 * Appends each line to the game's file as it arrives; the first failed append drops the file, so
 * later calls return at once.
 */
#include "GameRecord.h"

#include <cstdio>
#include <string>

#include "GameFolder.h"
#include "KeptGame.h"

GameRecord::GameRecord(std::unique_ptr<GameFile> file, bool writes)
    : file_(std::move(file)), writes_(writes) {}

// Defined here, where GameFile is a complete type, as the unique_ptr needs that to delete it.
GameRecord::~GameRecord() = default;

void GameRecord::keep(std::string_view line) {
  if (!file_ || !writes_) return;
  const std::string problem = file_->append(keptGameLine(line));
  if (problem.empty()) return;
  std::fprintf(stderr, "kings-dungeon: this game can no longer be kept: %s\n",
               problem.c_str());
  std::fflush(stderr);
  // What was kept before resumes the game as it stood then.
  file_.reset();
}
