# Makes the release's two zips with CPack, unpacks each into an empty folder and checks what it holds, then builds
# the smallest program from the runtime's zip alone: its sources, its toolchain file and its CMake package, with
# nothing of this source tree. Run by CTest:
#   cmake -DBUILD_DIR=... -DVERSION=... -DOBJDUMP=... -P check_release_package.cmake
# Leaves package-check/program/ (the program's zip unpacked), package-check/hello/hello.exe and the tutorial's
# programs in package-check/tutorial/ for the tests that run them.
if(NOT OBJDUMP)
    message(FATAL_ERROR "No objdump of the cross toolchain was given (OBJDUMP)")
endif()
set(work ${BUILD_DIR}/package-check)
file(REMOVE_RECURSE ${work})

function(run_step description)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${description} failed (${result}):\n${output}")
    endif()
endfunction()

# Unpacks a zip into a new, empty folder and checks that it holds the files named, and nothing else.
function(unpack_and_check zip folder)
    if(NOT EXISTS ${zip})
        message(FATAL_ERROR "CPack made no ${zip}")
    endif()
    file(MAKE_DIRECTORY ${folder})
    execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${zip} WORKING_DIRECTORY ${folder} RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "Unpacking ${zip} failed (${result})")
    endif()
    file(GLOB_RECURSE held LIST_DIRECTORIES false RELATIVE ${folder} ${folder}/*)
    list(SORT held)
    set(expected ${ARGN})
    list(SORT expected)
    if(NOT held STREQUAL expected)
        message(FATAL_ERROR "${zip} holds\n  ${held}\ninstead of\n  ${expected}")
    endif()
endfunction()

# Fails when a program needs a DLL of the compiler's (libstdc++-6, libgcc_s_dw2-1, libwinpthread-1: every MinGW DLL
# is named lib*), which a machine without MinGW lacks.
function(check_imports program)
    execute_process(COMMAND ${OBJDUMP} -p ${program} RESULT_VARIABLE result OUTPUT_VARIABLE headers)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${OBJDUMP} could not read ${program} (${result})")
    endif()
    string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${headers}")
    if(NOT imports)
        message(FATAL_ERROR "${program} shows no imported DLL at all")
    endif()
    foreach(import ${imports})
        if(import MATCHES "DLL Name: [Ll][Ii][Bb]")
            message(FATAL_ERROR "${program} needs a DLL of MinGW's: ${import}")
        endif()
    endforeach()
endfunction()

run_step("Making the zips" ${CMAKE_CPACK_COMMAND} --config ${BUILD_DIR}/CPackConfig.cmake -B ${work}/packages)

unpack_and_check(${work}/packages/VaraZurured-${VERSION}-win32.zip ${work}/program
                 "Vara Zurured.exe" README.md LICENSE)
check_imports("${work}/program/Vara Zurured.exe")

set(package_folder lib/cmake/VaraZururedRuntime)
set(example_folder share/VaraZururedRuntime/examples/hello)
set(tutorial_folder share/VaraZururedRuntime/examples/tutorial)
set(doc_folder share/doc/VaraZururedRuntime)
unpack_and_check(${work}/packages/VaraZururedRuntime-${VERSION}-win32.zip ${work}/runtime
                 include/VaraZurured/runtime_types.h include/VaraZurured/runtime_core.h
                 include/VaraZurured/runtime_dialogs.h include/VaraZurured/runtime_windows.h
                 lib/libvz_core.a lib/libvz_dialogs.a lib/libvz_windows.a
                 ${package_folder}/VaraZururedRuntimeConfig.cmake ${package_folder}/VaraZururedRuntimeConfigVersion.cmake
                 ${package_folder}/VaraZururedRuntimeTargets.cmake
                 ${package_folder}/VaraZururedRuntimeTargets-release.cmake ${package_folder}/mingw-i686.cmake
                 ${example_folder}/CMakeLists.txt ${example_folder}/hello.cpp
                 ${tutorial_folder}/CMakeLists.txt ${tutorial_folder}/step1_frame.cpp ${tutorial_folder}/step2_text.cpp
                 ${tutorial_folder}/step3_numbers.cpp
                 ${doc_folder}/LICENSE ${doc_folder}/runtime.md ${doc_folder}/tutorial.md ${doc_folder}/reference.md)

# The smallest program, configured as its CMakeLists.txt tells a programmer to; the package registries stay out,
# so only the unpacked folder can answer find_package.
run_step("Configuring the smallest program from the runtime's zip"
         ${CMAKE_COMMAND} -S ${work}/runtime/${example_folder} -B ${work}/hello
         -DCMAKE_TOOLCHAIN_FILE=${work}/runtime/${package_folder}/mingw-i686.cmake
         -DCMAKE_PREFIX_PATH=${work}/runtime -DCMAKE_BUILD_TYPE=Release
         -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF -DCMAKE_FIND_USE_SYSTEM_PACKAGE_REGISTRY=OFF)
file(STRINGS ${work}/hello/CMakeCache.txt found_line REGEX "^VaraZururedRuntime_DIR:")
string(REGEX REPLACE "^[^=]*=" "" found_folder "${found_line}")
if(NOT found_folder STREQUAL "${work}/runtime/${package_folder}")
    message(FATAL_ERROR "The runtime was found elsewhere than in the unpacked zip: ${found_folder}")
endif()
run_step("Building the smallest program" ${CMAKE_COMMAND} --build ${work}/hello)
if(NOT EXISTS ${work}/hello/hello.exe)
    message(FATAL_ERROR "No hello.exe was built")
endif()
check_imports(${work}/hello/hello.exe)
message(STATUS "Built ${work}/hello/hello.exe from ${work}/packages/VaraZururedRuntime-${VERSION}-win32.zip alone")

# The tutorial's programs, built the way the tutorial tells a programmer to, from the zip alone.
run_step("Configuring the tutorial from the runtime's zip"
         ${CMAKE_COMMAND} -S ${work}/runtime/${tutorial_folder} -B ${work}/tutorial
         -DCMAKE_TOOLCHAIN_FILE=${work}/runtime/${package_folder}/mingw-i686.cmake
         -DCMAKE_PREFIX_PATH=${work}/runtime -DCMAKE_BUILD_TYPE=Release
         -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF -DCMAKE_FIND_USE_SYSTEM_PACKAGE_REGISTRY=OFF)
run_step("Building the tutorial" ${CMAKE_COMMAND} --build ${work}/tutorial)
foreach(step frame text numbers)
    if(NOT EXISTS ${work}/tutorial/tutorial_${step}.exe)
        message(FATAL_ERROR "No tutorial_${step}.exe was built")
    endif()
    check_imports(${work}/tutorial/tutorial_${step}.exe)
endforeach()
message(STATUS "Built the tutorial's programs in ${work}/tutorial from the runtime's zip alone")
