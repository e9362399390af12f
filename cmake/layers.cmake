# The layers of src/, lowest first, and which layers each one may use: link to, and so
# include the headers of. A layer reaches what it uses and what those use in turn;
# what sits in src/ itself (the program) may include any. A new layer is a name in
# ZELTA_LAYERS, a ZELTA_LAYER_USES_<name> line here and its zelta_layer(...) call in
# src/CMakeLists.txt. The build's layer check (cmake/check_layers.cmake) reads the
# targets' link graph against these lines and every include against that graph.
set(ZELTA_LAYERS core text formats files reports api system plots console terminal screens commands python)

set(ZELTA_LAYER_USES_core "")
set(ZELTA_LAYER_USES_text "")
set(ZELTA_LAYER_USES_formats core text)
set(ZELTA_LAYER_USES_files core text formats)
set(ZELTA_LAYER_USES_reports core text formats)
# What the three ways in call: every domain rule, unit rule, limit and refusal once.
set(ZELTA_LAYER_USES_api core text formats files reports)
# The program's processes: signals and what they remove, child processes and their
# groups, running gnuplot. Above the readers, so that the Python module links none of it.
set(ZELTA_LAYER_USES_system core text formats files)
# Figures: panels, series, axes and labels from the files and the correlation, the
# gnuplot script that draws them, and the run of gnuplot on it.
set(ZELTA_LAYER_USES_plots core text formats files api system)
set(ZELTA_LAYER_USES_console text)
set(ZELTA_LAYER_USES_terminal console text)
set(ZELTA_LAYER_USES_screens core text formats files reports api console)
set(ZELTA_LAYER_USES_commands core text formats files reports api system plots)
# The Python module computes, reads and writes report lines; it holds no dialog.
set(ZELTA_LAYER_USES_python core text formats files reports api)

# Headers the numerical core never includes: it reads and writes no stream.
set(ZELTA_CORE_FORBIDDEN_HEADERS iostream fstream sstream istream ostream iosfwd cstdio stdio.h)
