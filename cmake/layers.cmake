# The layers of src/, lowest first. A layer's code includes only its own headers and
# those of the layers before it; what sits in src/ itself (the program) may include
# any. The build's include check and the targets in src/CMakeLists.txt both read this.
set(ZELTA_LAYERS core text formats files reports console terminal screens commands python)
# Layers below python that it still never includes: the module computes, it holds no dialog.
set(ZELTA_PYTHON_NEVER_INCLUDES console terminal screens commands)

# Headers the numerical core never includes: it reads and writes no stream.
set(ZELTA_CORE_FORBIDDEN_HEADERS iostream fstream sstream istream ostream iosfwd cstdio stdio.h)
