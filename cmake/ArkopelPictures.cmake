# SPDX-License-Identifier: GPL-3.0-or-later
# Our SVG pictures reach the program as QPictures drawn once at build time by
# cmake/svgpicture, on every platform alike, so no program needs Qt SVG. The
# tool runs on the build machine: a native build makes it as one of its
# targets, a cross build as a project of its own with the machine's compiler.
if(CMAKE_CROSSCOMPILING)
  include(ExternalProject)
  set(_host_dir ${CMAKE_BINARY_DIR}/host-svgpicture)
  set(ARKOPEL_SVGPICTURE ${_host_dir}/arkopel_svgpicture)
  # Only the generator goes across: the host project must not see the toolchain.
  ExternalProject_Add(host_svgpicture
    SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/svgpicture
    BINARY_DIR ${_host_dir}
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${ARKOPEL_SVGPICTURE})
  set(ARKOPEL_SVGPICTURE_DEPENDS host_svgpicture ${ARKOPEL_SVGPICTURE})
else()
  add_subdirectory(${CMAKE_CURRENT_LIST_DIR}/svgpicture ${CMAKE_BINARY_DIR}/svgpicture)
  set(ARKOPEL_SVGPICTURE $<TARGET_FILE:arkopel_svgpicture>)
  set(ARKOPEL_SVGPICTURE_DEPENDS arkopel_svgpicture)
endif()

# arkopel_add_pictures(<target> PREFIX <resource prefix> FILES <svg files...>
#                      [PIXEL_SIZES <pixels...>])
# Adds ":<prefix>/<name>.pic" to target's resources for every <name>.svg, and
# ":<prefix>/<name>-<pixels>.argb" (svgpicture pixels) for each of PIXEL_SIZES.
function(arkopel_add_pictures target)
  cmake_parse_arguments(ARG "" "PREFIX" "FILES;PIXEL_SIZES" ${ARGN})
  set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/pictures)
  set(pictures)
  set(drawn_pixels)
  foreach(svg IN LISTS ARG_FILES)
    get_filename_component(name ${svg} NAME_WE)
    get_filename_component(source ${svg} ABSOLUTE)
    set(picture ${out_dir}/${name}.pic)
    add_custom_command(OUTPUT ${picture}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
      COMMAND ${ARKOPEL_SVGPICTURE} picture ${source} ${picture}
      DEPENDS ${source} ${ARKOPEL_SVGPICTURE_DEPENDS}
      COMMENT "Drawing ${name}.svg into a picture"
      VERBATIM)
    list(APPEND pictures ${picture})
    foreach(pixels IN LISTS ARG_PIXEL_SIZES)
      set(drawn ${out_dir}/${name}-${pixels}.argb)
      add_custom_command(OUTPUT ${drawn}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
        COMMAND ${ARKOPEL_SVGPICTURE} pixels ${source} ${drawn} ${pixels}
        DEPENDS ${source} ${ARKOPEL_SVGPICTURE_DEPENDS}
        COMMENT "Drawing ${name}.svg at ${pixels} pixels"
        VERBATIM)
      list(APPEND drawn_pixels ${drawn})
    endforeach()
  endforeach()
  qt_add_resources(${target} ${target}_pictures
    PREFIX ${ARG_PREFIX}
    BASE ${out_dir}
    FILES ${pictures})
  # The pixels are stored as they are: the first window copies them straight
  # out of the program, where unpacking each would cost more than the drawing.
  if(drawn_pixels)
    qt_add_resources(${target} ${target}_pixels
      PREFIX ${ARG_PREFIX}
      BASE ${out_dir}
      OPTIONS --no-compress
      FILES ${drawn_pixels})
  endif()
endfunction()

# arkopel_add_icon(<output .ico> <svg>): the program's Windows icon.
function(arkopel_add_icon ico svg)
  get_filename_component(source ${svg} ABSOLUTE)
  add_custom_command(OUTPUT ${ico}
    COMMAND ${ARKOPEL_SVGPICTURE} icon ${source} ${ico}
    DEPENDS ${source} ${ARKOPEL_SVGPICTURE_DEPENDS}
    COMMENT "Drawing the program's icon"
    VERBATIM)
endfunction()
