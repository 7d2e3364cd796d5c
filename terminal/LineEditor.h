// The terminal's input: every prompt read through libedit, with editing keys
// as in a shell, history and Tab completion.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "LineSource.h"

struct Completion;
class TerminalHold;

// Reads lines on a terminal (standard input and output both terminals).
// Commands recall earlier commands; item prompts earlier item names; the
// riddle prompt recalls and completes nothing. History stays in memory.
// libedit reads every key through readCharacter(), which waits under a
// TerminalHold: Ctrl-Z stops the game with the terminal as the player had
// it, and after `fg` the line edits as before; a resize lays the line out
// for the new width; Ctrl-C and other ending signals leave the terminal
// restored. libedit's own signal handling is off.
class LineEditor : public LineSource {
 public:
  // `program` is the name libedit knows the game by; `encoding`, that of
  // the locale the keys are read in. Null when libedit cannot be set up;
  // the game then reads plain lines.
  static std::unique_ptr<LineEditor> open(const char* program,
                                          TextEncoding encoding);
  ~LineEditor() override;
  LineEditor(const LineEditor&) = delete;
  LineEditor& operator=(const LineEditor&) = delete;

  int width() override;
  bool onScreen() const override { return true; }
  TextEncoding encoding() const override { return encoding_; }
  bool read(TypedLine& line, std::string_view rows,
            const LineRequest& request) override;
  // The key-press pause; what is typed after its key goes to the prompts.
  void pause() override;
  void recallLater(std::string_view line, const LineRequest& request) override {
    remember(line, request.recall);
  }

 private:
  LineEditor(struct editline* editor, struct history* commands,
             struct history* itemNames, struct history* nothing,
             TextEncoding encoding);

  static LineEditor* of(struct editline* editor);
  static char* promptOf(struct editline* editor);
  static int readCharacterOf(struct editline* editor, wchar_t* character);
  static unsigned char completeLine(struct editline* editor, int key);
  static unsigned char clearScreen(struct editline* editor, int key);
  void setPromptRows(std::string_view rows);
  bool drawHead();
  void drawAfresh();
  int readCharacter(wchar_t& character);
  int readByte(char& byte);
  void relayOut();
  int editorWidth() const;
  int rowOf(std::size_t typedBytes, int width) const;
  int cursorRow(int width) const;
  void listChoices(const Completion& completion);
  void pushTypedAhead();
  const char* readEdited(int& count);
  struct history* historyFor(Recall recall) const;
  void remember(std::string_view line, Recall recall);

  struct editline* editor_;
  struct history* commands_;
  struct history* itemNames_;
  struct history* nothing_;
  TextEncoding encoding_;
  // The prompt's last line, laid out in rows for the window: libedit draws
  // the last row, with the line; the rows before it (each with its line
  // end) are drawn here before it.
  std::string head_;
  std::string lastRow_;
  const LineRequest* request_ = nullptr;
  // While libedit reads a line: the hold under which keys are waited for.
  TerminalHold* hold_ = nullptr;
  bool gameModeNoted_ = false;
  // Typed after the pause's key, not yet handed to the line editor.
  std::string typedAhead_;
};
