# The layers of the program, written once: each folder of sources is one
# static library, and the libraries it links are the folders its sources may
# include. fretlark_write_layers() writes that table into the build folder,
# where scripts/check_layers.sh reads it, so that an include against the
# direction of the links fails even when it happens to compile.

set_property(GLOBAL PROPERTY FRETLARK_LAYER_LIBRARIES "")

# fretlark_library(name folder [PUBLIC|PRIVATE links...]): the sources of the
# folder (main.cpp is a program's own and stays out, and so does a module's
# entry file, *_module.cpp, built by fretlark_module), included from the
# folder's band root, warnings on.
function(fretlark_library name dir)
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  list(FILTER _src EXCLUDE REGEX "/(main|[a-z_]+_module)\\.cpp$")
  add_library(${name} STATIC ${_src})
  if(dir MATCHES "^src/")
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  else()
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  endif()
  target_compile_options(${name} PRIVATE -Wall -Wextra)
  target_link_libraries(${name} ${ARGN})
  fretlark_layer(${name} ${dir})
endfunction()

# fretlark_module(name file folder sources... LINKS links...): a module of
# the program, fretlark-<file>.so, loaded at its first use with
# loadModuleEntry (core/platform/module_loader.h); built beside the program,
# installed in lib/fretlark. Only its entry point is exported: the copies of
# the static libraries it is built from stay its own.
function(fretlark_module name file dir)
  cmake_parse_arguments(M "" "" "LINKS" ${ARGN})
  add_library(${name} MODULE ${M_UNPARSED_ARGUMENTS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE -Wall -Wextra)
  target_link_libraries(${name} PRIVATE ${M_LINKS})
  target_link_options(${name} PRIVATE -Wl,--exclude-libs,ALL)
  if(NOT FRETLARK_SANITIZE AND NOT FRETLARK_TSAN AND NOT FRETLARK_FUZZ)
    # A symbol missing from the module fails its build, not its first use
    # (the sanitizers' run-time symbols come from the program).
    target_link_options(${name} PRIVATE -Wl,--no-undefined)
  endif()
  set_target_properties(${name} PROPERTIES OUTPUT_NAME fretlark-${file} PREFIX ""
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  install(TARGETS ${name} LIBRARY DESTINATION ${FRETLARK_MODULE_INSTALL_DIR})
  fretlark_layer(${name} ${dir})
endfunction()

# Places a library made otherwise (one of several in a folder) in the layers.
function(fretlark_layer name dir)
  set_target_properties(${name} PROPERTIES FRETLARK_LAYER_DIR ${dir})
  set_property(GLOBAL APPEND PROPERTY FRETLARK_LAYER_LIBRARIES ${name})
endfunction()

# The folder a library's sources name in their includes: src/core/trainer is
# included as core/trainer/..., testing as testing/...
function(_fretlark_include_key dir out)
  string(REGEX REPLACE "^src/" "" _key ${dir})
  set(${out} ${_key} PARENT_SCOPE)
endfunction()

# Every library of ours that `name` links, directly or through others.
function(_fretlark_layer_closure name out)
  set(_seen "")
  set(_todo ${name})
  get_property(_ours GLOBAL PROPERTY FRETLARK_LAYER_LIBRARIES)
  while(_todo)
    list(POP_FRONT _todo _lib)
    get_target_property(_links ${_lib} LINK_LIBRARIES)
    get_target_property(_ilinks ${_lib} INTERFACE_LINK_LIBRARIES)
    foreach(_dep IN LISTS _links _ilinks)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" _dep "${_dep}")
      if(_dep IN_LIST _ours AND NOT _dep IN_LIST _seen)
        list(APPEND _seen ${_dep})
        list(APPEND _todo ${_dep})
      endif()
    endforeach()
  endwhile()
  set(${out} ${_seen} PARENT_SCOPE)
endfunction()

function(fretlark_write_layers)
  get_property(_libs GLOBAL PROPERTY FRETLARK_LAYER_LIBRARIES)
  set(_table "# folder: the folders its sources may include (from the CMake links)\n")
  foreach(_lib IN LISTS _libs)
    get_target_property(_dir ${_lib} FRETLARK_LAYER_DIR)
    _fretlark_include_key(${_dir} _key)
    _fretlark_layer_closure(${_lib} _deps)
    set(_keys "")
    foreach(_dep IN LISTS _deps)
      get_target_property(_ddir ${_dep} FRETLARK_LAYER_DIR)
      _fretlark_include_key(${_ddir} _dkey)
      list(APPEND _keys ${_dkey})
    endforeach()
    list(SORT _keys)
    list(JOIN _keys " " _keys)
    string(APPEND _table "${_dir} ${_key}: ${_keys}\n")
  endforeach()
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/layers.txt CONTENT "${_table}")
endfunction()
