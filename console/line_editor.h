// Input from a terminal through libedit: the arrow keys edit the line and
// Up/Down recall earlier lines. History is kept in memory only; no file is
// read or written.
#ifndef CRPN_CONSOLE_LINE_EDITOR_H_
#define CRPN_CONSOLE_LINE_EDITOR_H_

#include <cstddef>
#include <string_view>

#include "console/io.h"

struct editline;
struct history;

class LineEditorInput : public InputSource {
 public:
  LineEditorInput() = default;
  LineEditorInput(const LineEditorInput&) = delete;
  LineEditorInput& operator=(const LineEditorInput&) = delete;
  ~LineEditorInput() override;

  std::size_t read(char* buffer, std::size_t capacity,
                   std::string_view prompt) override;
  bool showsPrompt() const override { return true; }

  // The prompt libedit shows; it asks for it through a callback.
  const char* currentPrompt() const { return prompt_; }

 private:
  // Set up on the first read, so that a run that only prints the usage
  // never touches the terminal.
  void start();

  static constexpr std::size_t kPromptCapacity = 16;

  editline* editor_ = nullptr;
  history* history_ = nullptr;
  char prompt_[kPromptCapacity] = {};
  // The part of the last line that did not fit the caller's buffer.
  const char* rest_ = nullptr;
  std::size_t restSize_ = 0;
};

#endif  // CRPN_CONSOLE_LINE_EDITOR_H_
