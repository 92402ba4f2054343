# Writes a C++ source that embeds every file under DIST with .incbin, so large
# fonts and images cost the compiler nothing. Each file's hash is part of the
# source, so a changed file rebuilds it. Usage:
#   cmake -DDIST=<folder> -DOUT=<file.cpp> -P embed.cmake
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${DIST}" "${DIST}/*")
list(SORT files)
set(asm "")
set(table "")
set(index 0)
foreach(rel ${files})
  file(SHA1 "${DIST}/${rel}" hash)
  file(SIZE "${DIST}/${rel}" size)
  string(APPEND asm "    \".balign 16\\n\"\n    \"corvella_asset_${index}:\\n\"\n    \".incbin \\\"${DIST}/${rel}\\\"\\n\"  // ${hash}\n")
  string(APPEND table "    {\"/${rel}\", {corvella_asset_${index}, ${size}}},\n")
  string(APPEND decls "extern \"C\" const char corvella_asset_${index}[];\n")
  math(EXPR index "${index} + 1")
endforeach()

set(source "// Generated from the UI build; do not edit.
#include \"embedded_ui/embedded_files.h\"

")
if(index GREATER 0)
  string(APPEND source "__asm__(\n    \".section .rodata\\n\"\n${asm}    \".previous\\n\");\n\n${decls}\n")
endif()
string(APPEND source "namespace corvella {

std::span<const EmbeddedFile> embeddedFiles() {
  static const EmbeddedFile files[] = {
${table}    {\"\", {}},
  };
  return {files, sizeof files / sizeof files[0] - 1};
}

}  // namespace corvella
")

# Rewrite only on change, so an unchanged UI build recompiles nothing.
set(previous "")
if(EXISTS "${OUT}")
  file(READ "${OUT}" previous)
endif()
if(NOT previous STREQUAL source)
  file(WRITE "${OUT}" "${source}")
endif()
