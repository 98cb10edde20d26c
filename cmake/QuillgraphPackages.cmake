# Outside libraries, each found once by pkg-config and named with the Debian
# package that brings it when it is missing. The image parts are optional:
# they are built when their libraries are found, or required with
# -DQUILLGRAPH_REQUIRE_IMAGES=ON.
find_package(PkgConfig REQUIRED)

# Each found module as "PREFIX module", for the installed package's config
# and for quillgraph.pc.
set(QUILLGRAPH_PKG_MODULES "" CACHE INTERNAL "")

# quillgraph_pkg(PREFIX module debian-package [REQUIRED]): PkgConfig::PREFIX
# when found; ${PREFIX}_FOUND either way.
function(quillgraph_pkg prefix module debian)
  cmake_parse_arguments(P "REQUIRED" "" "" ${ARGN})
  pkg_check_modules(${prefix} QUIET IMPORTED_TARGET GLOBAL ${module})
  if(${prefix}_FOUND)
    set(modules ${QUILLGRAPH_PKG_MODULES})
    list(APPEND modules "${prefix} ${module}")
    list(REMOVE_DUPLICATES modules)
    set(QUILLGRAPH_PKG_MODULES "${modules}" CACHE INTERNAL "")
  elseif(P_REQUIRED)
    message(FATAL_ERROR "Quillgraph needs ${module}: install the Debian package ${debian}")
  endif()
  set(${prefix}_FOUND ${${prefix}_FOUND} PARENT_SCOPE)
  set(${prefix}_DEBIAN ${debian} PARENT_SCOPE)
  set(${prefix}_MODULE ${module} PARENT_SCOPE)
endfunction()

# quillgraph_part(VAR "what it is" PREFIX...): VAR is ON when every library
# of the part was found; otherwise the part is left out with a message that
# names the missing ones, or configuration stops when images are required.
function(quillgraph_part var what)
  set(missing)
  foreach(prefix IN LISTS ARGN)
    if(NOT ${prefix}_FOUND)
      list(APPEND missing "${${prefix}_MODULE} (Debian: ${${prefix}_DEBIAN})")
    endif()
  endforeach()
  if(missing)
    string(REPLACE ";" ", " missing "${missing}")
    if(QUILLGRAPH_REQUIRE_IMAGES)
      message(FATAL_ERROR "Quillgraph: ${what} needs ${missing}")
    endif()
    message(STATUS "Quillgraph: ${what} left out, it needs ${missing}")
    set(${var} OFF PARENT_SCOPE)
  else()
    set(${var} ON PARENT_SCOPE)
  endif()
endfunction()

quillgraph_pkg(UTF8PROC libutf8proc libutf8proc-dev REQUIRED)

# Image files: PNG and JPEG.
quillgraph_pkg(LIBPNG libpng libpng-dev)
quillgraph_pkg(TURBOJPEG libturbojpeg libturbojpeg0-dev)
quillgraph_pkg(PCRE2 libpcre2-8 libpcre2-dev)
# Sixel encoding (libchafa's headers need GLib's: libchafa-dev brings them).
quillgraph_pkg(CHAFA chafa libchafa-dev)
quillgraph_pkg(LIBSIXEL libsixel libsixel-dev)

quillgraph_part(QUILLGRAPH_IMAGE_FILES "reading PNG and JPEG files" LIBPNG TURBOJPEG)
quillgraph_part(QUILLGRAPH_IMAGETERM "the image-terminal library (sixel, imshow)" CHAFA LIBSIXEL)
if(QUILLGRAPH_IMAGETERM)
  quillgraph_part(QUILLGRAPH_PICTURE_EXT "PictureExt" PCRE2)
else()
  set(QUILLGRAPH_PICTURE_EXT OFF)
  message(STATUS "Quillgraph: PictureExt left out, it needs the image-terminal library")
endif()
