// crpn at a terminal, when standard input and output are both one. The
// input comes a line at a time from the line editor, with the terminal in
// raw mode only while a line is edited; the output goes to the terminal as
// it comes. The output before each read ends with the prompt, which the
// editor takes over from there; the session keeps the lines before it (the
// registers), which Ctrl-L draws again. The signals that reach a program at
// a terminal are followed as terminal_signals.h says. Nothing is read or
// written but the terminal: no history file, no start-up file.
#ifndef CRPN_TERMINAL_TERMINAL_SESSION_H_
#define CRPN_TERMINAL_TERMINAL_SESSION_H_

#include <termios.h>
#include <unistd.h>

#include <clocale>
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "io/io.h"
#include "terminal/line_editor.h"
#include "terminal/line_renderer.h"
#include "terminal/typed_characters.h"

namespace crpn {

class TerminalSession : public InputSource, public OutputSink {
 public:
  // `prompt` ends the output before every read; Ctrl-L draws the
  // `displayLines` lines before it again. Tab completes `commandNames`,
  // which must outlive the session.
  TerminalSession(std::string_view prompt,
                  std::span<const std::string_view> commandNames,
                  std::size_t displayLines);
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
  // The next key, with its character; false at the end of input or on an
  // error.
  bool nextKey(EditKey& key, wchar_t& character);
  // Acts on noted signals (NotedSignal bits); true for Ctrl-C.
  bool followSignals(unsigned signals);
  void followReturn();
  bool enterRawMode();
  void leaveRawMode();
  void keepRecentOutput(std::string_view bytes);
  // Ctrl-L's registers, from the output before the prompt, each line ended
  // by '\n'.
  std::string displayAbovePrompt() const;
  void flush();

  std::string prompt_;
  std::span<const std::string_view> commandNames_;
  std::size_t displayLines_;
  bool started_ = false;
  bool editing_ = false;
  // Whether the terminal takes escape sequences (TERM).
  bool escapes_ = false;
  locale_t ctype_ = nullptr;
  termios normalMode_{};
  bool raw_ = false;
  // Stopped by Ctrl-Z and continued, but not yet back at the terminal.
  bool backFromStop_ = false;
  // The end of the output: its last lines, and whether the cursor is at
  // the start of a line.
  std::string recentOutput_;
  bool atLineStart_ = true;
  // The output since the last line ends with the prompt.
  bool promptShown_ = false;
  TypedCharacters typed_{STDIN_FILENO};
  // What the editor draws, before it goes out.
  std::string drawn_;
  std::unique_ptr<LineRenderer> renderer_;
  std::unique_ptr<LineEditor> editor_;
  // The line's bytes not yet handed to the reader.
  std::string pending_;
  std::size_t handedOut_ = 0;
};

}  // namespace crpn

#endif  // CRPN_TERMINAL_TERMINAL_SESSION_H_
