#include "terminal/line_editor.h"

#include <algorithm>
#include <string>

#include "terminal/terminal_text.h"

namespace crpn {

namespace {

constexpr std::size_t kHistorySize = 500;

std::wstring widened(std::string_view ascii) {
  return {ascii.begin(), ascii.end()};
}

bool isCut(EditKey key) {
  return key == EditKey::kCutTokenBefore || key == EditKey::kCutTokenAfter ||
         key == EditKey::kCutToStart || key == EditKey::kCutToEnd;
}

}  // namespace

LineEditor::LineEditor(LineView& view, std::wstring_view prompt,
                       std::span<const std::string_view> commandNames)
    : view_(view), prompt_(prompt), commandNames_(commandNames) {}

void LineEditor::startLine(bool promptShown) {
  line_.clear();
  cursor_ = 0;
  entry_ = history_.size();
  typed_.clear();
  lastKey_ = EditKey::kNone;
  searching_ = false;
  view_.start(prompt_, line_, promptShown);
  view_.draw();
}

std::wstring_view LineEditor::shownPrompt() const {
  return searching_ ? std::wstring_view(searchPrompt_)
                    : std::wstring_view(prompt_);
}

void LineEditor::show(std::size_t changedFrom) {
  view_.update(shownPrompt(), line_, changedFrom, cursor_);
  view_.draw();
}

void LineEditor::replace(std::size_t from, std::size_t to,
                         std::wstring_view text, std::size_t cursor) {
  line_.replace(from, to - from, text);
  cursor_ = cursor;
  show(from);
}

void LineEditor::moveCursor(std::size_t cursor) {
  cursor_ = std::min(cursor, line_.size());
  show(line_.size());
}

void LineEditor::setLine(std::wstring_view text, std::size_t cursor) {
  // Only what differs is drawn again.
  const auto differ =
      std::mismatch(line_.begin(), line_.end(), text.begin(), text.end());
  const auto from = static_cast<std::size_t>(differ.first - line_.begin());
  line_.assign(text);
  cursor_ = std::min(cursor, line_.size());
  show(from);
}

void LineEditor::cut(std::size_t from, std::size_t to) {
  if (from == to) return;
  if (!isCut(lastKey_)) killed_.clear();
  // As in readline, a cut backwards goes before the text cut just before.
  const std::wstring_view piece =
      std::wstring_view(line_).substr(from, to - from);
  killed_.insert(from < cursor_ ? 0 : killed_.size(), piece);
  replace(from, to, {}, from);
}

void LineEditor::complete() {
  const Completion completion = completeCommand(line_, cursor_, commandNames_);
  if (!completion.insert.empty()) {
    replace(cursor_, cursor_, completion.insert,
            cursor_ + completion.insert.size());
    return;
  }
  if (completion.candidates.size() < 2 || lastKey_ != EditKey::kComplete) {
    return;
  }
  // Listed below the line, then the prompt and the line again.
  view_.finish();
  std::string list;
  for (const std::string& row :
       namesInColumns(completion.candidates, view_.columns())) {
    list += row;
    list += "\r\n";
  }
  view_.writeLines(list);
  redrawLine();
}

void LineEditor::redrawLine() {
  view_.start(shownPrompt(), line_, false);
  view_.update(shownPrompt(), line_, line_.size(), cursor_);
  view_.draw();
}

void LineEditor::resize(int columns, int rows) {
  // In one row nothing is drawn until the next key: the terminal may have
  // wrapped the row, and a new row would only add a copy.
  if (view_.resize(columns, rows)) view_.draw();
}

void LineEditor::cancelLine() {
  if (searching_) endSearch();
  view_.update(prompt_, line_ + L"^C", line_.size(), line_.size() + 2);
  view_.finish();
  startLine(false);
}

void LineEditor::remember(std::wstring_view line) {
  if (isBlankLine(line)) return;
  if (!history_.empty() && history_.back() == line) return;
  if (history_.size() == kHistorySize) history_.erase(history_.begin());
  history_.emplace_back(line);
}

void LineEditor::recall(std::size_t entry) {
  // The line being typed is kept while earlier ones are shown.
  if (entry_ == history_.size()) typed_ = line_;
  entry_ = entry;
  const std::wstring& text =
      entry_ == history_.size() ? typed_ : history_[entry_];
  setLine(text, text.size());
}

void LineEditor::search(std::size_t from) {
  if (!sought_.empty()) {
    const std::optional<HistoryMatch> next =
        findInHistory(history_, sought_, from);
    if (next) found_ = next;
    searchPrompt_ =
        widened(next ? "Suche rueckwaerts \"" : "Nicht gefunden \"");
  } else {
    found_.reset();
    searchPrompt_ = widened("Suche rueckwaerts \"");
  }
  searchPrompt_ += visibleInPrompt(sought_);
  searchPrompt_ += L"\": ";
  if (found_) {
    setLine(history_[found_->line], found_->at);
  } else {
    setLine(lineBeforeSearch_, cursorBeforeSearch_);
  }
}

void LineEditor::endSearch() {
  searching_ = false;
  if (found_) {
    // Up and Down go on from the line found; below the newest comes the
    // line being typed, or the line as it was when Ctrl-R was pressed.
    if (entry_ == history_.size()) typed_ = lineBeforeSearch_;
    entry_ = found_->line;
  }
  show(0);
}

void LineEditor::giveUpSearch() {
  searching_ = false;
  line_ = lineBeforeSearch_;
  cursor_ = cursorBeforeSearch_;
  show(0);
}

bool LineEditor::pressWhileSearching(EditKey key, wchar_t character) {
  switch (key) {
    case EditKey::kSearch:  // the next older line with it
      search(found_ ? found_->line : history_.size());
      return true;
    case EditKey::kGiveUp: giveUpSearch(); return true;
    case EditKey::kBackspace:
      if (!sought_.empty()) sought_.pop_back();
      search(history_.size());
      return true;
    case EditKey::kInsert:
      sought_ += character;
      search(found_ ? found_->line + 1 : history_.size());
      return true;
    default:
      // Any other key ends the search and then does its own work on the
      // line found.
      endSearch();
      return false;
  }
}

LineEditor::Outcome LineEditor::press(EditKey key, wchar_t character) {
  if (searching_ && pressWhileSearching(key, character)) {
    lastKey_ = EditKey::kSearch;
    return Outcome::kEditing;
  }
  Outcome outcome = Outcome::kEditing;
  const std::size_t size = line_.size();
  switch (key) {
    case EditKey::kNone:
    case EditKey::kGiveUp: break;
    case EditKey::kInsert: {
      // A typed NUL is kept as the escaped byte 0, which goes out as that
      // byte again.
      const wchar_t c = character == L'\0' ? kEscapedNul : character;
      replace(cursor_, cursor_, {&c, 1}, cursor_ + 1);
      break;
    }
    case EditKey::kLeft:
      if (cursor_ > 0) moveCursor(cursor_ - 1);
      break;
    case EditKey::kRight:
      if (cursor_ < size) moveCursor(cursor_ + 1);
      break;
    case EditKey::kHome: moveCursor(0); break;
    case EditKey::kEnd: moveCursor(size); break;
    case EditKey::kWordLeft: moveCursor(wordStartBefore(line_, cursor_)); break;
    case EditKey::kWordRight: moveCursor(wordEndAfter(line_, cursor_)); break;
    case EditKey::kBackspace:
      if (cursor_ > 0) replace(cursor_ - 1, cursor_, {}, cursor_ - 1);
      break;
    case EditKey::kEndOrDelete:
      if (size == 0) return Outcome::kEnd;
      [[fallthrough]];
    case EditKey::kDelete:
      if (cursor_ < size) replace(cursor_, cursor_ + 1, {}, cursor_);
      break;
    case EditKey::kUp:
      if (entry_ > 0) recall(entry_ - 1);
      break;
    case EditKey::kDown:
      if (entry_ < history_.size()) recall(entry_ + 1);
      break;
    case EditKey::kEnter:
      cursor_ = size;
      view_.update(prompt_, line_, size, size);
      view_.finish();
      remember(line_);
      outcome = Outcome::kLine;
      break;
    case EditKey::kCutTokenBefore:
      cut(tokenStartBefore(line_, cursor_), cursor_);
      break;
    case EditKey::kCutTokenAfter:
      cut(cursor_, tokenEndAfter(line_, cursor_));
      break;
    case EditKey::kCutToStart: cut(0, cursor_); break;
    case EditKey::kCutToEnd: cut(cursor_, size); break;
    case EditKey::kYank:
      replace(cursor_, cursor_, killed_, cursor_ + killed_.size());
      break;
    case EditKey::kComplete: complete(); break;
    case EditKey::kSearch:
      searching_ = true;
      sought_.clear();
      found_.reset();
      lineBeforeSearch_ = line_;
      cursorBeforeSearch_ = cursor_;
      search(history_.size());
      break;
    case EditKey::kRedraw: outcome = Outcome::kRedraw; break;
  }
  lastKey_ = key;
  return outcome;
}

}  // namespace crpn
