# Writes OUT, a C++ source holding the text of every DATA/*.xml file under
# its name without ".xml": the game's built-in copy of its shipped data.
#   cmake -DDATA=<data folder> -DOUT=<file.cpp> -P EmbedDataFiles.cmake
file(GLOB files "${DATA}/*.xml")
list(SORT files)
set(arrays "")
set(table "")
set(i 0)
foreach(f ${files})
  get_filename_component(stem "${f}" NAME_WE)
  file(READ "${f}" hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND arrays "const unsigned char k${i}[] = {${bytes}0};\n")
  string(APPEND table "    {\"${stem}\", {reinterpret_cast<const char*>(k${i}), sizeof k${i} - 1}},\n")
  math(EXPR i "${i} + 1")
endforeach()
set(text "// Generated from data/*.xml by cmake/EmbedDataFiles.cmake; not to be edited.\n")
string(APPEND text "#include \"core/config/BuiltInData.h\"\n\nnamespace {\n${arrays}}  // namespace\n\n")
string(APPEND text "namespace Config::detail {\n\nstd::span<const BuiltInFile> BuiltInFiles() {\n")
string(APPEND text "  static const BuiltInFile files[] = {\n${table}  };\n  return files;\n}\n\n}  // namespace Config::detail\n")
# Left alone when nothing changed, so that nothing is compiled again.
file(WRITE "${OUT}.new" "${text}")
file(COPY_FILE "${OUT}.new" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.new")
