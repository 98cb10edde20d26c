# Installs the libraries, their headers (by the same paths as in the tree:
# "ext/...", "platform/...", "contract/..." under include/quillgraph), the
# CMake package (find_package(quillgraph CONFIG)), quillgraph.pc, and the
# LICENSE. quill-plot and its man page are installed by tools/quill-plot.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)
include(${PROJECT_SOURCE_DIR}/cmake/QuillgraphLibraries.cmake)

set(QUILLGRAPH_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/quillgraph)
set(QUILLGRAPH_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/quillgraph)

quillgraph_library_targets(libraries)
foreach(t IN LISTS libraries)
  # The source root is the include root in the tree; the install has its own.
  get_target_property(dirs ${t} INTERFACE_INCLUDE_DIRECTORIES)
  if(dirs)
    set(rewritten)
    foreach(d IN LISTS dirs)
      if(d STREQUAL PROJECT_SOURCE_DIR)
        list(APPEND rewritten "$<BUILD_INTERFACE:${d}>")
      else()
        list(APPEND rewritten "${d}")
      endif()
    endforeach()
    set_target_properties(${t} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${rewritten}")
  endif()
  target_include_directories(${t} INTERFACE $<INSTALL_INTERFACE:${QUILLGRAPH_INSTALL_INCLUDEDIR}>)
  # quillgraph_host is quillgraph::host; quillgraph_all is quillgraph::quillgraph.
  string(REGEX REPLACE "^quillgraph_" "" name ${t})
  if(name STREQUAL "all")
    set(name quillgraph)
  endif()
  set_target_properties(${t} PROPERTIES EXPORT_NAME ${name})
endforeach()

install(TARGETS ${libraries} EXPORT quillgraphTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(EXPORT quillgraphTargets NAMESPACE quillgraph:: DESTINATION ${QUILLGRAPH_INSTALL_CMAKEDIR})

# Headers of the parts that are built.
set(header_excludes)
if(NOT TARGET quillgraph::imageterm)
  list(APPEND header_excludes PATTERN "platform/imageterm" EXCLUDE)
endif()
if(NOT TARGET quillgraph::picture_ext)
  list(APPEND header_excludes PATTERN "ext/picture" EXCLUDE PATTERN "PictureExt.hpp" EXCLUDE)
endif()
if(NOT TARGET quillgraph::columns)
  list(APPEND header_excludes PATTERN "platform/columns" EXCLUDE)
endif()
foreach(dir contract platform ext)
  install(DIRECTORY ${dir} DESTINATION ${QUILLGRAPH_INSTALL_INCLUDEDIR}
          FILES_MATCHING PATTERN "*.hpp" ${header_excludes})
endforeach()

# The outside libraries the package's config finds again: pkg-config modules
# as "PREFIX module", and fast_float for the column reader.
set(QUILLGRAPH_CONFIG_PKG_MODULES ${QUILLGRAPH_PKG_MODULES})
set(QUILLGRAPH_CONFIG_NEEDS_FASTFLOAT OFF)
if(TARGET quillgraph::columns)
  set(QUILLGRAPH_CONFIG_NEEDS_FASTFLOAT ON)
endif()
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/quillgraphConfig.cmake.in
  ${PROJECT_BINARY_DIR}/quillgraphConfig.cmake INSTALL_DESTINATION ${QUILLGRAPH_INSTALL_CMAKEDIR})
# 0.x: a minor version may change the interface.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/quillgraphConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/quillgraphConfig.cmake ${PROJECT_BINARY_DIR}/quillgraphConfigVersion.cmake
        DESTINATION ${QUILLGRAPH_INSTALL_CMAKEDIR})

# quillgraph.pc: the static libraries in link order (each before what it
# uses), and the outside libraries as pkg-config modules.
set(link_order picture_ext quantity_ext columns imageterm panels units intervals host colors contract)
set(pc_libs)
foreach(t IN LISTS libraries)
  get_target_property(type ${t} TYPE)
  string(REGEX REPLACE "^quillgraph_" "" name ${t})
  if(type STREQUAL "INTERFACE_LIBRARY" OR name IN_LIST link_order)
    continue()
  endif()
  # A library not in the list above uses the ones in it: it goes first.
  string(APPEND pc_libs " -l${t}")
endforeach()
foreach(name IN LISTS link_order)
  if(TARGET quillgraph_${name})
    string(APPEND pc_libs " -lquillgraph_${name}")
  endif()
endforeach()
set(pc_requires)
foreach(entry IN LISTS QUILLGRAPH_PKG_MODULES)
  string(REGEX REPLACE "^[^ ]+ " "" module "${entry}")
  list(APPEND pc_requires ${module})
endforeach()
string(REPLACE ";" ", " pc_requires "${pc_requires}")
# The prefix is found from the file's own place, so that the install moves.
file(RELATIVE_PATH pc_up /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
string(REGEX REPLACE "/$" "" pc_up "${pc_up}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/quillgraph.pc.in ${PROJECT_BINARY_DIR}/quillgraph.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/quillgraph.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quillgraph)
