#include "terminal/line_editor.hpp"

#include <dlfcn.h>
#include <histedit.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cwctype>
#include <filesystem>
#include <optional>
#include <system_error>

#include "terminal/file_completion.hpp"

namespace zelta {
namespace {

// libedit is loaded on the first run at a terminal: a piped run never pays for loading
// it and the libraries it pulls in (terminfo, libbsd). Only its header is compiled in.
struct Libedit {
  decltype(&::history_init) history_init = nullptr;
  decltype(&::history) history = nullptr;
  decltype(&::history_end) history_end = nullptr;
  decltype(&::el_init) el_init = nullptr;
  decltype(&::el_end) el_end = nullptr;
  decltype(&::el_set) el_set = nullptr;
  decltype(&::el_wset) el_wset = nullptr;
  decltype(&::el_get) el_get = nullptr;
  decltype(&::el_gets) el_gets = nullptr;
  decltype(&::el_line) el_line = nullptr;
  decltype(&::el_insertstr) el_insertstr = nullptr;
  decltype(&::el_wgetc) el_wgetc = nullptr;
  decltype(&::el_wline) el_wline = nullptr;
};

// The library's run-time name (the soname its header goes with).
constexpr const char* kLibeditName = "libedit.so.2";

template <typename Function>
bool resolve(void* library, const char* name, Function& f) {
  f = reinterpret_cast<Function>(::dlsym(library, name));
  return f != nullptr;
}

// The functions, or nothing when the library or one of them is missing. Kept loaded
// for the rest of the run.
const Libedit* libedit() {
  static const std::optional<Libedit> loaded = []() -> std::optional<Libedit> {
    void* library = ::dlopen(kLibeditName, RTLD_NOW | RTLD_LOCAL);
    if (!library) return std::nullopt;
    Libedit f;
    if (resolve(library, "history_init", f.history_init) &&
        resolve(library, "history", f.history) && resolve(library, "history_end", f.history_end) &&
        resolve(library, "el_init", f.el_init) && resolve(library, "el_end", f.el_end) &&
        resolve(library, "el_set", f.el_set) && resolve(library, "el_wset", f.el_wset) &&
        resolve(library, "el_get", f.el_get) && resolve(library, "el_gets", f.el_gets) &&
        resolve(library, "el_line", f.el_line) &&
        resolve(library, "el_insertstr", f.el_insertstr) &&
        resolve(library, "el_wgetc", f.el_wgetc) && resolve(library, "el_wline", f.el_wline))
      return f;
    ::dlclose(library);
    return std::nullopt;
  }();
  return loaded ? &*loaded : nullptr;
}

}  // namespace

struct LineEditor::Impl {
  const Libedit* lib = nullptr;  // set once the library is there
  EditLine* el = nullptr;
  History* history = nullptr;
  HistEvent event{};
  std::FILE* out = nullptr;
  std::string prompt;
  InputKind kind = InputKind::text;
  std::size_t max_length = kMaxLineLength;

  static Impl& of(EditLine* el) {
    void* data = nullptr;
    libedit()->el_get(el, EL_CLIENTDATA, &data);
    return *static_cast<Impl*>(data);
  }

  static char* prompt_text(EditLine* el) { return of(el).prompt.data(); }

  // Each key through the editor's own reader; a full line takes no more characters, as
  // a piped line keeps its first kMaxLineLength, so no paste can exhaust memory. Keys
  // that edit or end the line still act.
  static int read_char(EditLine* el, wchar_t* c) {
    Impl& self = of(el);
    for (;;) {
      self.lib->el_set(el, EL_GETCFN, EL_BUILTIN_GETCFN);
      const int n = self.lib->el_wgetc(el, c);
      self.lib->el_set(el, EL_GETCFN, &Impl::read_char);
      if (n != 1 || std::iswcntrl(static_cast<wint_t>(*c))) return n;
      const LineInfoW* line = self.lib->el_wline(el);
      if (static_cast<std::size_t>(line->lastchar - line->buffer) < self.max_length) return n;
    }
  }

  // Tab: file names at file-name prompts; elsewhere it stays the blank it always was.
  static unsigned char complete(EditLine* el, int) {
    Impl& self = of(el);
    if (self.kind != InputKind::file_name) {
      self.lib->el_insertstr(el, "\t");
      return CC_REFRESH;
    }
    const LineInfo* line = self.lib->el_line(el);
    std::string_view typed(line->buffer, static_cast<std::size_t>(line->cursor - line->buffer));
    typed.remove_prefix(std::min(typed.find_first_not_of(" \t"), typed.size()));
    std::error_code ec;
    const auto folder = std::filesystem::current_path(ec);
    const FileCompletion found = complete_file_name(typed, folder);
    if (!found.insert.empty()) {
      self.lib->el_insertstr(el, found.insert.c_str());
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

LineEditor::LineEditor(std::FILE* in, std::FILE* out, std::FILE* err, std::size_t max_length)
    : impl_(new Impl) {
  // Multibyte characters in names and descriptions need the user's character set.
  std::setlocale(LC_CTYPE, "");
  impl_->out = out;
  impl_->max_length = max_length;
  const Libedit* lib = libedit();
  if (!lib) return;
  impl_->lib = lib;
  impl_->history = lib->history_init();
  lib->history(impl_->history, &impl_->event, H_SETSIZE, 500);
  lib->history(impl_->history, &impl_->event, H_SETUNIQUE, 1);
  impl_->el = lib->el_init("zelta", in, out, err);
  if (!impl_->el) return;
  lib->el_set(impl_->el, EL_CLIENTDATA, impl_.get());
  lib->el_set(impl_->el, EL_EDITOR, "emacs");
  lib->el_set(impl_->el, EL_SIGNAL, 1);
  lib->el_set(impl_->el, EL_PROMPT, &Impl::prompt_text);
  lib->el_set(impl_->el, EL_HIST, lib->history, impl_->history);
  // The wide call keeps the static names; the narrow one copies them and never frees.
  lib->el_wset(impl_->el, EL_ADDFN, L"zelta-complete", L"complete a file name", &Impl::complete);
  lib->el_set(impl_->el, EL_BIND, "^I", "zelta-complete", nullptr);
  lib->el_set(impl_->el, EL_GETCFN, &Impl::read_char);
  // No ~/.editrc: the program reads no configuration file.
}

LineEditor::~LineEditor() {
  if (impl_->el) impl_->lib->el_end(impl_->el);
  if (impl_->history) impl_->lib->history_end(impl_->history);
}

bool LineEditor::ready() const { return impl_->el != nullptr; }

std::optional<std::string> LineEditor::read(std::string_view open_line, InputKind kind) {
  impl_->prompt.assign(open_line);
  impl_->kind = kind;
  // The prompt is already on the screen; the editor draws it again from column 1 over
  // the same characters, so that it knows where the answer starts.
  std::fputc('\r', impl_->out);
  int count = 0;
  errno = 0;
  const char* typed = impl_->lib->el_gets(impl_->el, &count);
  // The editor says -1 when the terminal could not be read, 0 at the end of input.
  // (An interrupted read stays the end of input it always was.)
  if (count < 0 && errno != EINTR) throw InputError(errno != 0 ? errno : EIO);
  if (!typed || count == 0) return std::nullopt;
  std::string text(typed, static_cast<std::size_t>(count));
  if (!text.empty() && text.back() == '\n') text.pop_back();
  if (text.find_first_not_of(" \t") != std::string::npos)
    impl_->lib->history(impl_->history, &impl_->event, H_ENTER, text.c_str());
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
