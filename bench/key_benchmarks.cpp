// SPDX-License-Identifier: MIT
// What one key at a terminal costs, from the key to the bytes drawn: the
// editor, the calculator's look at the line (the preview and the marks)
// and the drawing, on lines of different lengths. A key at the end of a
// long line should cost about what it costs on a short one.
#include <benchmark/benchmark.h>

#include <clocale>
#include <string>
#include <string_view>

#include "console/calculator_at_terminal.h"
#include "stack/register_stack.h"
#include "terminal/line_editor.h"
#include "terminal/line_preview.h"
#include "terminal/line_renderer.h"

namespace crpn {

namespace {

// The session's way with a key, without the terminal.
class KeyPath {
 public:
  KeyPath()
      : calculator_(stack_),
        // Rows enough for the row below a line of 20,000 characters.
        renderer_(drawn_, true, {80, 400}),
        editor_(L"> ", calculator_.commandNames()),
        preview_(calculator_) {
    renderer_.start(false);
    show(editor_.startLine());
  }

  void press(EditKey action, wchar_t character = L'\0') {
    const LineEditor::Result result =
        editor_.press({action, character, false}, renderer_.size());
    show(result.frame);
  }
  void type(std::wstring_view text) {
    for (const wchar_t c : text) press(EditKey::kInsert, c);
  }
  void drop() { drawn_.clear(); }

 private:
  void show(const Frame& frame) {
    renderer_.update(frame);
    preview_.look(frame.text, frame.changedFrom, frame.cursor, true);
    renderer_.setOutlook(preview_.marked(), LinePreview::kLead,
                         preview_.below());
    renderer_.draw();
  }

  RegisterStack stack_;
  CalculatorAtTerminal calculator_;
  std::string drawn_;
  LineRenderer renderer_;
  LineEditor editor_;
  LinePreview preview_;
};

// A digit typed at the end of a line `state.range(0)` characters long,
// of `words` again and again, and taken away again with Backspace.
// cppcheck-suppress constParameterCallback
void benchKeyAtTheEndOf(benchmark::State& state, std::wstring_view words) {
  static_cast<void>(std::setlocale(LC_CTYPE, "C.UTF-8"));
  KeyPath path;
  std::wstring line;
  while (static_cast<int>(line.size()) < state.range(0)) line += words;
  line.resize(static_cast<std::size_t>(state.range(0)));
  path.type(line);
  path.drop();
  for (auto _ : state) {
    path.press(EditKey::kInsert, L'7');
    path.press(EditKey::kBackspace);
    path.drop();
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
// Numbers, and names that are no command's, each a token to mark.
BENCHMARK_CAPTURE(benchKeyAtTheEndOf, numbers, L"12 345 6.7 89 ")
    ->Arg(20)
    ->Arg(20000);
BENCHMARK_CAPTURE(benchKeyAtTheEndOf, unknownNames, L"a ")->Arg(20)->Arg(20000);

}  // namespace

}  // namespace crpn

BENCHMARK_MAIN();
