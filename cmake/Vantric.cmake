# Build helpers shared by every directory.
#
#   vn_deliverable(<name> KIND SHARED|MODULE|EXECUTABLE
#                  [SOURCE_DIRS <dir>...]   default: the calling directory
#                  [EXCLUDE_DIRS <dir>...]  sub-directories that belong to another target
#                  [RELATIVE_PATH <text>]   path below the installation root (build string); a
#                                           library is also built there below the build root
#                  [LINK <target>...]       stand-ins and packaged libraries
#                  [DELIVERABLES <name>...]  other deliverables it links against
#                  [PART_OF <program>])      a library only that program loads: built with it,
#                                           not one of the shipped libraries
#
# A deliverable's sources are compiled once into <name>_objs (hidden symbols). The shipped target
# <name> is made from those objects; <name>_static is an archive of the same objects for the tests,
# which link it whole so that every file's static initialiser runs there as it does in the library.
# The three build strings come from one generated source per deliverable.
#
#   vn_standin(<name> [KIND SHARED|STATIC] [LINK <target>...])
#
# A stand-in for an outside library: all of its symbols are visible, as the real one's would be.
#
#   vn_test(<name> [DIRS <dir>...] [LINK <target>...])
#
# One GoogleTest executable from every *.cpp below the given directories of tests/.


