# Project-wide helpers: every target of ours goes through orvello_defaults().

set(ORVELLO_RESOURCE_DIR "${PROJECT_SOURCE_DIR}/resources")

# A target's sources wait for its own moc output only, not for the libraries
# it links to be built: only its link step waits for those.
set(CMAKE_AUTOGEN_ORIGIN_DEPENDS OFF)

if(ORVELLO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()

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

function(orvello_defaults target)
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

# orvello_test(name SOURCES ... LIBS ... [PROPERTIES ...]): one GoogleTest executable, registered with CTest.
# Tests find fixtures through ORVELLO_TEST_DATA_DIR and resources through ORVELLO_RESOURCE_DIR.
# PROPERTIES are extra CTest properties of every test of the executable.
function(orvello_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;PROPERTIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE orvello_test_main ${ARG_LIBS})
  orvello_defaults(${name})
  # A parameterised test is named by its suite's name generator alone, never by
  # the printed parameter, so that its name is the same in every build.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES TIMEOUT 300 ${ARG_PROPERTIES})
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
