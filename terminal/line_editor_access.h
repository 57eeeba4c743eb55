// What line_editor.cpp (the libedit glue) and line_editor_keys.cpp (the
// editing keys) both read back from libedit: the LineEditorInput that a
// callback's editor belongs to, and the line's text and cursor. For those
// two files only.
#ifndef CRPN_TERMINAL_LINE_EDITOR_ACCESS_H_
#define CRPN_TERMINAL_LINE_EDITOR_ACCESS_H_

#include <histedit.h>

#include <cstddef>
#include <string_view>

#include "terminal/line_editor.h"

namespace crpn {

inline LineEditorInput& ownerOf(EditLine* editor) {
  void* data = nullptr;
  el_get(editor, EL_CLIENTDATA, &data);
  return *static_cast<LineEditorInput*>(data);
}

inline std::wstring_view textOf(const LineInfoW* line) {
  return {line->buffer,
          static_cast<std::size_t>(line->lastchar - line->buffer)};
}

inline std::size_t cursorOf(const LineInfoW* line) {
  return static_cast<std::size_t>(line->cursor - line->buffer);
}

}  // namespace crpn

#endif  // CRPN_TERMINAL_LINE_EDITOR_ACCESS_H_
