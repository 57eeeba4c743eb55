// SPDX-License-Identifier: MIT
#include "terminal/line_editor.h"

#include <algorithm>
#include <utility>

#include "terminal/line_keys.h"
#include "terminal/terminal_text.h"

namespace crpn {

namespace {

bool isCut(EditKey key) {
  return key == EditKey::kCutTokenBefore || key == EditKey::kCutTokenAfter ||
         key == EditKey::kCutToStart || key == EditKey::kCutToEnd;
}

// The last token of `line`, without the white space around it.
std::wstring_view lastToken(std::wstring_view line) {
  std::size_t end = line.size();
  while (end > 0 && isBlank(line[end - 1])) --end;
  const std::size_t start = tokenStartBefore(line, end);
  return line.substr(start, end - start);
}

// A typed NUL is kept as the escaped byte 0, which goes out as that byte
// again.
wchar_t characterInLine(wchar_t typed) {
  return typed == L'\0' ? kEscapedNul : typed;
}

// Whether the line stays fresh after a key: one that changes nothing of
// it, or undo on a fresh line, which takes a line back instead.
bool leavesLineFresh(EditKey action) {
  return action == EditKey::kPrefix || action == EditKey::kRedraw ||
         action == EditKey::kTogglePreview || action == EditKey::kCopy ||
         action == EditKey::kUndo;
}

}  // namespace

LineEditor::LineEditor(std::wstring_view prompt,
                       std::span<const std::string_view> commandNames)
    : prompt_(prompt), commandNames_(commandNames) {}

Frame LineEditor::startLine() {
  line_ = EditedLine();
  history_.startLine();
  search_.reset();
  lastKey_ = EditKey::kNone;
  awaiting_ = EditKey::kNone;
  lineFresh_ = std::exchange(nextLineFresh_, true);
  listed_.clear();
  return frame();
}

Frame LineEditor::frame() const {
  return {.prompt = search_ ? search_->prompt() : std::wstring_view(prompt_),
          .text = line_.text(),
          .cursor = line_.cursor(),
          .changedFrom = 0,
          .listed = {}};
}

Frame LineEditor::cancelLine() {
  if (search_) endSearch();
  // Undo right after Ctrl-C takes no calculation back: it may have been
  // meant for the line dropped.
  nextLineFresh_ = false;
  cancelled_ = line_.text();
  cancelled_ += L"^C";
  Frame marked = frame();
  marked.text = cancelled_;
  marked.cursor = cancelled_.size();
  marked.changedFrom = line_.takeChangedFrom();
  return marked;
}

LineEditor::Result LineEditor::press(const Key& key, WindowSize size) {
  listed_.clear();
  const EditKey awaiting = std::exchange(awaiting_, EditKey::kNone);
  Outcome outcome = Outcome::kEditing;
  if (awaiting == EditKey::kCharacterSearch ||
      awaiting == EditKey::kCharacterSearchBackward) {
    // A key that is no character is taken with the search, as one is
    // after Ctrl-X, and does nothing.
    if (key.action == EditKey::kInsert) findCharacter(awaiting, key.character);
    lastKey_ = awaiting;
  } else {
    const EditKey action = actionAfterLastKey(awaiting, key.action);
    if (search_ && pressWhileSearching(action, key.character)) {
      lastKey_ = EditKey::kSearch;
    } else {
      outcome = act(action, key.character, size);
      lastKey_ = action;
    }
    lineFresh_ = lineFresh_ && leavesLineFresh(action);
  }
  Frame shown = frame();
  shown.changedFrom = line_.takeChangedFrom();
  shown.listed = listed_;
  return {outcome, shown};
}

EditKey LineEditor::actionAfterLastKey(EditKey awaiting, EditKey key) {
  if (awaiting == EditKey::kPrefix) {
    return key == EditKey::kCutToStart ? EditKey::kUndo : EditKey::kNone;
  }
  if (key == EditKey::kYankPop && lastKey_ != EditKey::kYank &&
      lastKey_ != EditKey::kYankPop) {
    return EditKey::kNone;
  }
  return key;
}

LineEditor::Outcome LineEditor::act(EditKey key, wchar_t character,
                                    WindowSize size) {
  const std::wstring_view text = line_.text();
  const std::size_t cursor = line_.cursor();
  switch (key) {
    case EditKey::kNone:
    case EditKey::kEscape:
    case EditKey::kGiveUp:
    // The key reader's, which gives the character after it as text.
    case EditKey::kQuotedInsert: break;
    case EditKey::kInsert:
      line_.type(characterInLine(character), lastKey_ == EditKey::kInsert);
      break;
    case EditKey::kLeft:
      line_.moveCursor(characterStartBefore(text, cursor));
      break;
    case EditKey::kRight:
      line_.moveCursor(characterEndAfter(text, cursor));
      break;
    case EditKey::kHome: line_.moveCursor(0); break;
    case EditKey::kEnd: line_.moveCursor(text.size()); break;
    case EditKey::kWordLeft:
      line_.moveCursor(wordStartBefore(text, cursor));
      break;
    case EditKey::kWordRight:
      line_.moveCursor(wordEndAfter(text, cursor));
      break;
    case EditKey::kBackspace: {
      const std::size_t start = characterStartBefore(text, cursor);
      if (start < cursor) line_.replace(start, cursor, {}, start);
      break;
    }
    case EditKey::kEndOrDelete:
      if (text.empty()) return Outcome::kEnd;
      [[fallthrough]];
    case EditKey::kDelete:
      if (cursor < text.size()) {
        line_.replace(cursor, characterEndAfter(text, cursor), {}, cursor);
      }
      break;
    case EditKey::kCutTokenBefore:
      cut(tokenStartBefore(text, cursor), cursor);
      break;
    case EditKey::kCutTokenAfter:
      cut(cursor, tokenEndAfter(text, cursor));
      break;
    case EditKey::kCutToStart: cut(0, cursor); break;
    case EditKey::kCutToEnd: cut(cursor, text.size()); break;
    case EditKey::kYank: yank(cuts_.yankNewest(), {cursor, 0}); break;
    case EditKey::kYankPop: yank(cuts_.yankOlder(), yanked_); break;
    case EditKey::kLastArgument:
      insertLastArgument(lastKey_ == EditKey::kLastArgument);
      break;
    case EditKey::kUndo:
      if (lineFresh_) return Outcome::kTakeBack;
      line_.undo();
      break;
    case EditKey::kRevertLine: revertLine(); break;
    case EditKey::kPrefix:
    case EditKey::kCharacterSearch:
    case EditKey::kCharacterSearchBackward: awaiting_ = key; break;
    case EditKey::kTransposeCharacters:
      rewrite(transposeCharacters(text, cursor));
      break;
    case EditKey::kTransposeWords: rewrite(transposeWords(text, cursor)); break;
    case EditKey::kDowncaseWord:
      rewrite(changeCase(text, cursor, CaseChange::kLower));
      break;
    case EditKey::kCapitalizeWord:
      rewrite(changeCase(text, cursor, CaseChange::kCapitalized));
      break;
    case EditKey::kComplete: complete(size); break;
    case EditKey::kUp:
      if (history_.shown() > 0) recall(history_.shown() - 1);
      break;
    case EditKey::kDown:
      if (history_.shown() < history_.lines().size())
        recall(history_.shown() + 1);
      break;
    case EditKey::kBeginningOfHistory:
      if (history_.shown() > 0) recall(0);
      break;
    case EditKey::kEndOfHistory:
      if (history_.shown() < history_.lines().size())
        recall(history_.lines().size());
      break;
    case EditKey::kSearch: startSearch(); break;
    case EditKey::kEnter:
      line_.moveCursor(text.size());
      history_.remember(text);
      return Outcome::kLine;
    case EditKey::kRedraw: return Outcome::kRedraw;
    case EditKey::kTogglePreview: return Outcome::kTogglePreview;
    case EditKey::kCopy: return Outcome::kCopy;
  }
  return Outcome::kEditing;
}

void LineEditor::cut(std::size_t from, std::size_t to) {
  if (from == to) return;
  // Cuts right after one another join; as in readline, a cut backwards
  // goes before the text cut just before.
  cuts_.add(line_.text().substr(from, to - from), from < line_.cursor(),
            isCut(lastKey_));
  line_.replace(from, to, {}, from);
}

void LineEditor::findCharacter(EditKey search, wchar_t character) {
  const std::wstring_view text = line_.text();
  const wchar_t sought = characterInLine(character);
  const std::optional<std::size_t> found =
      search == EditKey::kCharacterSearch
          ? findCharacterAfter(text, line_.cursor(), sought)
          : findCharacterBefore(text, line_.cursor(), sought);
  if (found) line_.moveCursor(*found);
}

void LineEditor::rewrite(const std::optional<Rewrite>& rewrite) {
  if (!rewrite) return;
  // One that changes no character ("11" swapped, a word in lower case
  // already) only moves the cursor, and leaves undo nothing to take back.
  if (line_.text().substr(rewrite->from, rewrite->to - rewrite->from) ==
      rewrite->text) {
    line_.moveCursor(rewrite->cursor);
  } else {
    line_.replace(rewrite->from, rewrite->to, rewrite->text, rewrite->cursor);
  }
}

void LineEditor::revertLine() {
  // The line as it was shown: a recalled line as entered, the line being
  // typed empty, as one change to undo.
  const std::wstring_view entered = history_.entered();
  if (line_.text() != entered) line_.replaceAll(entered, entered.size());
}

InsertedSpan LineEditor::insertInPlace(InsertedSpan replaced,
                                       std::wstring_view text) {
  return line_.replace(replaced.from, replaced.from + replaced.size, text,
                       replaced.from + text.size());
}

void LineEditor::yank(std::optional<std::wstring_view> cut,
                      InsertedSpan replaced) {
  if (cut) yanked_ = insertInPlace(replaced, *cut);
}

void LineEditor::insertLastArgument(bool again) {
  // The last token of the line before; again, of the line before that, in
  // place of the one just inserted.
  const std::size_t entry =
      again ? lastArgument_.entry : history_.lines().size();
  if (entry == 0) return;
  const InsertedSpan replaced =
      again ? lastArgument_.inserted : InsertedSpan{line_.cursor(), 0};
  const std::wstring_view token = lastToken(history_.lines()[entry - 1]);
  lastArgument_ = {insertInPlace(replaced, token), entry - 1};
}

void LineEditor::complete(WindowSize size) {
  const std::wstring_view text = line_.text();
  const std::size_t at = line_.cursor();
  const Completion completion = completeCommand(text, at, commandNames_);
  if (!completion.insert.empty()) {
    std::wstring_view insert = completion.insert;
    const std::size_t cursorPast = at + insert.size();
    // Where a space follows already, the cursor goes past it instead.
    if (insert.ends_with(L' ') && at < text.size() && isBlank(text[at])) {
      insert.remove_suffix(1);
    }
    line_.replace(at, at, insert, cursorPast);
  } else if (completion.candidates.size() >= 2 &&
             lastKey_ == EditKey::kComplete) {
    // Listed below the line, then the prompt and the line again.
    listed_ = namesInColumns(completion.candidates, size.columns);
  }
}

void LineEditor::recall(std::size_t entry) {
  const std::wstring_view text = history_.recall(entry, line_.text());
  line_.show(text, text.size());
  line_.forgetUndo();
}

void LineEditor::startSearch() {
  history_.keep(line_.text());
  search_.emplace(line_.text(), line_.cursor());
}

bool LineEditor::pressWhileSearching(EditKey key, wchar_t character) {
  const std::span<const std::wstring> lines = history_.lines();
  switch (key) {
    case EditKey::kSearch: search_->findOlder(lines, soughtBefore_); break;
    case EditKey::kBackspace: search_->takeBack(lines); break;
    case EditKey::kInsert: search_->add(character, lines); break;
    case EditKey::kGiveUp: giveUpSearch(); return true;
    default:
      // Any other key ends the search, then does its own work on the line
      // found (Escape none).
      endSearch();
      return false;
  }
  showSearch();
  return true;
}

void LineEditor::showSearch() {
  if (const std::optional<HistoryMatch>& found = search_->found()) {
    line_.show(history_.lines()[found->line], found->at);
  } else {
    line_.show(search_->lineBefore(), search_->cursorBefore());
  }
}

void LineEditor::endSearch() {
  if (!search_->sought().empty()) soughtBefore_ = search_->sought();
  if (const std::optional<HistoryMatch>& found = search_->found()) {
    // Up and Down go on from the line found; below the newest comes the
    // line being typed, and a recalled line keeps its edit.
    history_.showFound(found->line);
    line_.forgetUndo();
  }
  search_.reset();
}

void LineEditor::giveUpSearch() {
  line_.show(search_->lineBefore(), search_->cursorBefore());
  search_.reset();
}

}  // namespace crpn