function(_vn_glob out)
  set(files "")
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.cc" "${dir}/*.c")
    list(APPEND files ${found})
  endforeach()
  set(${out} "${files}" PARENT_SCOPE)
endfunction()

function(_vn_link_whole target scope)
  foreach(lib IN LISTS ARGN)
    target_link_libraries(${target} ${scope} "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
  endforeach()
endfunction()

function(vn_deliverable name)
  cmake_parse_arguments(D "" "KIND;RELATIVE_PATH;PART_OF" "SOURCE_DIRS;EXCLUDE_DIRS;LINK;DELIVERABLES" ${ARGN})
  if(NOT D_SOURCE_DIRS)
    set(D_SOURCE_DIRS "${CMAKE_CURRENT_SOURCE_DIR}")
  endif()
  _vn_glob(sources ${D_SOURCE_DIRS})
  foreach(ex IN LISTS D_EXCLUDE_DIRS)
    get_filename_component(ex_abs "${ex}" ABSOLUTE)
    list(FILTER sources EXCLUDE REGEX "^${ex_abs}/")
  endforeach()

  if(D_KIND STREQUAL "EXECUTABLE")
    set(default_path "bin/${name}")
  else()
    set(default_path "lib/lib${name}.so")
  endif()
  if(NOT D_RELATIVE_PATH)
    set(D_RELATIVE_PATH "${default_path}")
  endif()

  set(VN_BI_NAME "${name}")
  set(VN_BI_RELPATH "${D_RELATIVE_PATH}")
  set(bi "${CMAKE_BINARY_DIR}/buildinfo/${name}_buildinfo.cpp")
  configure_file("${PROJECT_SOURCE_DIR}/buildinfo/buildinfo.cpp.in" "${bi}" @ONLY)

  # The program's entry point stays out of the archive the tests link.
  set(main_sources "")
  if(D_KIND STREQUAL "EXECUTABLE")
    set(main_sources ${sources})
    list(FILTER main_sources INCLUDE REGEX "/main\\.cpp$")
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  endif()

  add_library(${name}_objs OBJECT ${sources} "${bi}")
  set_target_properties(${name}_objs PROPERTIES
    POSITION_INDEPENDENT_CODE ON CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_include_directories(${name}_objs PUBLIC "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name}_objs PUBLIC ${D_LINK})
  # Usage requirements only: an object library's objects reach only the targets named below.
  foreach(dep IN LISTS D_DELIVERABLES)
    target_link_libraries(${name}_objs PUBLIC ${dep}_objs)
  endforeach()

  if(D_KIND STREQUAL "EXECUTABLE")
    add_executable(${name} ${main_sources} $<TARGET_OBJECTS:${name}_objs>)
    set_target_properties(${name} PROPERTIES ENABLE_EXPORTS ON
      CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}")
  else()
    add_library(${name} ${D_KIND} $<TARGET_OBJECTS:${name}_objs>)
    # The build tree is laid out as the installation: a library lies at its relative path.
    get_filename_component(rel_dir "${D_RELATIVE_PATH}" DIRECTORY)
    set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/${rel_dir}")
  endif()
  target_link_libraries(${name} PUBLIC ${D_LINK})
  foreach(dep IN LISTS D_DELIVERABLES)
    target_link_libraries(${name} PUBLIC ${dep})
  endforeach()

  add_library(${name}_static STATIC $<TARGET_OBJECTS:${name}_objs>)
  target_include_directories(${name}_static PUBLIC "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name}_static PUBLIC ${D_LINK})
  foreach(dep IN LISTS D_DELIVERABLES)
    _vn_link_whole(${name}_static PUBLIC ${dep}_static)
  endforeach()

  if(D_PART_OF)
    add_dependencies(${D_PART_OF} ${name})
    return()
  endif()
  set_property(GLOBAL APPEND PROPERTY VN_DELIVERABLES ${name})
  if(NOT D_KIND STREQUAL "EXECUTABLE")
    set_property(GLOBAL APPEND PROPERTY VN_LIBRARY_DELIVERABLES ${name})
    set_property(GLOBAL APPEND PROPERTY VN_LIBRARY_PATHS "${D_RELATIVE_PATH}")
  endif()
endfunction()

function(vn_standin name)
  cmake_parse_arguments(S "" "KIND" "LINK" ${ARGN})
  if(NOT S_KIND)
    set(S_KIND SHARED)
  endif()
  _vn_glob(sources "${CMAKE_CURRENT_SOURCE_DIR}")
  if(NOT sources)
    set(empty "${CMAKE_BINARY_DIR}/standin/${name}_empty.cpp")
    file(WRITE "${empty}" "// ${name} has no code yet.\n")
    set(sources "${empty}")
  endif()
  add_library(${name} ${S_KIND} ${sources})
  set_target_properties(${name} PROPERTIES
    POSITION_INDEPENDENT_CODE ON CXX_VISIBILITY_PRESET default VISIBILITY_INLINES_HIDDEN OFF)
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${S_LINK})
endfunction()

function(vn_test name)
  cmake_parse_arguments(T "" "" "DIRS;LINK" ${ARGN})
  set(dirs "")
  foreach(d IN LISTS T_DIRS)
    list(APPEND dirs "${PROJECT_SOURCE_DIR}/tests/${d}")
  endforeach()
  _vn_glob(sources ${dirs})
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}")
  # Every test program reads the test tree's catalogues, the test-only ones included (messages/).
  target_sources(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests/support/TestCatalogues.cpp")
  # The trees it reads (tests/support/BuildFolders.hpp), so that it needs nothing that only ctest sets.
  target_compile_definitions(${name} PRIVATE VN_TEST_INSTALL_ROOT="${CMAKE_BINARY_DIR}/tests"
    VN_TEST_BINARY_DIR="${CMAKE_BINARY_DIR}" VN_TEST_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name} PRIVATE dxruntime)
  foreach(lib IN LISTS T_LINK)
    if(lib MATCHES "_static$")
      _vn_link_whole(${name} PRIVATE ${lib})
    else()
      target_link_libraries(${name} PRIVATE ${lib})
    endif()
  endforeach()
  target_link_libraries(${name} PRIVATE GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    # One value per property: the discovery script splits a list value at its semicolons.
    PROPERTIES ENVIRONMENT "VN_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
               ENVIRONMENT_MODIFICATION "VN_BINARY_DIR=set:${CMAKE_BINARY_DIR}")
endfunction()
