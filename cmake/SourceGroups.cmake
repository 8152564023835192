# Which files go where. New files are picked up by globbing, so adding a source
# file never needs an edit here.
#
#   vgpcore      VGPCore/** and the plain C++ parts of platform/ (every file whose
#                name does not start with "qt_"): interfaces the core calls, the
#                compiled string table, code pages.
#   vgpplatform  platform/**/qt_*.cpp: the Qt implementation of those interfaces.

function(vgp_collect_core_sources out)
  file(GLOB_RECURSE core CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/VGPCore/*.cpp)
  file(GLOB_RECURSE plat CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/*.cpp)
  list(FILTER plat EXCLUDE REGEX "/qt_[^/]*\\.cpp$")
  set(${out} ${core} ${plat} PARENT_SCOPE)
endfunction()

function(vgp_collect_platform_qt_sources out)
  file(GLOB_RECURSE plat CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/*.cpp)
  list(FILTER plat INCLUDE REGEX "/qt_[^/]*\\.cpp$")
  set(${out} ${plat} PARENT_SCOPE)
endfunction()

# The core must stay plain C++: it neither links Qt nor includes a Qt header.
# The include check runs on every build of the target, before it compiles.
function(vgp_forbid_qt target)
  add_custom_target(${target}_no_qt
    COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_SOURCE_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/CheckNoQt.cmake
    COMMENT "Checking that ${target} stays free of Qt"
    VERBATIM)
  add_dependencies(${target} ${target}_no_qt)
  get_target_property(libs ${target} LINK_LIBRARIES)
  foreach(lib IN LISTS libs)
    if(lib MATCHES "^Qt")
      message(FATAL_ERROR "${target} must not link ${lib}")
    endif()
  endforeach()
endfunction()

# Includes go down the layer order of cmake/include_layers.txt. The check runs on
# every build of the target, before it compiles, beside the Qt check.
function(vgp_check_include_layers target)
  add_custom_target(${target}_layers
    COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_SOURCE_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/CheckIncludeLayers.cmake
    COMMENT "Checking that includes follow the layer order"
    VERBATIM)
  add_dependencies(${target} ${target}_layers)
endfunction()
