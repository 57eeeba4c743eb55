// Input from a terminal through libedit, with the keys readline users
// expect: the arrows edit the line and Up/Down recall earlier lines, Ctrl-R
// searches them, Ctrl-Left/Ctrl-Right and Alt-b/Alt-f move by word, and
// keys the editor does not know insert nothing. History is kept in memory
// only; no file is read or written. Characters are those of the user's
// LC_CTYPE, set for the editor alone, while the rest of the program stays
// in the C locale. Ctrl-C drops the line being typed, Ctrl-L draws the
// registers and the line again on a cleared screen, and every Ctrl-Z, every
// return from a stop and every resize is followed; a signal that
// interrupts a read never ends the input.
#ifndef CRPN_TERMINAL_LINE_EDITOR_H_
#define CRPN_TERMINAL_LINE_EDITOR_H_

#include <climits>
#include <clocale>
#include <cstddef>
#include <string>
#include <string_view>

#include "io/io.h"
#include "terminal/key_sequences.h"

struct editline;
struct historyW;

namespace crpn {

class LineEditorInput : public InputSource {
 public:
  // Shows `prompt` before every line. It is copied, and cut to
  // kPromptCapacity - 1 bytes.
  explicit LineEditorInput(std::string_view prompt);
  LineEditorInput(const LineEditorInput&) = delete;
  LineEditorInput& operator=(const LineEditorInput&) = delete;
  ~LineEditorInput() override;

  // Every line is read after the prompt, also one after a line with no
  // token on it, as line-editing programs show it again for an empty line.
  // When the editor cannot start, the prompt is written and the terminal
  // read as it comes.
  std::size_t read(char* buffer, std::size_t capacity) override;
  bool showsPrompt() const override { return true; }
  void rememberDisplay(std::string_view display) override {
    display_.assign(display);
  }

  // Callbacks from libedit.
  const char* currentPrompt() const { return prompt_; }
  // The next typed character: 1, or 0 at end of input, -1 on an error.
  int nextCharacter(wchar_t& character);
  // Ctrl-C: the line on screen is ended and thrown away.
  void cancelLine() { cancelled_ = true; }
  // Ctrl-L: clears the screen and draws the registers, the prompt and the
  // line again.
  void redrawScreen();

 private:
  // Set up on the first read, so that a run that only prints the usage
  // never touches the terminal.
  void start();
  // The prompt, then the terminal as it comes, without the editor.
  std::size_t readPlainly(char* buffer, std::size_t capacity);
  // Reads lines until one is not cancelled; false at end of input.
  bool readLine();
  // Acts on noted signals (NotedSignal bits); true if Ctrl-C was among
  // them.
  bool followSignals(unsigned signals);
  // Lays the line out again for the terminal's new size.
  void followResize();

  static constexpr std::size_t kPromptCapacity = 16;

  bool started_ = false;
  editline* editor_ = nullptr;
  historyW* history_ = nullptr;
  locale_t ctype_ = nullptr;
  char prompt_[kPromptCapacity] = {};
  bool cancelled_ = false;
  // The register display above the prompt, for Ctrl-L.
  std::string display_;
  KeySequenceFilter keys_;
  // Typed bytes that do not make a whole character yet, and those of a
  // key's escape sequence.
  char typed_[MB_LEN_MAX + 16] = {};
  std::size_t typedSize_ = 0;
  // The rest of the last line, and the bytes of a character that did not
  // fit the caller's buffer.
  const wchar_t* rest_ = nullptr;
  const wchar_t* end_ = nullptr;
  char encoded_[MB_LEN_MAX] = {};
  std::size_t encodedSize_ = 0;
  std::size_t encodedSent_ = 0;
};

}  // namespace crpn

#endif  // CRPN_TERMINAL_LINE_EDITOR_H_
