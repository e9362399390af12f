#include "terminal/line_editor.hpp"

#include <histedit.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <filesystem>
#include <system_error>

#include "terminal/file_completion.hpp"

namespace zelta {

struct LineEditor::Impl {
  EditLine* el = nullptr;
  History* history = nullptr;
  HistEvent event{};
  std::FILE* out = nullptr;
  std::string prompt;
  InputKind kind = InputKind::text;

  static Impl& of(EditLine* el) {
    void* data = nullptr;
    el_get(el, EL_CLIENTDATA, &data);
    return *static_cast<Impl*>(data);
  }

  static char* prompt_text(EditLine* el) { return of(el).prompt.data(); }

  // Tab: file names at file-name prompts; elsewhere it stays the blank it always was.
  static unsigned char complete(EditLine* el, int) {
    Impl& self = of(el);
    if (self.kind != InputKind::file_name) {
      el_insertstr(el, "\t");
      return CC_REFRESH;
    }
    const LineInfo* line = el_line(el);
    std::string_view typed(line->buffer, static_cast<std::size_t>(line->cursor - line->buffer));
    typed.remove_prefix(std::min(typed.find_first_not_of(" \t"), typed.size()));
    std::error_code ec;
    const auto folder = std::filesystem::current_path(ec);
    const FileCompletion found = complete_file_name(typed, folder);
    if (!found.insert.empty()) {
      el_insertstr(el, found.insert.c_str());
      return CC_REFRESH;
    }
    if (found.candidates.empty()) return CC_REFRESH_BEEP;
    self.list(found.candidates);
    return CC_REDISPLAY;
  }

  // The candidates in columns below the line; the prompt and line are redrawn after.
  void list(const std::vector<std::string>& names) const {
    std::size_t width = 0;
    for (const auto& name : names) width = std::max(width, name.size() + 2);
    const std::size_t columns = std::max<std::size_t>(1, 80 / width);
    std::fputc('\n', out);
    for (std::size_t i = 0; i < names.size(); ++i) {
      if ((i + 1) % columns == 0 || i + 1 == names.size())
        std::fprintf(out, "%s\n", names[i].c_str());
      else
        std::fprintf(out, "%-*s", static_cast<int>(width), names[i].c_str());
    }
    std::fflush(out);
  }
};

LineEditor::LineEditor(std::FILE* in, std::FILE* out, std::FILE* err) : impl_(new Impl) {
  // Multibyte characters in names and descriptions need the user's character set.
  std::setlocale(LC_CTYPE, "");
  impl_->out = out;
  impl_->history = history_init();
  history(impl_->history, &impl_->event, H_SETSIZE, 500);
  history(impl_->history, &impl_->event, H_SETUNIQUE, 1);
  impl_->el = el_init("zelta", in, out, err);
  if (!impl_->el) return;
  el_set(impl_->el, EL_CLIENTDATA, impl_.get());
  el_set(impl_->el, EL_EDITOR, "emacs");
  el_set(impl_->el, EL_SIGNAL, 1);
  el_set(impl_->el, EL_PROMPT, &Impl::prompt_text);
  el_set(impl_->el, EL_HIST, history, impl_->history);
  // The wide call keeps the static names; the narrow one copies them and never frees.
  el_wset(impl_->el, EL_ADDFN, L"zelta-complete", L"complete a file name", &Impl::complete);
  el_set(impl_->el, EL_BIND, "^I", "zelta-complete", nullptr);
  // No ~/.editrc: the program reads no configuration file.
}

LineEditor::~LineEditor() {
  if (impl_->el) el_end(impl_->el);
  if (impl_->history) history_end(impl_->history);
}

bool LineEditor::ready() const { return impl_->el != nullptr; }

std::optional<std::string> LineEditor::read(std::string_view open_line, InputKind kind) {
  impl_->prompt.assign(open_line);
  impl_->kind = kind;
  // The prompt is already on the screen; the editor draws it again from column 1 over
  // the same characters, so that it knows where the answer starts.
  std::fputc('\r', impl_->out);
  int count = 0;
  const char* typed = el_gets(impl_->el, &count);
  if (!typed || count <= 0) return std::nullopt;
  std::string text(typed, static_cast<std::size_t>(count));
  if (!text.empty() && text.back() == '\n') text.pop_back();
  if (text.find_first_not_of(" \t") != std::string::npos)
    history(impl_->history, &impl_->event, H_ENTER, text.c_str());
  return text;
}

Console::LineReader terminal_line_reader() {
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) return {};
  auto editor = std::make_shared<LineEditor>(stdin, stdout, stderr);
  if (!editor->ready()) return {};
  return [editor](std::string_view open_line, InputKind kind) {
    return editor->read(open_line, kind);
  };
}

}  // namespace zelta
