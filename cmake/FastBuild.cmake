# What keeps a build from scratch short on a small machine: a compiler cache, Qt's and the
# standard library's headers precompiled once and shared by the targets, and, where a preset
# asks for it (CMAKE_UNITY_BUILD), the product's sources compiled a few at a time.

# A rebuild of an unchanged file is a cache hit. Paths inside the tree are hashed relative to it,
# so another clone on the machine hits the cache too.
find_program(ZX_CCACHE ccache)
if(ZX_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${ZX_CCACHE})
endif()

set(ZX_PRECOMPILED_PRODUCT
    <algorithm> <functional> <memory> <optional> <string> <vector>
    <QApplication> <QImage> <QPainter> <QString> <QWidget>)

# zx_product_target(<target> [WITHOUT_QT]): a library or program of the product. One with all of
# vcl's Qt libraries shares the precompiled header that vcl makes; merged into unity sources, its files are checked
# by clang-tidy there, which must not take the merging for a fault of ours.
function(zx_product_target target)
  cmake_parse_arguments(ARG "WITHOUT_QT" "" "" ${ARGN})
  if(ARG_WITHOUT_QT)
    # nothing precompiled
  elseif(target STREQUAL "vcl")
    target_precompile_headers(vcl PRIVATE ${ZX_PRECOMPILED_PRODUCT})
  else()
    target_precompile_headers(${target} REUSE_FROM vcl)
  endif()
  set_target_properties(${target} PROPERTIES
    UNITY_BUILD_CODE_BEFORE_INCLUDE "// NOLINTNEXTLINE(bugprone-suspicious-include)")
endfunction()

# zx_test_target(<target>): a test program. Its precompiled header is made by a target of its own
# without Qt's test library, whose definitions name each test's own folder and would make the
# header unusable anywhere else.
function(zx_test_target target)
  if(NOT TARGET zx_test_pch)
    set(source ${PROJECT_BINARY_DIR}/zx_test_pch.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "// Only the precompiled header is made from this.\n")
    add_library(zx_test_pch OBJECT ${source})
    target_link_libraries(zx_test_pch PRIVATE vcl GTest::gtest)
    target_precompile_headers(zx_test_pch PRIVATE ${ZX_PRECOMPILED_PRODUCT} <gtest/gtest.h>)
  endif()
  target_precompile_headers(${target} REUSE_FROM zx_test_pch)
  # Test files each name their own fixtures and table rows alike in anonymous namespaces, so
  # they are never merged into one translation unit.
  set_target_properties(${target} PROPERTIES UNITY_BUILD OFF)
endfunction()
