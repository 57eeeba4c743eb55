// Input from a terminal through libedit: the arrow keys edit the line and
// Up/Down recall earlier lines. History is kept in memory only; no file is
// read or written. Characters are those of the user's LC_CTYPE, set for
// the editor alone, while the rest of the program stays in the C locale.
// Ctrl-C drops the line being typed; a signal that interrupts a read, such
// as a Ctrl-Z that cannot stop the program, never ends the input.
#ifndef CRPN_CONSOLE_LINE_EDITOR_H_
#define CRPN_CONSOLE_LINE_EDITOR_H_

#include <climits>
#include <clocale>
#include <cstddef>
#include <string_view>

#include "console/io.h"

struct editline;
struct historyW;

class LineEditorInput : public InputSource {
 public:
  LineEditorInput() = default;
  LineEditorInput(const LineEditorInput&) = delete;
  LineEditorInput& operator=(const LineEditorInput&) = delete;
  ~LineEditorInput() override;

  std::size_t read(char* buffer, std::size_t capacity,
                   std::string_view prompt) override;
  bool showsPrompt() const override { return true; }

  // Callbacks from libedit.
  const char* currentPrompt() const { return prompt_; }
  // The next typed character: 1, or 0 at end of input, -1 on an error.
  int nextCharacter(wchar_t& character);
  // Ctrl-C: the line on screen is ended and thrown away.
  void cancelLine() { cancelled_ = true; }

 private:
  // Set up on the first read, so that a run that only prints the usage
  // never touches the terminal.
  void start();
  // Reads lines until one is not cancelled; false at end of input.
  bool readLine();

  static constexpr std::size_t kPromptCapacity = 16;

  bool started_ = false;
  editline* editor_ = nullptr;
  historyW* history_ = nullptr;
  locale_t ctype_ = nullptr;
  char prompt_[kPromptCapacity] = {};
  // The prompt a fresh line after Ctrl-C shows.
  char freshPrompt_[kPromptCapacity] = {};
  bool cancelled_ = false;
  // Typed bytes that do not make a whole character yet.
  char typed_[MB_LEN_MAX] = {};
  std::size_t typedSize_ = 0;
  // The rest of the last line, and the bytes of a character that did not
  // fit the caller's buffer.
  const wchar_t* rest_ = nullptr;
  const wchar_t* end_ = nullptr;
  char encoded_[MB_LEN_MAX] = {};
  std::size_t encodedSize_ = 0;
  std::size_t encodedSent_ = 0;
};

#endif  // CRPN_CONSOLE_LINE_EDITOR_H_
