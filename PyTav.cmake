# How the _PyTav extension module is assembled: the runtime (runtime/), the wrapper families
# generated from SWIG/ at build time, the hand-written family code, and PyTav_wrap.cpp.

# pytav_add_module(<module> <description dir> <output dir> <libraries>...): generates and
# builds one extension module (and its Python class layer) from a folder of descriptions.
# The probe and benchmark modules are built the same way from their own descriptions.
function(pytav_add_module module swig_dir out_dir)
  set(gen_dir ${CMAKE_BINARY_DIR}/generated/${module})
  file(GLOB generator CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/generate.py ${PROJECT_SOURCE_DIR}/tools/pytavgen/*.py)
  file(GLOB_RECURSE sdk_headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/include/*.h ${PROJECT_SOURCE_DIR}/include/*.def)
  string(REGEX REPLACE "^_" "" package ${module})
  file(GLOB descriptions CONFIGURE_DEPENDS ${swig_dir}/*)
  set(area_sources)
  foreach(desc ${descriptions})
    # A description marked %rules or %constants on a line of its own makes no wrapper file.
    file(STRINGS ${desc} marked REGEX "^%(rules|constants)[ \t]*$" LIMIT_COUNT 1)
    if(NOT marked)
      get_filename_component(area ${desc} NAME)
      list(APPEND area_sources ${gen_dir}/PyTav_wrap_${area}.cpp)
    endif()
  endforeach()
  set(generated ${gen_dir}/PyTav_types.h ${gen_dir}/PyTav_types.cpp ${gen_dir}/PyTav_methods.cpp
      ${area_sources} ${out_dir}/${package}/__init__.py ${out_dir}/${package}/__init__.pyi)
  # A package with hand-written modules (python/<package>/) beside its generated __init__: they
  # are copied next to it, and the generator reads what they attach into the stubs.
  set(handwritten ${PROJECT_SOURCE_DIR}/python/${package})
  set(handwritten_option)
  set(handwritten_sources)
  set(generated_extra)
  if(IS_DIRECTORY ${handwritten})
    file(GLOB_RECURSE handwritten_files CONFIGURE_DEPENDS RELATIVE ${handwritten} ${handwritten}/*.py)
    set(copied)
    foreach(file ${handwritten_files})
      configure_file(${handwritten}/${file} ${out_dir}/${package}/${file} COPYONLY)
      list(APPEND copied ${out_dir}/${package}/${file})
    endforeach()
    # Byte-compiled as the generated module is (an interpreter told not to write bytecode
    # would otherwise compile them again at each import).
    set(compiled ${gen_dir}/${package}-handwritten.compiled)
    add_custom_command(
      OUTPUT ${compiled}
      COMMAND ${Python3_EXECUTABLE} -m compileall -q ${copied}
      COMMAND ${CMAKE_COMMAND} -E touch ${compiled}
      DEPENDS ${copied}
      VERBATIM)
    list(APPEND generated_extra ${compiled})
    # The package's data files (the viewer's page) are copied as they are.
    file(GLOB_RECURSE handwritten_data CONFIGURE_DEPENDS RELATIVE ${handwritten}
         ${handwritten}/*.html ${handwritten}/*.js ${handwritten}/*.css)
    foreach(file ${handwritten_data})
      configure_file(${handwritten}/${file} ${out_dir}/${package}/${file} COPYONLY)
    endforeach()
    set(handwritten_option --handwritten ${handwritten})
    # The generator reads the package's top-level modules.
    file(GLOB handwritten_sources CONFIGURE_DEPENDS ${handwritten}/*.py)
  endif()
  add_custom_command(
    OUTPUT ${generated}
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/generate.py --module ${module} ${handwritten_option}
            ${swig_dir} ${PROJECT_SOURCE_DIR}/include ${gen_dir} ${out_dir}
    # Byte-compiled here, so that no import pays for it (nor fails to keep it).
    COMMAND ${Python3_EXECUTABLE} -m py_compile ${out_dir}/${package}/__init__.py
    DEPENDS ${descriptions} ${generator} ${sdk_headers} ${handwritten_sources}
    COMMENT "Generating the ${module} wrappers and the ${package} class layer"
    VERBATIM)
  Python3_add_library(${module} MODULE WITH_SOABI
    ${PROJECT_SOURCE_DIR}/PyTav_wrap.cpp ${gen_dir}/PyTav_types.cpp ${gen_dir}/PyTav_methods.cpp ${area_sources}
    ${generated_extra})
  target_include_directories(${module} PRIVATE ${PROJECT_SOURCE_DIR} ${gen_dir})
  target_link_libraries(${module} PRIVATE pytav_runtime ${ARGN})
  set_target_properties(${module} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY ${out_dir}
    CXX_VISIBILITY_PRESET hidden
    BUILD_RPATH "$<TARGET_FILE_DIR:tavrin>")
endfunction()

set(PYTAV_PYTHON_DIR ${CMAKE_BINARY_DIR}/python CACHE INTERNAL "")
# The video recorder loads its codecs only on the first recording; the updater is light.
pytav_add_module(_PyTav ${PROJECT_SOURCE_DIR}/SWIG ${PYTAV_PYTHON_DIR} tavrin tavvideo tavupdate)
# Hand-written binding code of the families, for what the descriptions cannot say. What the class
# layer adds beyond the module's functions is in extras/, a companion module.
file(GLOB PYTAV_FAMILY_SOURCES CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/genapi/*.cpp ${PROJECT_SOURCE_DIR}/image/*.cpp
  ${PROJECT_SOURCE_DIR}/events/*.cpp ${PROJECT_SOURCE_DIR}/update/*.cpp)
target_sources(_PyTav PRIVATE ${PYTAV_FAMILY_SOURCES})

# `cmake --install <build> --component python --prefix <site-packages folder>` (what setup.py does
# for pip) installs _PyTav, the PyTav package and, in PyTav.libs/, the SDK libraries it loads.
set(PYTAV_PYTHON_INSTALL_DIR "." CACHE STRING "Folder of the python component, relative to the install prefix")
set_target_properties(_PyTav PROPERTIES INSTALL_RPATH "$ORIGIN/PyTav.libs")
install(TARGETS _PyTav LIBRARY DESTINATION ${PYTAV_PYTHON_INSTALL_DIR} COMPONENT python)
install(DIRECTORY ${PYTAV_PYTHON_DIR}/PyTav DESTINATION ${PYTAV_PYTHON_INSTALL_DIR} COMPONENT python
        PATTERN __pycache__ EXCLUDE PATTERN "_extras*.so" EXCLUDE)
add_subdirectory(${PROJECT_SOURCE_DIR}/extras ${CMAKE_BINARY_DIR}/extras)
# One file under the name the module asks for: a wheel has no symbolic links, and the versioned
# name beside it would be a second copy of the library.
get_target_property(tavrin_soversion tavrin SOVERSION)
install(FILES $<TARGET_FILE:tavrin> DESTINATION ${PYTAV_PYTHON_INSTALL_DIR}/PyTav.libs
        RENAME libtavrin.so.${tavrin_soversion} COMPONENT python)
# The video recorder beside it, and the codec library the recorder loads from its own folder on
# the first recording.
# libtavrin's imaging library likewise, loaded from libtavrin's folder on first use.
set_target_properties(tavvideo tavvideo_codecs tavimaging PROPERTIES INSTALL_RPATH "$ORIGIN")
install(TARGETS tavvideo tavvideo_codecs tavimaging LIBRARY DESTINATION ${PYTAV_PYTHON_INSTALL_DIR}/PyTav.libs
        COMPONENT python)
# The module's users need what libtavrin loads on demand.
add_dependencies(_PyTav tavimaging)

