# Project-wide helpers: every target of ours goes through orvello_defaults().

set(ORVELLO_RESOURCE_DIR "${PROJECT_SOURCE_DIR}/resources")

# lld links the many test executables several times faster than the default linker.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld ORVELLO_LINKS_WITH_LLD)
if(ORVELLO_LINKS_WITH_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# A target's sources wait for its own moc output only, not for the libraries
# it links to be built: only its link step waits for those.
set(CMAKE_AUTOGEN_ORIGIN_DEPENDS OFF)

if(ORVELLO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()

# How much debug info a Debug or RelWithDebInfo build carries:
# - full: all of it, for gdb;
# - lines: line tables only (-g1), which is all that a sanitizer's report or a
#   backtrace reads, at a fraction of the compile time, link time and disk;
# - default: lines with the sanitizers or the fuzzer, full otherwise.
set(ORVELLO_DEBUG_INFO default CACHE STRING "Debug info: full, lines or default")
set_property(CACHE ORVELLO_DEBUG_INFO PROPERTY STRINGS default full lines)
set(debug_info ${ORVELLO_DEBUG_INFO})
if(debug_info STREQUAL "default")
  if(ORVELLO_SANITIZE OR ORVELLO_FUZZ)
    set(debug_info lines)
  else()
    set(debug_info full)
  endif()
endif()
if(debug_info STREQUAL "lines")
  add_compile_options($<$<CONFIG:Debug,RelWithDebInfo>:-g1>)
elseif(NOT debug_info STREQUAL "full")
  message(FATAL_ERROR "ORVELLO_DEBUG_INFO is full, lines or default, not ${ORVELLO_DEBUG_INFO}")
endif()

# Thin archives: a static library lists its objects instead of holding a
# second copy of each.
foreach(lang C CXX)
  set(CMAKE_${lang}_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
  set(CMAKE_${lang}_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
endforeach()

# In fuzz builds every library carries coverage for the fuzzer; only the
# targets themselves link its main().
if(ORVELLO_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# Targets whose sources compile in batches (CMake's unity build): the
# headers are parsed once per batch, not once per source. Names local to a
# source (anonymous namespaces, static functions) must then differ between the
# sources of the target; a source that cannot share a batch is given the
# SKIP_UNITY_BUILD_INCLUSION property.
set(ORVELLO_UNITY_TARGETS
  orvello_uikit orvello_core_alerts orvello_core_controls orvello_core_settings test_core_alerts
  orvello_emitra orvello_emitra_pdf orvello_ingesta_core)

# CTest's cost of the tests that run alone: above every other test's.
set(ORVELLO_RUN_ALONE_COST 1000)
# CTest's cost of a journey: the longest of the tests that run beside others,
# started before them so that none is left running alone at the end.
set(ORVELLO_JOURNEY_COST 100)
# Test executables compile in batches too (see orvello_test), except these.
set(ORVELLO_TESTS_COMPILED_ALONE)
set(ORVELLO_TEST_BATCH_SIZE 8 CACHE STRING "Sources of a test executable compiled in one batch")

function(orvello_defaults target)
  set_property(GLOBAL APPEND PROPERTY ORVELLO_TARGETS ${target})
  if(target IN_LIST ORVELLO_UNITY_TARGETS)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON)
  endif()
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  # GCC 12 reports std::string copies at -O3 as overlapping (its bug 105329).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  target_compile_definitions(${target} PRIVATE QT_NO_KEYWORDS)
endfunction()

# orvello_library(name SOURCES ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# A static library of the program; headers are included as "folder/Header.h" from src/.
function(orvello_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
  set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  orvello_defaults(${name})
endfunction()

# orvello_module(name SOURCES ... LIBS ...): a module of the program, loaded
# (dlopen) at its first use so that the large libraries it links stay out of
# the program's start. Its one entry is marked visible in its source; all
# else is hidden, and every symbol it uses must be found when it is linked
# (it cannot use the program's own).
function(orvello_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} MODULE ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_link_options(${name} PRIVATE -Wl,--exclude-libs,ALL)
  # A sanitizer's runtime is found only when the program loads the module.
  if(NOT ORVELLO_SANITIZE AND NOT ORVELLO_FUZZ)
    target_link_options(${name} PRIVATE -Wl,--no-undefined)
  endif()
  orvello_defaults(${name})
  install(TARGETS ${name} LIBRARY DESTINATION lib/orvello)
endfunction()

# orvello_test(name SOURCES ... LIBS ... [TEST_FILTER filter] [PROPERTIES ...]): one GoogleTest
# executable, registered with CTest. Tests find fixtures through ORVELLO_TEST_DATA_DIR and resources
# through ORVELLO_RESOURCE_DIR. PROPERTIES are extra CTest properties of every test of the executable
# (or of those TEST_FILTER, a --gtest_filter, picks; the others are then registered by the caller).
function(orvello_test name)
  cmake_parse_arguments(ARG "" "TEST_FILTER" "SOURCES;LIBS;PROPERTIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE orvello_test_main ${ARG_LIBS})
  orvello_defaults(${name})
  # Most of a test source's compile time is its headers (Qt, GoogleTest):
  # tests compile in batches unless listed in ORVELLO_TESTS_COMPILED_ALONE.
  if(NOT name IN_LIST ORVELLO_TESTS_COMPILED_ALONE)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${ORVELLO_TEST_BATCH_SIZE})
    # A batch includes its sources as GCC would a header, and GCC then takes a
    # fixture in an anonymous namespace for one a header shares between sources.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${name} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
    endif()
  endif()
  # The tests' own code is optimised for debugging only (the libraries it tests
  # keep their optimisation): at -O2 it compiles in nearly twice the time.
  target_compile_options(${name} PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:-Og>)
  set_target_properties(${name} PROPERTIES ORVELLO_TEST TRUE)
  # A parameterised test is named by its suite's name generator alone, never by
  # the printed parameter, so that its name is the same in every build.
  # Tests that run alone start first, one after the other, while nothing else
  # runs: placed among the others (in a fresh clone CTest has no times to order
  # by), each would hold back the next tests until every running one has ended.
  if("RUN_SERIAL" IN_LIST ARG_PROPERTIES AND NOT "COST" IN_LIST ARG_PROPERTIES)
    list(APPEND ARG_PROPERTIES COST ${ORVELLO_RUN_ALONE_COST})
  endif()
  set(filter)
  if(ARG_TEST_FILTER)
    set(filter TEST_FILTER ${ARG_TEST_FILTER})
  endif()
  gtest_discover_tests(${name} ${filter} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES TIMEOUT 300 ${ARG_PROPERTIES})
endfunction()

# Adds every direct subfolder of the current folder that holds a CMakeLists.txt,
# so that new subsystems plug in without touching their parent.
function(orvello_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# Precompiled headers: the standard, Qt and GoogleTest headers that most of our
# sources include are parsed once per build instead of once per source, which
# is most of a source's compile time. One header is compiled for the static
# libraries (position-independent code) and one for the test executables;
# every library that sees Qt's widgets and every test reuses it. Off by
# default: a precompiled header differs each time it is built, so a compiler
# cache shared between checkouts would miss every source that uses it. With a
# cold cache (CI on a fresh clone) it saves about half of each compile.
option(ORVELLO_PCH "Reuse precompiled standard, Qt and test headers" OFF)
set(ORVELLO_PCH_HEADERS
  <algorithm> <array> <cstdint> <filesystem> <functional> <memory> <optional> <string> <vector>
  <QApplication> <QFileInfo> <QImage> <QLabel> <QObject> <QPainter> <QPointer> <QPushButton> <QString>
  <QStringList> <QTimer> <QVariantMap> <QWidget>)

# Whether `target` sees Qt's widgets through what it links, directly or not.
function(orvello_links_widgets target result)
  set(seen)
  set(pending ${target})
  while(pending)
    list(POP_FRONT pending current)
    if(current IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${current})
    if(current STREQUAL "Qt6::Widgets")
      set(${result} TRUE PARENT_SCOPE)
      return()
    endif()
    if(TARGET ${current} AND NOT current MATCHES "::")
      get_target_property(type ${current} TYPE)
      set(links)
      if(NOT type STREQUAL "INTERFACE_LIBRARY")
        get_target_property(direct ${current} LINK_LIBRARIES)
        if(direct)
          list(APPEND links ${direct})
        endif()
      endif()
      get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
      if(interface)
        list(APPEND links ${interface})
      endif()
      foreach(link IN LISTS links)
        # $<LINK_ONLY:x> and other expressions name no target of their own here.
        if(link MATCHES "^\\$<LINK_ONLY:(.+)>$")
          set(link ${CMAKE_MATCH_1})
        endif()
        list(APPEND pending ${link})
      endforeach()
    endif()
  endwhile()
  set(${result} FALSE PARENT_SCOPE)
endfunction()

# A target that compiles nothing of its own, only the precompiled headers
# that the targets built with the same flags reuse.
function(orvello_pch_host name)
  cmake_parse_arguments(ARG "" "" "LIBS;HEADERS" ${ARGN})
  set(folder ${PROJECT_BINARY_DIR}/${name})
  file(WRITE ${folder}/host.cpp "// No code: the host of the precompiled headers.\n")
  file(WRITE ${folder}/host.c "/* No code: the host of the precompiled headers. */\n")
  add_library(${name} STATIC ${folder}/host.cpp ${folder}/host.c)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  orvello_defaults(${name})
  set(headers)
  foreach(header IN LISTS ARG_HEADERS)
    # $<ANGLE-R> keeps the header's closing bracket out of the expression's own.
    string(REGEX REPLACE ">$" "$<ANGLE-R>" header "${header}")
    list(APPEND headers "$<$<COMPILE_LANGUAGE:CXX>:${header}>")
  endforeach()
  # CMake wants a C header too for targets with C sources, which skip it.
  target_precompile_headers(${name} PRIVATE ${headers} "$<$<COMPILE_LANGUAGE:C>:<stdint.h$<ANGLE-R>>")
endfunction()

# Called once every target is defined (at the end of the top CMakeLists.txt).
function(orvello_precompile_headers)
  if(NOT ORVELLO_PCH)
    return()
  endif()
  get_property(targets GLOBAL PROPERTY ORVELLO_TARGETS)
  orvello_pch_host(orvello_pch_library LIBS Qt6::Widgets HEADERS ${ORVELLO_PCH_HEADERS})
  set_target_properties(orvello_pch_library PROPERTIES POSITION_INDEPENDENT_CODE ON)
  if(TARGET orvello_test_main)
    orvello_pch_host(orvello_pch_test LIBS orvello_test_main HEADERS ${ORVELLO_PCH_HEADERS} <gtest/gtest.h>)
  endif()
  foreach(target IN LISTS targets)
    # C sources compile as they are: a header check in C must see only its own
    # includes. So do sources given a language standard of their own, which a
    # header precompiled for the project's standard does not fit.
    get_target_property(sources ${target} SOURCES)
    get_target_property(folder ${target} SOURCE_DIR)
    set(own)
    foreach(source IN LISTS sources)
      # Relative names are taken from the folder that called this function, not the target's.
      if(NOT IS_ABSOLUTE ${source})
        set(source ${folder}/${source})
      endif()
      get_source_file_property(options ${source} DIRECTORY ${folder} COMPILE_OPTIONS)
      if(source MATCHES "\\.c$" OR options MATCHES "-std=")
        list(APPEND own ${source})
      endif()
    endforeach()
    if(own)
      set_source_files_properties(${own} DIRECTORY ${folder} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
    get_target_property(type ${target} TYPE)
    get_target_property(test ${target} ORVELLO_TEST)
    set(host)
    if(test AND TARGET orvello_pch_test)
      set(host orvello_pch_test)
    elseif(type STREQUAL "STATIC_LIBRARY")
      get_target_property(pic ${target} POSITION_INDEPENDENT_CODE)
      set(widgets FALSE)
      if(pic)
        orvello_links_widgets(${target} widgets)
      endif()
      if(widgets)
        set(host orvello_pch_library)
      endif()
    endif()
    if(host)
      target_precompile_headers(${target} REUSE_FROM ${host})
      # Through a precompiled header GCC 12 no longer treats the standard
      # library's string code as a system header's, and reports a string built
      # by operator+ as written out of bounds (its bug 105329, as -Wrestrict).
      if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overread -Wno-stringop-overflow)
      endif()
    endif()
  endforeach()
endfunction()
