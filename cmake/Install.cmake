# Installation: the shared and the static library, the public headers, a CMake package
# (find_package(dadaridoza) -> dadaridoza::dadaridoza, the shared library) and a pkg-config
# file. Both package files locate the install relative to themselves, so an install moved
# with --prefix still works.
include(CMakePackageConfigHelpers)

install(TARGETS VandrelDADariDoza EXPORT dadaridozaTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
# The static archive is for pkg-config's --static users; its dependencies are listed there.
install(FILES $<TARGET_FILE:dadaridoza> DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/include/dadaridoza
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
  FILES_MATCHING PATTERN "*.h")

set(DADARIDOZA_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/dadaridoza)
install(EXPORT dadaridozaTargets NAMESPACE dadaridoza:: DESTINATION ${DADARIDOZA_CMAKE_DIR})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/dadaridozaConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/dadaridozaConfig.cmake
  INSTALL_DESTINATION ${DADARIDOZA_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/dadaridozaConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/dadaridozaConfig.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/dadaridozaConfigVersion.cmake
  DESTINATION ${DADARIDOZA_CMAKE_DIR})

file(RELATIVE_PATH DADARIDOZA_PC_TO_PREFIX
  ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
configure_file(${CMAKE_CURRENT_LIST_DIR}/dadaridoza.pc.in
  ${CMAKE_CURRENT_BINARY_DIR}/dadaridoza.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/dadaridoza.pc
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
