# cmake -DMODE=<package|subdirectory|fetch|without-images> -DSOURCE=<clone>
#       -DBINARY=<scratch dir> -DGENERATOR=<generator> -DCXX=<compiler>
#       [-DBUILD=<this project's build tree, for package>]
#       [-DCCACHE_DIR=<a compiler cache the builds share>] -P BuildConsumer.cmake
# Builds the consumer project (tests/consumer) against Quillgraph one way and
# runs it; fails on any step. without-images builds Quillgraph's libraries
# with the image libraries hidden from pkg-config instead.
# The consumer builds unoptimised: they test that it builds and links. With
# ccache, the builds from source share one cache of their own, so the second
# and third compile little.
cmake_minimum_required(VERSION 3.20)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    string(REPLACE ";" " " command "${ARGN}")
    message(FATAL_ERROR "${command} failed:\n${out}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

# The consumer's output holds a grid of panels and an image plot.
function(check_consumer exe)
  execute_process(COMMAND ${exe} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0 OR NOT out MATCHES "interval" OR NOT out MATCHES "time \\(s\\)" OR NOT out MATCHES "image")
    message(FATAL_ERROR "${exe} ran with status ${status}:\n${out}${err}")
  endif()
endfunction()

file(REMOVE_RECURSE ${BINARY})
set(consumer_args -S ${SOURCE}/tests/consumer -B ${BINARY}/consumer -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${CXX}
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON)
set(launcher)
find_program(ccache ccache)
if(ccache AND CCACHE_DIR)
  set(ENV{CCACHE_DIR} ${CCACHE_DIR})
  set(ENV{CCACHE_NOHASHDIR} 1)
  set(launcher -DCMAKE_CXX_COMPILER_LAUNCHER=${ccache})
  list(APPEND consumer_args ${launcher})
endif()

if(MODE STREQUAL "package")
  # This project's own build tree, installed into a scratch prefix.
  set(prefix ${BINARY}/prefix)
  run(${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix})
  foreach(file
      include/quillgraph/platform/quillgraph/Quillgraph.hpp include/quillgraph/ext/PanelExt.hpp
      include/quillgraph/contract/Contract.hpp lib/cmake/quillgraph/quillgraphConfigVersion.cmake
      lib/pkgconfig/quillgraph.pc bin/quill-plot share/man/man1/quill-plot.1 share/doc/quillgraph/LICENSE)
    if(NOT EXISTS ${prefix}/${file})
      message(FATAL_ERROR "the install has no ${file}")
    endif()
  endforeach()
  file(READ ${prefix}/share/man/man1/quill-plot.1 man)
  string(FIND "${man}" "\\-\\-width" at)
  string(FIND "${man}" "1×10⁶" unicode)
  if(at EQUAL -1 OR unicode EQUAL -1)
    message(FATAL_ERROR "the man page of quill-plot does not describe its options as its --help does:\n${man}")
  endif()

  run(${CMAKE_COMMAND} ${consumer_args} -DQUILLGRAPH_USE=package -DCMAKE_PREFIX_PATH=${prefix})
  if(NOT out MATCHES "quillgraph 0\\.9\\.0 from")
    message(FATAL_ERROR "find_package did not report the version:\n${out}")
  endif()
  run(${CMAKE_COMMAND} --build ${BINARY}/consumer)
  check_consumer(${BINARY}/consumer/consumer)

  # The same program built from pkg-config's flags alone.
  set(ENV{PKG_CONFIG_PATH} ${prefix}/lib/pkgconfig)
  run(pkg-config --cflags --libs quillgraph)
  string(STRIP "${out}" flags)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  run(${CXX} -std=c++20 ${SOURCE}/tests/consumer/main.cpp -o ${BINARY}/consumer_pc ${flags})
  check_consumer(${BINARY}/consumer_pc)
elseif(MODE STREQUAL "subdirectory" OR MODE STREQUAL "fetch")
  run(${CMAKE_COMMAND} ${consumer_args} -DQUILLGRAPH_USE=${MODE} -DQUILLGRAPH_SOURCE_DIR=${SOURCE})
  run(${CMAKE_COMMAND} --build ${BINARY}/consumer --parallel 2)
  check_consumer(${BINARY}/consumer/consumer)
elseif(MODE STREQUAL "without-images")
  # A pkg-config that sees every module of this machine but the image ones.
  execute_process(COMMAND pkg-config --variable pc_path pkg-config OUTPUT_VARIABLE pc_path
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  string(REPLACE ":" ";" pc_path "${pc_path}")
  set(visible ${BINARY}/pkgconfig)
  file(MAKE_DIRECTORY ${visible})
  foreach(dir IN LISTS pc_path)
    file(GLOB modules ${dir}/*.pc)
    foreach(module IN LISTS modules)
      get_filename_component(name ${module} NAME)
      if(NOT name MATCHES "^(chafa|glib-2\\.0|libsixel|libpng.*|libturbojpeg|libjpeg)\\.pc$"
         AND NOT EXISTS ${visible}/${name})
        file(CREATE_LINK ${module} ${visible}/${name} SYMBOLIC)
      endif()
    endforeach()
  endforeach()
  set(ENV{PKG_CONFIG_LIBDIR} ${visible})
  set(ENV{PKG_CONFIG_PATH} "")
  set(library_args -S ${SOURCE} -B ${BINARY}/quillgraph -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${CXX} ${launcher}
      -DQUILLGRAPH_BUILD_TESTS=OFF -DQUILLGRAPH_BUILD_EXAMPLES=OFF -DQUILLGRAPH_BUILD_TOOLS=OFF)

  # Asked for, the image parts stop configuration with the packages to install.
  execute_process(COMMAND ${CMAKE_COMMAND} ${library_args} -DQUILLGRAPH_REQUIRE_IMAGES=ON
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(status EQUAL 0 OR NOT out MATCHES "libpng-dev" OR NOT out MATCHES "libturbojpeg0-dev")
    message(FATAL_ERROR "with QUILLGRAPH_REQUIRE_IMAGES, configuring without libpng did not stop naming it:\n${out}")
  endif()
  file(REMOVE_RECURSE ${BINARY}/quillgraph)

  # Otherwise they are left out, named, and the rest builds.
  run(${CMAKE_COMMAND} ${library_args})
  foreach(package libchafa-dev libsixel-dev libpng-dev libturbojpeg0-dev)
    if(NOT out MATCHES "${package}")
      message(FATAL_ERROR "configuring without the image libraries did not name ${package}:\n${out}")
    endif()
  endforeach()
  run(${CMAKE_COMMAND} --build ${BINARY}/quillgraph --parallel 2)
  foreach(library contract colors host intervals units panels quantity_ext)
    file(GLOB_RECURSE built ${BINARY}/quillgraph/libquillgraph_${library}.a)
    if(NOT built)
      message(FATAL_ERROR "without the image libraries, quillgraph_${library} was not built")
    endif()
  endforeach()
  file(GLOB_RECURSE built ${BINARY}/quillgraph/libquillgraph_picture_ext.a ${BINARY}/quillgraph/libquillgraph_imageterm.a)
  if(built)
    message(FATAL_ERROR "without the image libraries, the image parts were built: ${built}")
  endif()
else()
  message(FATAL_ERROR "MODE is package, subdirectory, fetch or without-images, not '${MODE}'")
endif()
