// Plays one whole game per fuzz input, through the same code as the real game
// (playNativeGame: a Playthrough of the Game, read through StreamInput,
// written through the UTF-8 layer): the input's bytes are what is typed at
// every prompt, and the same bytes, in order, are the dice's rolls. Once the
// bytes are used up every roll hits, so every fight, and with it every
// game, comes to an end.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "DeviceOutput.h"
#include "Dice.h"
#include "GameFakes.h"
#include "GameStart.h"
#include "NativeFrontEnd.h"
#include "NativeGame.h"
#include "StreamInput.h"
#include "Utf8Output.h"

namespace {

// Rolls the input's bytes, in order, then only hits.
class BytesAsDice : public Dice {
 public:
  BytesAsDice(const std::uint8_t* bytes, std::size_t size)
      : bytes_(bytes), size_(size) {}

  int rollD20() override {
    if (next_ < size_) return bytes_[next_++] % 20 + 1;
    return 20;
  }

 private:
  const std::uint8_t* bytes_;
  std::size_t size_;
  std::size_t next_ = 0;
};

// A terminal player's front end, but that nothing is shown: the game's bytes
// go through the UTF-8 layer, then nowhere; its lines are std::cin's.
class UnseenFrontEnd : public NativeFrontEnd {
 public:
  std::unique_ptr<DeviceOutput> openOutput(std::ostream& stream) override {
    return std::make_unique<Discard>(stream);
  }
  std::unique_ptr<OutputLayer> openCharacters(std::ostream& stream) override {
    return std::make_unique<Utf8Output>(stream);
  }
  int wrapWidth() override { return 0; }
  bool wrapsText() const override { return false; }
  std::unique_ptr<LineSource> openLines() override {
    return std::make_unique<StreamInput>();
  }

 private:
  // Throws away whatever the game writes; a long game writes a lot.
  class Discard : public DeviceOutput {
   public:
    using DeviceOutput::DeviceOutput;

   protected:
    bool deliver(const char*, std::size_t) override { return true; }
  };
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  StandardStreams streams(
      std::string(reinterpret_cast<const char*>(data), size));
  UnseenFrontEnd frontEnd;
  GameStart start;
  playNativeGame(frontEnd, start, [data, size](unsigned) {
    return std::make_unique<BytesAsDice>(data, size);
  });
  return 0;
}
