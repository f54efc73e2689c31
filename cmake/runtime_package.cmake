# The runtime as a package: `cmake --install` puts under the prefix
#   include/VaraZurured/                      the public headers (the targets point there)
#   lib/                                      the static libraries
#   lib/cmake/VaraZururedRuntime/             the package configuration, its version file and the cross toolchain
#   share/VaraZururedRuntime/examples/hello/     the smallest program's sources
#   share/VaraZururedRuntime/examples/tutorial/  the tutorial's programs, one per step
#   share/doc/VaraZururedRuntime/                the licence, the guide, the tutorial and the reference
# Another project then writes
#   find_package(VaraZururedRuntime 1.0 REQUIRED)
#   target_link_libraries(program PRIVATE VaraZurured::windows)   # or ::dialogs, ::core
# The same namespaced names work inside this tree, so the examples and the gallery build exactly as outside
# programs do. Everything here belongs to the install component "runtime", the runtime's zip.
include(CMakePackageConfigHelpers)
include(GNUInstallDirs)

set(runtime_targets vz_types vz_core vz_dialogs vz_windows)
foreach(target types core dialogs windows)
    set_target_properties(vz_${target} PROPERTIES EXPORT_NAME ${target})
    add_library(VaraZurured::${target} ALIAS vz_${target})
endforeach()

# Every program on the runtime is one self-contained file: the C++ library, libgcc and winpthread are linked in, so
# the program needs no DLL beyond those of Windows itself. The runtime is C++ built by this MinGW-w64 compiler;
# linked the compiler's default way, a program needs libstdc++-6.dll, libgcc_s_dw2-1.dll and libwinpthread-1.dll
# beside it, and without them it does not start at all (no window, no message). The link options travel with the
# core target, and so with every layer above it, so a program's find_package and target_link_libraries lines are
# all it needs.
target_link_options(vz_core INTERFACE -static -static-libgcc -static-libstdc++)

set(package_folder ${CMAKE_INSTALL_LIBDIR}/cmake/VaraZururedRuntime)
set(header_folder ${CMAKE_INSTALL_INCLUDEDIR}/VaraZurured)
install(TARGETS ${runtime_targets} EXPORT VaraZururedRuntimeTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime
        INCLUDES DESTINATION ${header_folder})
install(FILES ${PROJECT_SOURCE_DIR}/include/runtime_types.h
              ${PROJECT_SOURCE_DIR}/runtime/core/include/runtime_core.h
              ${PROJECT_SOURCE_DIR}/runtime/dialogs/include/runtime_dialogs.h
              ${PROJECT_SOURCE_DIR}/runtime/windows/include/runtime_windows.h
        DESTINATION ${header_folder} COMPONENT runtime)

install(EXPORT VaraZururedRuntimeTargets NAMESPACE VaraZurured:: DESTINATION ${package_folder} COMPONENT runtime)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/VaraZururedRuntimeConfig.cmake.in
                              ${CMAKE_BINARY_DIR}/VaraZururedRuntimeConfig.cmake INSTALL_DESTINATION ${package_folder})
write_basic_package_version_file(${CMAKE_BINARY_DIR}/VaraZururedRuntimeConfigVersion.cmake
                                 VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
# The cross toolchain goes with the package, so a program builds from the installed runtime alone.
install(FILES ${CMAKE_BINARY_DIR}/VaraZururedRuntimeConfig.cmake
              ${CMAKE_BINARY_DIR}/VaraZururedRuntimeConfigVersion.cmake
              ${PROJECT_SOURCE_DIR}/cmake/mingw-i686.cmake
        DESTINATION ${package_folder} COMPONENT runtime)

install(FILES ${PROJECT_SOURCE_DIR}/examples/hello/CMakeLists.txt ${PROJECT_SOURCE_DIR}/examples/hello/hello.cpp
        DESTINATION ${CMAKE_INSTALL_DATADIR}/VaraZururedRuntime/examples/hello COMPONENT runtime)
install(FILES ${PROJECT_SOURCE_DIR}/examples/tutorial/CMakeLists.txt
              ${PROJECT_SOURCE_DIR}/examples/tutorial/step1_frame.cpp
              ${PROJECT_SOURCE_DIR}/examples/tutorial/step2_text.cpp
              ${PROJECT_SOURCE_DIR}/examples/tutorial/step3_numbers.cpp
        DESTINATION ${CMAKE_INSTALL_DATADIR}/VaraZururedRuntime/examples/tutorial COMPONENT runtime)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/docs/runtime.md ${PROJECT_SOURCE_DIR}/docs/tutorial.md
              ${PROJECT_SOURCE_DIR}/docs/reference.md
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/VaraZururedRuntime COMPONENT runtime)
