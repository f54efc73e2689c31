# The runtime as a package: `cmake --install` puts the public headers, the static libraries and a package
# configuration with its version file under the prefix; another project then writes
#   find_package(VaraZururedRuntime 1.0 REQUIRED)
#   target_link_libraries(program PRIVATE VaraZurured::windows)   # or ::dialogs, ::core
# The same namespaced names work inside this tree, so the examples and the gallery build exactly as outside
# programs do.
include(CMakePackageConfigHelpers)
include(GNUInstallDirs)

set(runtime_targets vz_types vz_core vz_dialogs vz_windows)
foreach(target types core dialogs windows)
    set_target_properties(vz_${target} PROPERTIES EXPORT_NAME ${target})
    add_library(VaraZurured::${target} ALIAS vz_${target})
endforeach()

install(TARGETS ${runtime_targets} EXPORT VaraZururedRuntimeTargets ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(FILES ${PROJECT_SOURCE_DIR}/include/runtime_types.h
              ${PROJECT_SOURCE_DIR}/runtime/core/include/runtime_core.h
              ${PROJECT_SOURCE_DIR}/runtime/dialogs/include/runtime_dialogs.h
              ${PROJECT_SOURCE_DIR}/runtime/windows/include/runtime_windows.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

set(package_folder ${CMAKE_INSTALL_LIBDIR}/cmake/VaraZururedRuntime)
install(EXPORT VaraZururedRuntimeTargets NAMESPACE VaraZurured:: DESTINATION ${package_folder})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/VaraZururedRuntimeConfig.cmake.in
                              ${CMAKE_BINARY_DIR}/VaraZururedRuntimeConfig.cmake INSTALL_DESTINATION ${package_folder})
write_basic_package_version_file(${CMAKE_BINARY_DIR}/VaraZururedRuntimeConfigVersion.cmake
                                 VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/VaraZururedRuntimeConfig.cmake
              ${CMAKE_BINARY_DIR}/VaraZururedRuntimeConfigVersion.cmake
        DESTINATION ${package_folder})
