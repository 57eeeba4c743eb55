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

#include <unistd.h>

#include <climits>
#include <clocale>
#include <cstddef>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "io/io.h"
#include "terminal/typed_characters.h"

struct editline;
struct historyW;

namespace crpn {

class LineEditorInput : public InputSource {
 public:
  // Shows `prompt` before every line. It is copied, and cut to
  // kPromptCapacity - 1 bytes. Tab completes `commandNames` (the command
  // loop's), which must outlive the editor.
  LineEditorInput(std::string_view prompt,
                  std::span<const std::string_view> commandNames);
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
    promptEndsOutput_ = false;
    promptOwed_ = true;
  }

  // Callbacks from libedit.
  const char* currentPrompt() const {
    return searchPrompt_.empty() ? prompt_ : searchPrompt_.c_str();
  }
  // The next typed character: 1, or 0 at end of input, -1 on an error.
  int nextCharacter(wchar_t& character);
  // Ctrl-C: the line on screen is ended and thrown away.
  void cancelLine() { cancelled_ = true; }
  // Ctrl-L: clears the screen and draws the registers, the prompt and the
  // line again.
  void redrawScreen();

  // The keys of line_editor_keys.cpp.
  enum class Cut { kTokenBefore, kToStart, kToEnd, kTokenAfter };
  // Ctrl-W, Alt-Backspace, Ctrl-U, Ctrl-K, Alt-d: the text goes to the kill
  // buffer, joined to it when the key before was a kill key too.
  unsigned char cut(Cut what);
  // Ctrl-Y: the kill buffer at the cursor.
  unsigned char yank();
  // Tab: completes a command's name; a second Tab lists the names.
  unsigned char complete();
  // Ctrl-R: searches back through the earlier lines as the user types.
  unsigned char searchHistory();
  // The line as it was before the last search, for Up and Down after it.
  unsigned char putBackLineBeforeSearch();
  // The cursor where the last search left it in the line found.
  unsigned char placeCursorAfterSearch();

 private:
  // Binds the keys above; in start().
  void bindEditingKeys();
  // What the last of the keys above left, to tell whether the next one
  // follows it directly.
  enum class LastKey { kOther, kCut, kComplete };
  void rememberLastKey(LastKey key);
  bool follows(LastKey key) const;
  // Puts `text` into the line, the cursor at `cursor`.
  void replaceLine(std::wstring_view text, std::size_t cursor);
  // The rows from the one the prompt begins on down to the cursor, or to
  // the line's end, on a screen laid out `columns_` wide: the window's
  // width, whatever libedit is told. Terminals today (tmux, VTE, kitty,
  // Konsole...) lay a wrapped line out again for a new width, so after a
  // resize the rows are counted so.
  int cursorRowsBelowPrompt(bool toLineEnd = false) const;
  // The stream libedit writes to, and crpn's own writes to the terminal,
  // which go through it so that the order is kept.
  std::FILE* editorStream() const;
  void writeToTerminal(std::string_view bytes) const;
  // Draws the prompt and the line again, the cursor `rowsUp` rows below
  // the row the prompt begins on (on a fresh line where the terminal
  // cannot move its cursor).
  void redrawLine(int rowsUp);
  void writeBelowLine(std::string_view text);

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
  // Has libedit take the window's size again, then widens a layout too
  // narrow; true if the width or the height changed or the layout was
  // widened.
  bool takeWindowSize();
  // Tells libedit the window is wider than it is where it is too narrow
  // for libedit's layout; true if it was.
  bool widenNarrowLayout();
  // Takes the terminal back after crpn's own stop, once it is in the
  // foreground, and shows the prompt and the line again.
  void followReturn();

  static constexpr std::size_t kPromptCapacity = 16;

  std::span<const std::string_view> commandNames_;
  bool started_ = false;
  editline* editor_ = nullptr;
  // The stream the editor writes to, if not stdout.
  std::FILE* output_ = nullptr;
  historyW* history_ = nullptr;
  locale_t ctype_ = nullptr;
  char prompt_[kPromptCapacity] = {};
  bool cancelled_ = false;
  // The window's width, which libedit may be told is more.
  int columns_ = 0;
  // Stopped by Ctrl-Z and continued, but not yet back at the terminal.
  bool backFromStop_ = false;
  // The register display above the prompt, for Ctrl-L.
  std::string display_;
  // The last output is a prompt that read() showed itself.
  bool promptEndsOutput_ = false;
  // No read came since the last display: the next one shows the prompt,
  // through libedit or, for the rest of a long line, itself.
  bool promptOwed_ = false;
  TypedCharacters typed_{STDIN_FILENO};
  // The rest of the last line, and the bytes of a character that did not
  // fit the caller's buffer.
  const wchar_t* rest_ = nullptr;
  const wchar_t* end_ = nullptr;
  char encoded_[MB_LEN_MAX] = {};
  std::size_t encodedSize_ = 0;
  std::size_t encodedSent_ = 0;
  // False on a terminal such as TERM=dumb: no escape sequence is written.
  bool cursorMoves_ = true;
  std::wstring killed_;
  LastKey lastKey_ = LastKey::kOther;
  std::wstring lineAfterLastKey_;
  std::size_t cursorAfterLastKey_ = 0;
  // While Ctrl-R searches: what is sought and whether it was found.
  std::string searchPrompt_;
  std::wstring lineBeforeSearch_;
  std::size_t cursorAfterSearch_ = 0;
};

}  // namespace crpn

#endif  // CRPN_TERMINAL_LINE_EDITOR_H_
