# kiv_embed_files(<output.cpp> <file>...): a source that holds each file's bytes as
#   extern const unsigned char <name>_<ext>[]; extern const size_t <name>_<ext>_size;
# ("revert.png" gives revert_png and revert_png_size). Written at configure time, and again when a
# file changes; the output is only touched when its text changes.
function(kiv_embed_files output)
  set(text "// Made by kiv_embed_files (cmake/KivEmbed.cmake) from the files named below.\n")
  string(APPEND text "#include <cstddef>\n")
  foreach(file ${ARGN})
    get_filename_component(name ${file} NAME)
    string(MAKE_C_IDENTIFIER ${name} symbol)
    file(READ ${file} hex HEX)
    string(LENGTH "${hex}" digits)
    math(EXPR size "${digits} / 2")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(REGEX REPLACE "((0x..,){16})" "\\1\n    " bytes "${bytes}")
    string(APPEND text "\n// ${name}\nextern const unsigned char ${symbol}[] = {\n    ${bytes}\n};\n")
    string(APPEND text "extern const size_t ${symbol}_size = ${size};\n")
  endforeach()
  file(WRITE ${output}.new "${text}")
  configure_file(${output}.new ${output} COPYONLY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ARGN})
endfunction()
