// SPDX-License-Identifier: MIT
// crpn at a terminal, when standard input and output are both one. The
// input comes a line at a time from the line editor, with the terminal in
// raw mode while a line is edited and while the rest of a paste is still to
// come; the output goes to the terminal as it comes. What the calculator
// means (its prompt, its registers, its command names) the session is told
// by the Calculator, never by reading it back out of the output: before
// every read that follows output, the output ends with the prompt, which
// the editor takes over from there. The signals that reach a program at a
// terminal are followed as terminal_signals.h says. Nothing is read or written
// but the terminal: no history file, no start-up file.
#ifndef CRPN_TERMINAL_TERMINAL_SESSION_H_
#define CRPN_TERMINAL_TERMINAL_SESSION_H_

#include <clocale>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "io/io.h"
#include "terminal/calculator.h"
#include "terminal/key_reader.h"
#include "terminal/line_editor.h"
#include "terminal/line_preview.h"
#include "terminal/line_renderer.h"
#include "terminal/raw_mode.h"
#include "terminal/terminal_signals.h"

namespace crpn {

class TerminalSession : public InputSource, public OutputSink {
 public:
  // `input` and `output` are the terminal's descriptors; `calculator` must
  // outlive the session.
  TerminalSession(Calculator& calculator, int input, int output);
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;
  ~TerminalSession() override;

  // Every line is read after the prompt, also one after a line with no
  // token on it, which gets a fresh prompt. Where the terminal cannot be
  // set up for editing, it is read as it comes.
  std::size_t read(char* buffer, std::size_t capacity) override;
  bool write(std::string_view bytes) override;

 private:
  // Set up on the first read, so that a run that only prints the usage
  // never touches the terminal; false where no line can be edited.
  bool start();
  // Edits a line into pending_; false at the end of input.
  bool editLine();
  // The next key; false at the end of input or on an error.
  bool nextKey(Key& key);
  // Reads what the terminal has for the key reader: outside a paste one
  // byte, so that nothing is read past the line that ends the run; false
  // at the end of input or on an error.
  bool readTyped();
  // Ctrl-C or Ctrl-Z: the terminal drops its input, a paste's rest with it.
  void dropTyped();
  // Acts on noted signals (NotedSignal bits); true for Ctrl-C.
  bool followSignals(unsigned signals);
  void followReturn();
  // The frames the editor gives, to the renderer: as they come, to the
  // line's end (after Enter and Ctrl-C; `entered`: Enter, where the line
  // is looked at once more, the cursor out of it), or afresh from the start
  // of a row or, if `promptShown`, after the prompt there.
  void show(const Frame& frame);
  void showToEnd(const Frame& frame, bool entered);
  void showAfresh(const Frame& frame, bool promptShown);
  // What the line would do, asked again of the calculator for the line as
  // the editor has it (`entered`: the cursor has left it), for the marks
  // and the row below.
  void lookAgain(bool entered);
  // Undo on a fresh line: the last line entered taken back, a note that
  // says so and the registers written, and a fresh line below them.
  void takeBack();
  // Draws the frames not drawn yet and writes out what was drawn.
  void flush();
  // The same, then the row below taken off the screen, before the
  // terminal is left to others (a stop, the input's end).
  void flushWithoutBelow();

  Calculator& calculator_;
  int input_;
  int output_;
  bool started_ = false;
  bool editing_ = false;
  locale_t ctype_ = nullptr;
  // The handlers before the mode, so that a signal always finds the mode
  // to put back; the mode goes before them.
  std::optional<TerminalSignals> signals_;
  std::optional<RawMode> rawMode_;
  // Stopped by Ctrl-Z and continued, but not yet back at the terminal.
  bool backFromStop_ = false;
  // Whether the output has left the cursor at the start of a line, and
  // whether it wrote since the last line, which leaves it after the prompt.
  bool atLineStart_ = true;
  bool wroteSinceLine_ = false;
  KeyReader keyReader_;
  // The keys read and not yet taken, from keys_[nextKey_] on.
  std::vector<Key> keys_;
  std::size_t nextKey_ = 0;
  bool inputEnded_ = false;
  // What the editor draws, before it goes out.
  std::string drawn_;
  std::unique_ptr<LineRenderer> renderer_;
  // Frames given to the renderer and not drawn yet: they are drawn before
  // the output goes out, once for a run of keys.
  bool framesToDraw_ = false;
  std::unique_ptr<LineEditor> editor_;
  bool escapes_ = false;
  LinePreview preview_;
  // Alt-v turns the row below off and on.
  bool previewOn_ = true;
  // The first character of the line that may have changed since the
  // preview last looked at it.
  std::size_t lookFrom_ = 0;
  // Whether the line before ended inside a paste that went on, with this
  // line: the lines of one paste are one step to take back.
  bool lineEndedInPaste_ = false;
  // The line's bytes not yet handed to the reader.
  std::string pending_;
  std::size_t handedOut_ = 0;
};

}  // namespace crpn

#endif  // CRPN_TERMINAL_TERMINAL_SESSION_H_
