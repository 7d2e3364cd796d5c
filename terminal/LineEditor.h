// The terminal's input: every prompt read through libedit, with editing keys
// as in a shell, history and Tab completion.
#pragma once

#include <string>

#include "PlayerInput.h"

// Reads lines on a terminal (standard input and output both terminals).
// Commands recall earlier commands; item prompts earlier item names; the
// riddle prompt recalls and completes nothing. History stays in memory. Ctrl-Z
// stops the game with the terminal as the player had it, and `fg` redraws the
// line; Ctrl-C and other ending signals leave the terminal restored.
class LineEditor : public PlayerInput {
 public:
  // `program` is the name libedit knows the game by.
  explicit LineEditor(const char* program);
  ~LineEditor() override;
  LineEditor(const LineEditor&) = delete;
  LineEditor& operator=(const LineEditor&) = delete;

  bool readLine(std::string& line, const LineRequest& request) override;
  void pause() override;

 private:
  static char* promptOf(struct editline* editor);
  static unsigned char completeLine(struct editline* editor, int key);
  struct history* historyFor(Recall recall) const;
  void remember(const std::string& line, Recall recall);

  struct editline* editor_;
  struct history* commands_;
  struct history* itemNames_;
  struct history* nothing_;
  std::string prompt_;
  const LineRequest* request_ = nullptr;
  bool ended_ = false;
};
