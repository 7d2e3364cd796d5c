// Fuzzes Tab completion: typed text and the choices of a prompt, under
// either letter-case rule. Checked for every input:
// - every offer is a choice that starts with what was typed, under the
//   prompt's case rule (ASCII letters alone fold where case is ignored);
// - nothing is offered twice, nothing matching is left out, and the offers
//   keep the choices' order;
// - with offers, the completed text is the longest start that all of them
//   share, spelled as they spell it, unless that is shorter than what was
//   typed: Tab then leaves the typed text as it is; without offers, too.
#include <FuzzedDataProvider.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Completion.h"
#include "Property.h"

namespace {

struct Prompt {
  std::string typed;
  std::vector<std::string> choices;
  LetterCase letterCase;

  std::string describe() const {
    std::string text =
        "typed " + quoted(typed) + ", letter case " +
        (letterCase == LetterCase::Ignored ? "ignored" : "matters") +
        ", choices";
    for (const std::string& choice : choices) text += ' ' + quoted(choice);
    return text;
  }
};

// Flips the case of the letters of `text` where `flips` has a bit set.
std::string withCaseFlipped(std::string text, std::uint32_t flips) {
  for (std::size_t i = 0; i < text.size() && i < 32; ++i) {
    if ((flips >> i & 1) == 0) continue;
    const auto c = static_cast<unsigned char>(text[i]);
    text[i] =
        static_cast<char>(std::islower(c) ? std::toupper(c) : std::tolower(c));
  }
  return text;
}

// Choices are often the typed text's start (in other letters' case) and
// more, so that matches are common.
Prompt promptFrom(FuzzedDataProvider& data) {
  Prompt prompt;
  prompt.letterCase =
      data.ConsumeBool() ? LetterCase::Ignored : LetterCase::Matters;
  prompt.typed = data.ConsumeRandomLengthString(12);
  const int count = data.ConsumeIntegralInRange<int>(0, 12);
  for (int i = 0; i < count && data.remaining_bytes() > 0; ++i) {
    const bool fromTyped = data.ConsumeBool();
    const std::size_t keep =
        data.ConsumeIntegralInRange<std::size_t>(0, prompt.typed.size());
    const auto flips = data.ConsumeIntegral<std::uint32_t>();
    std::string choice =
        fromTyped ? withCaseFlipped(prompt.typed.substr(0, keep), flips) : "";
    choice += data.ConsumeRandomLengthString(12);
    prompt.choices.push_back(std::move(choice));
  }
  return prompt;
}

// Whether `choice` starts with `typed` under the case rule; letters beyond
// ASCII keep their case, as in the C locale.
bool startsWith(std::string_view choice, std::string_view typed,
                LetterCase letterCase) {
  if (choice.size() < typed.size()) return false;
  for (std::size_t i = 0; i < typed.size(); ++i) {
    const auto a = static_cast<unsigned char>(choice[i]);
    const auto b = static_cast<unsigned char>(typed[i]);
    const bool same = letterCase == LetterCase::Matters
                          ? a == b
                          : std::tolower(a) == std::tolower(b);
    if (!same) return false;
  }
  return true;
}

std::string longestSharedStart(const std::vector<std::string_view>& offers) {
  std::string shared(offers.front());
  for (const std::string_view offer : offers) {
    std::size_t length = 0;
    while (length < shared.size() && length < offer.size() &&
           shared[length] == offer[length]) {
      ++length;
    }
    shared.resize(length);
  }
  return shared;
}

void checkCompletion(const Prompt& prompt, const Completion& completion) {
  const auto describe = [&] {
    std::string text = prompt.describe() + "; completed " +
                       quoted(completion.text) + ", offered";
    for (const std::string_view offer : completion.matches) {
      text += ' ' + quoted(offer);
    }
    return text;
  };
  std::vector<std::string_view> expected;
  for (const std::string& choice : prompt.choices) {
    const bool offered =
        std::find(expected.begin(), expected.end(), choice) != expected.end();
    if (!offered && startsWith(choice, prompt.typed, prompt.letterCase)) {
      expected.push_back(choice);
    }
  }
  for (const std::string_view offer : completion.matches) {
    checkProperty(startsWith(offer, prompt.typed, prompt.letterCase),
                  "every offer matches what was typed under the prompt's "
                  "case rule",
                  describe);
    checkProperty(std::find(prompt.choices.begin(), prompt.choices.end(),
                            offer) != prompt.choices.end(),
                  "every offer is one of the choices", describe);
  }
  checkProperty(std::equal(completion.matches.begin(), completion.matches.end(),
                           expected.begin(), expected.end()),
                "every matching choice is offered once, in the choices' order",
                describe);
  if (expected.empty()) {
    checkProperty(completion.text == prompt.typed,
                  "without offers, the typed text stays", describe);
    return;
  }
  const std::string shared = longestSharedStart(expected);
  if (shared.size() >= prompt.typed.size()) {
    checkProperty(completion.text == shared,
                  "the completed text is the longest start all offers share, "
                  "spelled as they spell it",
                  describe);
  } else {
    checkProperty(completion.text == prompt.typed,
                  "Tab never takes away what was typed", describe);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  FuzzedDataProvider provider(data, size);
  const Prompt prompt = promptFrom(provider);
  // A prompt's choices point at names the game holds.
  const std::vector<std::string_view> choices(prompt.choices.begin(),
                                              prompt.choices.end());
  checkCompletion(prompt, complete(prompt.typed, choices, prompt.letterCase));
  const LineRequest request{.prompt = {},
                            .asked = Asked::Answer,
                            .choices = choices,
                            .letterCase = prompt.letterCase};
  checkCompletion(prompt, complete(prompt.typed, request));
  return 0;
}
