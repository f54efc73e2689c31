# Installs the runtime into a scratch prefix and builds the smallest program against that prefix alone, with
# the cross toolchain, as another project would. Run by CTest:
#   cmake -DBUILD_DIR=... -DSOURCE_DIR=... -P check_installed_package.cmake
set(work ${BUILD_DIR}/package-check)
file(REMOVE_RECURSE ${work})

function(run_step description)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${description} failed (${result}):\n${output}")
    endif()
endfunction()

run_step("Installing the runtime" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${work}/prefix)
foreach(installed include/runtime_types.h include/runtime_core.h include/runtime_dialogs.h
                  include/runtime_windows.h lib/libvz_core.a lib/libvz_dialogs.a lib/libvz_windows.a
                  lib/cmake/VaraZururedRuntime/VaraZururedRuntimeConfig.cmake
                  lib/cmake/VaraZururedRuntime/VaraZururedRuntimeConfigVersion.cmake)
    if(NOT EXISTS ${work}/prefix/${installed})
        message(FATAL_ERROR "The installation lacks ${installed}")
    endif()
endforeach()
file(GLOB internal_headers ${work}/prefix/include/*_internal.h)
if(internal_headers)
    message(FATAL_ERROR "Internal headers were installed: ${internal_headers}")
endif()

run_step("Configuring the smallest program against the installed runtime"
         ${CMAKE_COMMAND} -S ${SOURCE_DIR}/examples/hello -B ${work}/hello
         -DCMAKE_TOOLCHAIN_FILE=${SOURCE_DIR}/cmake/mingw-i686.cmake -DCMAKE_PREFIX_PATH=${work}/prefix
         -DCMAKE_BUILD_TYPE=Release)
run_step("Building the smallest program" ${CMAKE_COMMAND} --build ${work}/hello)
if(NOT EXISTS ${work}/hello/hello.exe)
    message(FATAL_ERROR "No hello.exe was built")
endif()
message(STATUS "Built ${work}/hello/hello.exe against ${work}/prefix")
