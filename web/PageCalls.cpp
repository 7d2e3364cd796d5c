// The calls the page's script makes into the game (page.js), plain C
// functions on a PageGame that the script holds. Text goes in as bytes the
// script writes into memory it takes with malloc() and gives back with
// free(); text comes out as a pointer and a size, valid until the next call
// on that game.
#include <emscripten.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "PageGame.h"

// A game as the script holds it, with what the script reads of the last
// call: the story told, the lines taken back, the kept text or a
// completion.
struct Handle {
  std::unique_ptr<PageGame> game;
  std::vector<Transcript::Piece> story;
  std::vector<std::string> taken;
  std::string text;
};

namespace {

Handle* handleOf(std::unique_ptr<PageGame> game) {
  if (!game) return nullptr;
  auto* handle = new Handle;
  handle->game = std::move(game);
  return handle;
}

std::string_view bytes(const char* data, int size) {
  return {data, static_cast<std::size_t>(size)};
}

// What is wrong with the game the last pageResume() could not resume, as
// the game says it ("is damaged"): a literal, so it ends with a zero byte.
std::string_view lastFault = "";

}  // namespace

extern "C" {

// A new game of `seed`; its first words in the story.
EMSCRIPTEN_KEEPALIVE Handle* pageNew(unsigned seed) {
  return handleOf(std::make_unique<PageGame>(seed, pageDice()));
}

// The game file of `size` bytes at `kept`, where it stood; null where it
// cannot go on (then pageFault()).
EMSCRIPTEN_KEEPALIVE Handle* pageResume(const char* kept, int size) {
  return handleOf(PageGame::resume(bytes(kept, size), pageDice(), lastFault));
}
EMSCRIPTEN_KEEPALIVE const char* pageFault() { return lastFault.data(); }

EMSCRIPTEN_KEEPALIVE void pageEnd(Handle* handle) { delete handle; }

EMSCRIPTEN_KEEPALIVE unsigned pageSeed(Handle* handle) {
  return handle->game->seed();
}

// What the game waits for: 0 the key, 1 a line, 2 nothing (Reply::Wait),
// and at a line what it asks for (Asked).
EMSCRIPTEN_KEEPALIVE int pageWait(Handle* handle) {
  return static_cast<int>(handle->game->reply().wait);
}
EMSCRIPTEN_KEEPALIVE int pageAsked(Handle* handle) {
  return static_cast<int>(handle->game->reply().request.asked);
}

EMSCRIPTEN_KEEPALIVE void pagePressKey(Handle* handle) {
  handle->game->pressKey();
}
EMSCRIPTEN_KEEPALIVE void pageEnter(Handle* handle, const char* line,
                                    int size) {
  handle->game->enter(bytes(line, size));
}
// Whether there is a command to take back.
EMSCRIPTEN_KEEPALIVE bool pageCanTakeBack(Handle* handle) {
  return handle->game->canTakeBack();
}
// Takes the last command back (the page asks pageCanTakeBack() first): how
// many lines went.
EMSCRIPTEN_KEEPALIVE int pageTakeBack(Handle* handle) {
  auto taken = handle->game->takeBack();
  handle->taken = taken ? std::move(*taken) : std::vector<std::string>();
  return static_cast<int>(handle->taken.size());
}
EMSCRIPTEN_KEEPALIVE const char* pageTaken(Handle* handle, int at) {
  return handle->taken[static_cast<std::size_t>(at)].data();
}
EMSCRIPTEN_KEEPALIVE int pageTakenSize(Handle* handle, int at) {
  return static_cast<int>(handle->taken[static_cast<std::size_t>(at)].size());
}

// The story told since the last call: how many pieces, then each piece's
// bytes, size and kind (typed: UTF-8; else the game's Windows-1252).
EMSCRIPTEN_KEEPALIVE int pageStory(Handle* handle) {
  handle->story = handle->game->takeStory();
  return static_cast<int>(handle->story.size());
}
EMSCRIPTEN_KEEPALIVE const char* pagePiece(Handle* handle, int at) {
  return handle->story[static_cast<std::size_t>(at)].text.data();
}
EMSCRIPTEN_KEEPALIVE int pagePieceSize(Handle* handle, int at) {
  return static_cast<int>(
      handle->story[static_cast<std::size_t>(at)].text.size());
}
EMSCRIPTEN_KEEPALIVE bool pagePieceTyped(Handle* handle, int at) {
  return handle->story[static_cast<std::size_t>(at)].typed;
}
// For a typed piece: what its prompt asked for (Asked).
EMSCRIPTEN_KEEPALIVE int pagePieceAsked(Handle* handle, int at) {
  return static_cast<int>(handle->story[static_cast<std::size_t>(at)].asked);
}

// The game as it is kept (then pageTextSize), and what Tab makes of
// `size` bytes typed at `typed` (then pageTextSize): the text they become,
// then each choice, a line each.
EMSCRIPTEN_KEEPALIVE const char* pageKept(Handle* handle) {
  handle->text = handle->game->keptText();
  return handle->text.data();
}
EMSCRIPTEN_KEEPALIVE const char* pageComplete(Handle* handle, const char* typed,
                                              int size) {
  handle->text = handle->game->complete(bytes(typed, size));
  return handle->text.data();
}
EMSCRIPTEN_KEEPALIVE int pageTextSize(Handle* handle) {
  return static_cast<int>(handle->text.size());
}

// Memory for what the script hands in.
EMSCRIPTEN_KEEPALIVE void* pageAllocate(int size) {
  return std::malloc(static_cast<std::size_t>(size > 0 ? size : 1));
}
EMSCRIPTEN_KEEPALIVE void pageFree(void* memory) { std::free(memory); }

}  // extern "C"
