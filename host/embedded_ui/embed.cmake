# Writes a C++ source that embeds files of a build folder with .incbin, so
# large fonts and images cost the compiler nothing. Each file's hash is part of
# the source, so a changed file rebuilds it. Usage:
#   cmake -DDIST=<folder> -DOUT=<file.cpp> [-DFUNCTION=<name>] [-DFILES=<a,b>] -P embed.cmake
# FUNCTION names the table's accessor (embeddedFiles by default). Without FILES
# every file under DIST is embedded and a missing folder gives an empty table;
# with FILES exactly those are, and a missing one stops the build.
if(NOT FUNCTION)
  set(FUNCTION embeddedFiles)
endif()
if(FILES)
  string(REPLACE "," ";" files "${FILES}")
  foreach(rel ${files})
    if(NOT EXISTS "${DIST}/${rel}")
      message(FATAL_ERROR "${DIST}/${rel} is missing: run scripts/build-ui before building the host")
    endif()
  endforeach()
else()
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${DIST}" "${DIST}/*")
endif()
list(SORT files)
set(asm "")
set(table "")
set(decls "")
set(index 0)
foreach(rel ${files})
  file(SHA1 "${DIST}/${rel}" hash)
  file(SIZE "${DIST}/${rel}" size)
  set(symbol "corvella_${FUNCTION}_${index}")
  string(APPEND asm "    \".balign 16\\n\"\n    \"${symbol}:\\n\"\n    \".incbin \\\"${DIST}/${rel}\\\"\\n\"  // ${hash}\n")
  string(APPEND table "    {\"/${rel}\", {${symbol}, ${size}}},\n")
  string(APPEND decls "extern \"C\" const char ${symbol}[];\n")
  math(EXPR index "${index} + 1")
endforeach()

set(source "// Generated from the UI build; do not edit.
#include \"embedded_ui/embedded_files.h\"

")
if(index GREATER 0)
  string(APPEND source "__asm__(\n    \".section .rodata\\n\"\n${asm}    \".previous\\n\");\n\n${decls}\n")
endif()
string(APPEND source "namespace corvella {

std::span<const EmbeddedFile> ${FUNCTION}() {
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
