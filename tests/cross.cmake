# A cross build runs the end-to-end tests through an emulator of its target
# (Wine for Windows) when one is at hand; the unit tests stay with the native
# build, which needs no GoogleTest for the target.
find_program(VXM_WINE NAMES wine64 wine PATHS /usr/lib/wine /usr/lib64/wine)
find_program(VXM_LIT NAMES lit lit.py PATHS /usr/lib/llvm-14/build/utils/lit)
find_program(VXM_FILECHECK NAMES FileCheck FileCheck-14 PATHS /usr/lib/llvm-14/bin)
find_package(Python3 COMPONENTS Interpreter)
if(NOT CMAKE_SYSTEM_NAME STREQUAL "Windows" OR NOT VXM_WINE OR NOT VXM_LIT OR NOT VXM_FILECHECK
   OR NOT Python3_FOUND)
  message(STATUS "end-to-end tests of the cross build: no Wine, lit or FileCheck found; not run")
  return()
endif()

# Wine keeps its settings in a prefix of its own, made once before the tests
# start, so that parallel tests do not race to make it.
set(VXM_WINEPREFIX ${CMAKE_CURRENT_BINARY_DIR}/wineprefix)
add_test(NAME wine-prefix COMMAND ${VXM_WINE} wineboot --init)
set_tests_properties(wine-prefix PROPERTIES FIXTURES_SETUP wine
  ENVIRONMENT "WINEPREFIX=${VXM_WINEPREFIX};WINEDEBUG=-all")
set(VXM_E2E_PARAMS --param vxmc=$<TARGET_FILE:vxmc>)
if(TARGET vxmdump)
  list(APPEND VXM_E2E_PARAMS --param vxmdump=$<TARGET_FILE:vxmdump>)
endif()
if(TARGET vxmrun)
  list(APPEND VXM_E2E_PARAMS --param vxmrun=$<TARGET_FILE:vxmrun>)
endif()
add_test(NAME e2e-wine
  COMMAND ${Python3_EXECUTABLE} ${VXM_LIT} -q --no-progress-bar
          ${VXM_E2E_PARAMS}
          --param wine=${VXM_WINE} --param wineprefix=${VXM_WINEPREFIX}
          --param filecheck=${VXM_FILECHECK}
          --param tools=${CMAKE_CURRENT_SOURCE_DIR}/tools
          --param exec_root=${CMAKE_CURRENT_BINARY_DIR}/e2e
          ${CMAKE_CURRENT_SOURCE_DIR}/e2e)
set_tests_properties(e2e-wine PROPERTIES FIXTURES_REQUIRED wine)

# Given the Linux build's compiler (-DVXM_NATIVE_VXMC=build/vxmc), both builds
# compile every example and must write the same macro files, byte for byte.
set(VXM_NATIVE_VXMC "" CACHE FILEPATH "vxmc of a Linux build, to compare the macro files of both builds")
if(VXM_NATIVE_VXMC)
  add_test(NAME same-bytes
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tools/same_bytes.sh ${VXM_NATIVE_VXMC} $<TARGET_FILE:vxmc> ${VXM_WINE})
  set_tests_properties(same-bytes PROPERTIES FIXTURES_REQUIRED wine
    ENVIRONMENT "WINEPREFIX=${VXM_WINEPREFIX};WINEDEBUG=-all")
endif()
