// The terminal's input: every prompt read through libedit, with editing keys
// as in a shell, history and Tab completion. The edition is built with
// libedit where it is installed (LineEditor.cpp) and without it where it is
// not (WithoutLineEditor.cpp): the game then reads plain lines, edited by the
// terminal itself (erase, kill, Ctrl-D), with no history or completion.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "EarlierLines.h"
#include "EscapeSequence.h"
#include "LineSource.h"

struct Completion;
class LastReply;
class TerminalSignals;

// The line editor on the standard streams, both terminals; `program` is the
// name the editor knows the game by, `encoding` that of the locale the keys
// are read in, `lastReply` the output that holds the last reply for Ctrl-L
// (may be null). Null where the edition has no line editor or it cannot be set
// up: plain lines are read then.
std::unique_ptr<LineSource> openLineEditor(const char* program,
                                           TextEncoding encoding,
                                           LastReply* lastReply);

// Reads lines on a terminal (standard input and output both terminals).
// Commands recall earlier commands; item prompts earlier item names; the
// riddle prompt recalls and completes nothing. History stays in memory.
// A line that holds kLongestLine characters takes no more (a paste beyond
// that is dropped): libedit keeps no more of a line than the game would.
// libedit reads every key through readCharacter(), which waits under
// TerminalSignals: Ctrl-Z stops the game with the terminal as the player had
// it, and after `fg` the line edits as before; a resize lays the line out
// for the new width; Ctrl-C and other ending signals leave the terminal
// restored. libedit's own signal handling is off.
class LineEditor : public LineSource {
 public:
  // `program` is the name libedit knows the game by; `encoding`, that of
  // the locale the keys are read in; `lastReply`, the output that holds what
  // the game writes, for Ctrl-L to show the last reply again (null: Ctrl-L
  // shows the prompt alone). Null when libedit cannot be set up; the game
  // then reads plain lines.
  static std::unique_ptr<LineEditor> open(const char* program,
                                          TextEncoding encoding,
                                          LastReply* lastReply);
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
  // A kept line shown again at its prompt (a game continued): recalled as if
  // typed, and part of what Ctrl-L shows as a typed line would be.
  void recallLater(std::string_view line, Asked asked) override;

 private:
  // A libedit history, ended with history_end().
  struct EndHistory {
    void operator()(struct history* list) const;
  };
  using HistoryList = std::unique_ptr<struct history, EndHistory>;

  LineEditor(struct editline* editor, EarlierLines<HistoryList> history,
             HistoryList nothing, TextEncoding encoding, LastReply* lastReply);

  static LineEditor* of(struct editline* editor);
  static char* promptOf(struct editline* editor);
  static int readCharacterOf(struct editline* editor, wchar_t* character);
  static unsigned char completeLine(struct editline* editor, int key);
  static unsigned char clearScreen(struct editline* editor, int key);
  void setPromptRows(std::string_view rows);
  bool drawHead();
  void drawAfresh();
  int readCharacter(wchar_t& character);
  int decodeCharacter(wchar_t& character);
  bool beyondTheLongestLine(wchar_t character);
  bool continuesKey(wchar_t character);
  int readByte(char& byte);
  void relayOut();
  int editorWidth() const;
  int rowOf(std::size_t typedBytes, int width) const;
  int cursorRow(int width) const;
  void listChoices(const Completion& completion);
  const char* readEdited(int& count);
  struct history* historyFor(Asked asked);
  void remember(std::string_view line, Asked asked);

  struct editline* editor_;
  EarlierLines<HistoryList> history_;
  // What libedit is given at a prompt that recalls nothing: a history that
  // stays empty.
  HistoryList nothing_;
  TextEncoding encoding_;
  LastReply* lastReply_;
  // What Ctrl-L shows again above the prompt, as the screen got it: what
  // the game wrote since it last read a line, and at a prompt that asks
  // more about a command (an item's name, a riddle's answer) what it showed
  // since it read the command: its reply, then the command's prompt and line.
  std::string reply_;
  // The prompt's last line, laid out in rows for the window: libedit draws
  // the last row, with the line; the rows before it (each with its line
  // end) are drawn here before it.
  std::string head_;
  std::string lastRow_;
  const LineRequest* request_ = nullptr;
  // While libedit reads a line: the signals under which keys are waited
  // for.
  TerminalSignals* signals_ = nullptr;
  bool gameModeNoted_ = false;
  // Typed after the pause's key, not yet read by the line editor.
  std::string typedAhead_;
  // Where the characters read stand in a key's escape sequence (ESC [ A):
  // those are the key's, never text for the line.
  EscapeSequence sequence_;
};
