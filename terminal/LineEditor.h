// The terminal's input: every prompt read through libedit, with editing keys
// as in a shell, history and Tab completion.
#pragma once

#include <memory>
#include <string>

#include "PlayerInput.h"

struct Completion;

// Reads lines on a terminal (standard input and output both terminals).
// Commands recall earlier commands; item prompts earlier item names; the
// riddle prompt recalls and completes nothing. History stays in memory. Ctrl-Z
// stops the game with the terminal as the player had it, and `fg` redraws the
// line; Ctrl-C and other ending signals leave the terminal restored, also
// when the game is stopped in the background (JobControl).
class LineEditor : public PlayerInput {
 public:
  // `program` is the name libedit knows the game by. Null when libedit
  // cannot be set up; the game then reads plain lines.
  static std::unique_ptr<LineEditor> open(const char* program);
  ~LineEditor() override;
  LineEditor(const LineEditor&) = delete;
  LineEditor& operator=(const LineEditor&) = delete;

  bool readLine(std::string& line, const LineRequest& request) override;
  // The key-press pause; what is typed after its key goes to the prompts.
  void pause() override;

 private:
  LineEditor(struct editline* editor, struct history* commands,
             struct history* itemNames, struct history* nothing);

  static char* promptOf(struct editline* editor);
  static unsigned char completeLine(struct editline* editor, int key);
  void listChoices(const Completion& completion);
  void pushTypedAhead();
  const char* readEdited(int& count);
  struct history* historyFor(Recall recall) const;
  void remember(const std::string& line, Recall recall);

  struct editline* editor_;
  struct history* commands_;
  struct history* itemNames_;
  struct history* nothing_;
  // The prompt's last line: the rows written before the line editor's row,
  // each ending in a newline (none where it fits), and the row it draws.
  std::string promptHead_;
  std::string prompt_;
  const LineRequest* request_ = nullptr;
  // Typed after the pause's key, not yet handed to the line editor.
  std::string typedAhead_;
  bool ended_ = false;
};
