# The release: CPack makes two zips, one per install component (`./vz package`, or `cpack` in the build tree):
#   VaraZurured-<version>-win32.zip         component "program": Vara Zurured.exe, README.md, LICENSE
#   VaraZururedRuntime-<version>-win32.zip  component "runtime": everything cmake/runtime_package.cmake installs
# Their files stand at the top of each zip (unpack into a folder of its own); the zips land in packages/ of the
# build tree.
# The program's files are left out of a plain `cmake --install`, which installs the runtime alone: an installed
# runtime's prefix gets no program, README or LICENSE at its top.
install(TARGETS VaraZurured RUNTIME DESTINATION . COMPONENT program EXCLUDE_FROM_ALL)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . COMPONENT program
        EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME VaraZurured)
set(CPACK_PACKAGE_VENDOR "the Vara Zurured developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Finds and deletes the files a compiler leaves behind; its Win32 runtime")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL program runtime)
set(CPACK_ARCHIVE_PROGRAM_FILE_NAME VaraZurured-${PROJECT_VERSION}-win32)
set(CPACK_ARCHIVE_RUNTIME_FILE_NAME VaraZururedRuntime-${PROJECT_VERSION}-win32)
include(CPack)
