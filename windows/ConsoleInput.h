// The console's input: every prompt read on the console, edited key by key
// with history and Tab completion where the console shows the game, and the
// key-press pause.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "EarlierLines.h"
#include "LineHistory.h"
#include "LineSource.h"

class EditedLine;
class LineOnScreen;
struct EditingKey;

// Reads lines from the console behind standard input. Where standard output
// is that console too, the game reads the keys itself and edits the line
// (Left/Right, Ctrl-Left/Right, Home/End, Backspace/Delete, Esc), recalls
// earlier lines (Up/Down: commands at the command prompt, item names at
// the item prompts, nothing at a riddle) and completes commands and item
// names (Tab, anywhere in the line). Keeping the line itself, it never
// depends on what a console returns for a key that wakes a read in the
// middle of a line. Where output goes elsewhere, the console reads the line
// with its own editing. Ctrl-Z then Enter ends input, as the console's
// programs take it.
class ConsoleInput : public LineSource {
 public:
  // `output` is the console behind standard output, or null.
  ConsoleInput(HANDLE input, HANDLE output, DWORD playerMode);

  int width() override;
  bool onScreen() const override { return output_ != nullptr; }
  // The console shows the Enter after Ctrl-Z.
  bool endOfInputEndsLine() const override { return true; }
  bool read(TypedLine& line, std::string_view rows,
            const LineRequest& request) override;
  void pause() override;
  void recallLater(std::string_view line, Asked asked) override;

 private:
  bool drawRows();
  bool readEdited(TypedLine& line, const LineRequest& request);
  void edit(const EditingKey& key, EditedLine& line, LineOnScreen& screen,
            const LineRequest& request);
  void complete(EditedLine& line, LineOnScreen& screen,
                const LineRequest& request);
  bool nextEvent(INPUT_RECORD& event);
  bool keysWaiting() const;
  bool readByConsole(TypedLine& line);

  HANDLE input_;
  HANDLE output_;
  DWORD lineMode_;
  std::vector<wchar_t> buffer_;
  // The prompt's last line, as drawn for the line being read.
  std::string rows_;
  // Console input events read ahead, and the next of them to take.
  static constexpr std::size_t kEventBatch = 256;
  std::vector<INPUT_RECORD> events_;
  std::size_t nextEvent_ = 0;
  EarlierLines<LineHistory> history_;
};
