#include "terminal/line_editor.h"

#include <algorithm>
#include <string>

#include "terminal/terminal_text.h"

namespace crpn {

namespace {

constexpr std::size_t kHistorySize = 500;
constexpr std::size_t kCutsKept = 16;

bool isCut(EditKey key) {
  return key == EditKey::kCutTokenBefore || key == EditKey::kCutTokenAfter ||
         key == EditKey::kCutToStart || key == EditKey::kCutToEnd;
}

// The last token of `line`, without the white space around it.
std::wstring_view lastToken(std::wstring_view line) {
  std::size_t end = line.size();
  while (end > 0 && isBlankLine(line.substr(end - 1, 1))) --end;
  const std::size_t start = tokenStartBefore(line, end);
  return line.substr(start, end - start);
}

}  // namespace

LineEditor::LineEditor(LineRenderer& renderer, std::wstring_view prompt,
                       std::span<const std::string_view> commandNames)
    : renderer_(renderer), prompt_(prompt), commandNames_(commandNames) {}

void LineEditor::startLine(bool promptShown) {
  line_.clear();
  cursor_ = 0;
  entry_ = history_.size();
  typed_.clear();
  edits_.clear();
  undo_.clear();
  lastKey_ = EditKey::kNone;
  afterPrefix_ = false;
  searching_ = false;
  renderer_.start(promptShown);
  show(0);
}

std::wstring_view LineEditor::shownPrompt() const {
  return searching_ ? std::wstring_view(searchPrompt_)
                    : std::wstring_view(prompt_);
}

void LineEditor::show(std::size_t changedFrom) {
  renderer_.update({.prompt = shownPrompt(),
                    .text = line_,
                    .cursor = cursor_,
                    .changedFrom = changedFrom,
                    .listed = {}});
  renderer_.draw();
}

void LineEditor::replace(std::size_t from, std::size_t to,
                         std::wstring_view text, std::size_t cursor) {
  Change* last = undo_.empty() ? nullptr : &undo_.back();
  if (key_ == EditKey::kInsert && lastKey_ == EditKey::kInsert &&
      last != nullptr && last->removed.empty() &&
      last->from + last->inserted == from && to == from) {
    last->inserted += text.size();
  } else {
    undo_.push_back(
        {from, line_.substr(from, to - from), text.size(), cursor_});
  }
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
  // Cuts right after one another join; as in readline, a cut backwards
  // goes before the text cut just before.
  if (!isCut(lastKey_) || cuts_.empty()) {
    if (cuts_.size() == kCutsKept) cuts_.erase(cuts_.begin());
    cuts_.emplace_back();
  }
  const std::wstring_view piece =
      std::wstring_view(line_).substr(from, to - from);
  cuts_.back().insert(from < cursor_ ? 0 : cuts_.back().size(), piece);
  replace(from, to, {}, from);
}

void LineEditor::yank(bool previous) {
  if (cuts_.empty()) return;
  std::size_t from = cursor_;
  std::size_t to = cursor_;
  if (previous) {
    // Right after Ctrl-Y or Alt-y: the cut before takes the place of the
    // text just inserted.
    from = yankedFrom_;
    to = yankedFrom_ + yankedSize_;
    yankedCut_ = (yankedCut_ + cuts_.size() - 1) % cuts_.size();
  } else {
    yankedCut_ = cuts_.size() - 1;
  }
  const std::wstring& text = cuts_[yankedCut_];
  yankedFrom_ = from;
  yankedSize_ = text.size();
  replace(from, to, text, from + text.size());
}

void LineEditor::insertLastArgument(bool again) {
  // The last token of the line before; again, of the line before that, in
  // place of the one just inserted.
  std::size_t from = cursor_;
  std::size_t to = cursor_;
  std::size_t entry = history_.size();
  if (again) {
    from = yankedFrom_;
    to = yankedFrom_ + yankedSize_;
    entry = argumentEntry_;
  }
  if (entry == 0) return;
  argumentEntry_ = entry - 1;
  const std::wstring_view token = lastToken(history_[argumentEntry_]);
  yankedFrom_ = from;
  yankedSize_ = token.size();
  replace(from, to, token, from + token.size());
}

void LineEditor::undo() {
  if (undo_.empty()) return;
  const Change change = std::move(undo_.back());
  undo_.pop_back();
  line_.replace(change.from, change.inserted, change.removed);
  cursor_ = std::min(change.cursor, line_.size());
  show(change.from);
}

void LineEditor::complete() {
  const Completion completion = completeCommand(line_, cursor_, commandNames_);
  if (!completion.insert.empty()) {
    std::wstring_view insert = completion.insert;
    std::size_t after = cursor_ + insert.size();
    // Where a space follows already, the cursor goes past it instead.
    if (insert.ends_with(L' ') && cursor_ < line_.size() &&
        isBlankLine(std::wstring_view(line_).substr(cursor_, 1))) {
      insert.remove_suffix(1);
    }
    replace(cursor_, cursor_, insert, after);
    return;
  }
  if (completion.candidates.size() < 2 || lastKey_ != EditKey::kComplete) {
    return;
  }
  // Listed below the line, then the prompt and the line again.
  const std::vector<std::string> rows =
      namesInColumns(completion.candidates, renderer_.size().columns);
  renderer_.update({.prompt = shownPrompt(),
                    .text = line_,
                    .cursor = cursor_,
                    .changedFrom = line_.size(),
                    .listed = rows});
  renderer_.draw();
}

void LineEditor::resize(int columns, int rows) {
  renderer_.resize({columns, rows});
}

void LineEditor::cancelLine() {
  if (searching_) endSearch();
  const std::wstring cancelled = line_ + L"^C";
  renderer_.update({.prompt = prompt_,
                    .text = cancelled,
                    .cursor = cancelled.size(),
                    .changedFrom = line_.size(),
                    .listed = {}});
  renderer_.finish();
  startLine(false);
}

void LineEditor::remember(std::wstring_view line) {
  if (isBlankLine(line)) return;
  if (!history_.empty() && history_.back() == line) return;
  if (history_.size() == kHistorySize) history_.erase(history_.begin());
  history_.emplace_back(line);
}

void LineEditor::keepEdit() {
  if (entry_ == history_.size()) {
    typed_ = line_;
    return;
  }
  const auto kept =
      std::find_if(edits_.begin(), edits_.end(),
                   [this](const auto& e) { return e.first == entry_; });
  if (kept != edits_.end()) {
    kept->second = line_;
  } else if (line_ != history_[entry_]) {
    edits_.emplace_back(entry_, line_);
  }
}

void LineEditor::recall(std::size_t entry) {
  // The line being typed, and each recalled line as edited, are kept while
  // others are shown.
  keepEdit();
  entry_ = entry;
  const auto kept =
      std::find_if(edits_.begin(), edits_.end(),
                   [entry](const auto& e) { return e.first == entry; });
  const std::wstring& text = entry_ == history_.size() ? typed_
                             : kept != edits_.end()    ? kept->second
                                                       : history_[entry_];
  undo_.clear();
  setLine(text, text.size());
}

void LineEditor::search(std::size_t from) {
  if (!sought_.empty()) {
    const std::optional<HistoryMatch> next =
        findInHistory(history_, sought_, from);
    if (next) found_ = next;
    searchPrompt_ = next ? L"Suche rueckwaerts \"" : L"Nicht gefunden \"";
  } else {
    found_.reset();
    searchPrompt_ = L"Suche rueckwaerts \"";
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
    // line being typed, and a recalled line keeps its edit.
    const std::wstring found = line_;
    line_ = lineBeforeSearch_;
    keepEdit();
    line_ = found;
    entry_ = found_->line;
    undo_.clear();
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
  if (afterPrefix_) {
    // Ctrl-X Ctrl-U undoes; Ctrl-X before any other key does nothing.
    afterPrefix_ = false;
    key = key == EditKey::kCutToStart ? EditKey::kUndo : EditKey::kNone;
  }
  if (key == EditKey::kYankPop && lastKey_ != EditKey::kYank &&
      lastKey_ != EditKey::kYankPop) {
    key = EditKey::kNone;  // Alt-y only right after Ctrl-Y or Alt-y
  }
  key_ = key;
  if (searching_ && pressWhileSearching(key, character)) {
    lastKey_ = EditKey::kSearch;
    return Outcome::kEditing;
  }
  Outcome outcome = Outcome::kEditing;
  const std::size_t size = line_.size();
  switch (key) {
    case EditKey::kNone:
    case EditKey::kEscape:
    case EditKey::kGiveUp: break;
    case EditKey::kPrefix: afterPrefix_ = true; break;
    case EditKey::kUndo: undo(); break;
    case EditKey::kYankPop: yank(true); break;
    case EditKey::kLastArgument:
      insertLastArgument(lastKey_ == EditKey::kLastArgument);
      break;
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
      renderer_.update({.prompt = prompt_,
                        .text = line_,
                        .cursor = size,
                        .changedFrom = size,
                        .listed = {}});
      renderer_.finish();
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
    case EditKey::kYank: yank(false); break;
    case EditKey::kComplete: complete(); break;
    case EditKey::kSearch:
      keepEdit();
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
