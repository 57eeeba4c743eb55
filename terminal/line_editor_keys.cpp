// The editing keys readline users reach for beyond libedit's own: kill
// keys by token whose cuts join, Tab completion of command names, and an
// incremental search of the earlier lines that ends on any other key.
#include <histedit.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "terminal/key_sequences.h"
#include "terminal/line_editor.h"
#include "terminal/line_editor_access.h"
#include "terminal/line_keys.h"
#include "terminal/terminal_text.h"

namespace crpn {

namespace {

constexpr wchar_t kEscape = L'\x1b';
// Up as key_sequences.cpp binds it, to libedit's ed-prev-history.
constexpr std::wstring_view kUpKey = L"\x1b[A";
// Sequences no terminal sends (and that the key filter would drop if one
// did), bound for the search to push: libedit's ed-start-over, the one way
// to take libedit back to its place below the newest line, the line as it
// was before the search put back, and the cursor put where the search
// left it in the line found.
constexpr std::wstring_view kStartOverKey = L"\x1b[900~";
constexpr std::wstring_view kPutBackKey = L"\x1b[901~";
constexpr std::wstring_view kPlaceCursorKey = L"\x1b[902~";

std::string encoded(std::wstring_view text) {
  std::string bytes;
  char character[MB_LEN_MAX];
  for (const wchar_t c : text)
    bytes.append(character, encodeCharacter(c, character));
  return bytes;
}

template <LineEditorInput::Cut kWhat>
unsigned char cutKey(EditLine* editor, int /*key*/) {
  return ownerOf(editor).cut(kWhat);
}

unsigned char yankKey(EditLine* editor, int /*key*/) {
  return ownerOf(editor).yank();
}

unsigned char completeKey(EditLine* editor, int /*key*/) {
  return ownerOf(editor).complete();
}

unsigned char searchKey(EditLine* editor, int /*key*/) {
  return ownerOf(editor).searchHistory();
}

unsigned char putBackKey(EditLine* editor, int /*key*/) {
  return ownerOf(editor).putBackLineBeforeSearch();
}

unsigned char placeCursorKey(EditLine* editor, int /*key*/) {
  return ownerOf(editor).placeCursorAfterSearch();
}

struct EditingKey {
  const char* name;
  const char* help;
  unsigned char (*function)(EditLine*, int);
  std::vector<const char*> keys;  // as EL_BIND takes them
};

}  // namespace

void LineEditorInput::bindEditingKeys() {
  using enum Cut;
  const EditingKey keys[] = {
      {"crpn-cut-token-before",
       "cut the token before the cursor",
       cutKey<kTokenBefore>,
       {"^W", "\\e^?", "\\e^H"}},
      {"crpn-cut-to-start",
       "cut back to the start of the line",
       cutKey<kToStart>,
       {"^U"}},
      {"crpn-cut-to-end", "cut to the end of the line", cutKey<kToEnd>, {"^K"}},
      {"crpn-cut-token-after",
       "cut the token after the cursor",
       cutKey<kTokenAfter>,
       {"\\ed"}},
      {"crpn-yank", "insert the text cut last", yankKey, {"^Y"}},
      {"crpn-complete", "complete a command's name", completeKey, {"^I"}},
      {"crpn-search-history", "search the earlier lines", searchKey, {"^R"}},
      {"crpn-put-back-line",
       "the line as before the search",
       putBackKey,
       {"\\e[901~"}},
      {"crpn-place-cursor",
       "the cursor where the search left it",
       placeCursorKey,
       {"\\e[902~"}},
  };
  el_set(editor_, EL_BIND, "\\e[900~", "ed-start-over", nullptr);
  for (const EditingKey& key : keys) {
    el_set(editor_, EL_ADDFN, key.name, key.help, key.function);
    for (const char* sequence : key.keys) {
      el_set(editor_, EL_BIND, sequence, key.name, nullptr);
    }
  }
  // A terminal that cannot move its cursor up cannot be drawn on.
  char* up = nullptr;
  cursorMoves_ =
      el_get(editor_, EL_GETTC, "up", &up) == 0 && up != nullptr && *up != '\0';
}

void LineEditorInput::rememberLastKey(LastKey key) {
  const LineInfoW* line = el_wline(editor_);
  lastKey_ = key;
  lineAfterLastKey_.assign(textOf(line));
  cursorAfterLastKey_ = cursorOf(line);
}

bool LineEditorInput::follows(LastKey key) const {
  // Any key in between changes the line or the cursor, but for a move
  // there and back.
  const LineInfoW* line = el_wline(editor_);
  return lastKey_ == key && textOf(line) == lineAfterLastKey_ &&
         cursorOf(line) == cursorAfterLastKey_;
}

unsigned char LineEditorInput::cut(Cut what) {
  const LineInfoW* line = el_wline(editor_);
  const std::wstring_view text = textOf(line);
  const std::size_t cursor = cursorOf(line);
  std::size_t from = cursor;
  std::size_t to = cursor;
  switch (what) {
    case Cut::kTokenBefore: from = tokenStartBefore(text, cursor); break;
    case Cut::kToStart: from = 0; break;
    case Cut::kToEnd: to = text.size(); break;
    case Cut::kTokenAfter: to = tokenEndAfter(text, cursor); break;
  }
  if (from == to) return CC_NORM;
  if (!follows(LastKey::kCut)) killed_.clear();
  // As in readline, a cut backwards goes before the text cut just before.
  const std::wstring_view piece = text.substr(from, to - from);
  killed_.insert(from < cursor ? 0 : killed_.size(), piece);
  el_cursor(editor_, static_cast<int>(to - cursor));
  el_wdeletestr(editor_, static_cast<int>(to - from));
  rememberLastKey(LastKey::kCut);
  return CC_REFRESH;
}

unsigned char LineEditorInput::yank() {
  if (killed_.empty()) return CC_NORM;
  el_winsertstr(editor_, killed_.c_str());
  rememberLastKey(LastKey::kOther);
  return CC_REFRESH;
}

unsigned char LineEditorInput::complete() {
  const LineInfoW* line = el_wline(editor_);
  const Completion completion =
      completeCommand(textOf(line), cursorOf(line), commandNames_);
  if (!completion.insert.empty()) {
    el_winsertstr(editor_, completion.insert.c_str());
    rememberLastKey(LastKey::kComplete);
    return CC_REFRESH;
  }
  if (completion.candidates.size() > 1 && follows(LastKey::kComplete)) {
    std::string list;
    for (const std::string& row :
         namesInColumns(completion.candidates, columns_)) {
      if (!list.empty()) list += "\r\n";
      list += row;
    }
    writeBelowLine(list);
  }
  rememberLastKey(LastKey::kComplete);
  return CC_NORM;
}

int LineEditorInput::cursorRowsBelowPrompt(bool toLineEnd) const {
  const LineInfoW* line = el_wline(editor_);
  const std::wstring_view text = textOf(line);
  return cursorRow(currentPrompt(),
                   toLineEnd ? text : text.substr(0, cursorOf(line)), columns_);
}

void LineEditorInput::redrawLine(int rowsUp) {
  std::string back = "\r";
  if (!cursorMoves_) {
    back += "\n";
  } else {
    if (rowsUp > 0) back += "\x1b[" + std::to_string(rowsUp) + "A";
    back += "\x1b[J";  // clears to the end of the screen
  }
  writeToTerminal(back);
  el_set(editor_, EL_REFRESH);
}

void LineEditorInput::writeBelowLine(std::string_view text) {
  // Below the line's last row, whatever row the cursor is on.
  const int rowsDown = cursorRowsBelowPrompt(true) - cursorRowsBelowPrompt();
  std::string out = "\r";
  for (int i = 0; i <= rowsDown; ++i) out += "\n";
  out += text;
  out += "\r\n";
  writeToTerminal(out);
  el_set(editor_, EL_REFRESH);
}

void LineEditorInput::replaceLine(std::wstring_view text, std::size_t cursor) {
  const LineInfoW* line = el_wline(editor_);
  const std::size_t size = textOf(line).size();
  el_cursor(editor_, static_cast<int>(size - cursorOf(line)));
  el_wdeletestr(editor_, static_cast<int>(size));
  if (!text.empty()) el_winsertstr(editor_, std::wstring(text).c_str());
  el_cursor(editor_, static_cast<int>(cursor) - static_cast<int>(text.size()));
}

unsigned char LineEditorInput::searchHistory() {
  std::vector<std::wstring> lines;
  HistEventW event;
  for (int more = history_ != nullptr ? history_w(history_, &event, H_FIRST)
                                      : -1;
       more != -1; more = history_w(history_, &event, H_NEXT)) {
    std::wstring_view text = event.str;
    if (text.ends_with(L'\n')) text.remove_suffix(1);
    lines.emplace_back(text);
  }
  const LineInfoW* line = el_wline(editor_);
  const std::wstring before(textOf(line));
  const std::size_t cursorBefore = cursorOf(line);
  lineBeforeSearch_ = before;
  std::wstring pattern;
  std::optional<HistoryMatch> match;
  bool found = true;
  // Draws what is sought and the line found, or the line as before.
  const auto show = [&](std::size_t from) {
    const int rowsUp = cursorRowsBelowPrompt();
    if (!pattern.empty()) {
      const std::optional<HistoryMatch> next =
          findInHistory(lines, pattern, from);
      found = next.has_value();
      if (found) match = next;
    } else {
      found = true;
      match.reset();
    }
    searchPrompt_ = found ? "Suche rueckwaerts \"" : "Nicht gefunden \"";
    searchPrompt_ += encoded(visibleInPrompt(pattern)) + "\": ";
    if (match) {
      replaceLine(lines[match->line], match->at);
    } else {
      replaceLine(before, cursorBefore);
    }
    redrawLine(rowsUp);
  };
  const auto end = [&](bool keep) {
    const int rowsUp = cursorRowsBelowPrompt();
    searchPrompt_.clear();
    if (!keep) replaceLine(before, cursorBefore);
    redrawLine(rowsUp);
    rememberLastKey(LastKey::kOther);
  };
  show(0);
  for (;;) {
    wchar_t key = 0;
    if (el_wgetc(editor_, &key) != 1) {
      end(true);
      return CC_NORM;
    }
    if (key == L'\x12') {  // Ctrl-R: the next older line with it
      show(match ? match->line + 1 : 0);
    } else if (key == L'\x07') {  // Ctrl-G: the search given up
      end(false);
      return CC_NORM;
    } else if (key == L'\x7f' || key == L'\b') {
      if (!pattern.empty()) pattern.pop_back();
      show(0);
    } else if (key >= L' ') {
      pattern += key;
      show(match ? match->line : 0);
    } else {
      // Any other key ends the search and then does its own work on the
      // line found, a key's escape sequence whole.
      std::wstring sequence(1, key);
      if (key == kEscape) {
        // Read to the key's end as the key filter reads it; a character
        // beyond ASCII ends a sequence as DEL does.
        std::string bytes(1, '\x1b');
        wchar_t next = 0;
        while (!isWholeKey(bytes) && el_wgetc(editor_, &next) == 1) {
          sequence += next;
          bytes += next >= 0 && next < 0x80 ? static_cast<char>(next) : '\x7f';
        }
      }
      if (match) {
        // The key does its work as on the line found, Up and Down going on
        // from it as in readline. libedit keeps its own place in the
        // history, which only its keys move, so it is sent back below the
        // newest line, given the line as it was before the search (to keep
        // as the one below the newest) and then Up as often as it takes it
        // to the line found, the cursor where the search left it.
        end(false);
        cursorAfterSearch_ = match->at;
        std::wstring keys(kStartOverKey);
        keys += kPutBackKey;
        for (std::size_t i = 0; i <= match->line; ++i) keys += kUpKey;
        keys += kPlaceCursorKey;
        keys += sequence;
        el_wpush(editor_, keys.c_str());
        return CC_NORM;
      }
      end(true);
      el_wpush(editor_, sequence.c_str());
      return CC_NORM;
    }
  }
}

unsigned char LineEditorInput::putBackLineBeforeSearch() {
  replaceLine(lineBeforeSearch_, lineBeforeSearch_.size());
  return CC_REFRESH;
}

unsigned char LineEditorInput::placeCursorAfterSearch() {
  const LineInfoW* line = el_wline(editor_);
  const std::size_t at = std::min(cursorAfterSearch_, textOf(line).size());
  el_cursor(editor_, static_cast<int>(at) - static_cast<int>(cursorOf(line)));
  return CC_CURSOR;
}

}  // namespace crpn
