# Installation: the shared and the static library, the public headers, a CMake package and
# pkg-config files. find_package(dadaridoza) gives dadaridoza::dadaridoza (the shared library,
# which a host links without any of the libraries it uses itself), with the component static
# dadaridoza::dadaridoza_static, and with the component frontend (when it was built)
# dadaridoza::frontend, and with both dadaridoza::frontend_static. pkg-config knows dadaridoza
# (shared), dadaridoza-static (the archive) and dadaridoza-frontend. Every package file
# locates the install relative to itself, so an install moved with --prefix still works.
include(CMakePackageConfigHelpers)

# The shared and the static library are exported apart: the package loads the static target
# (and looks up the libraries it needs) only for a host that asks for it.
install(TARGETS VandrelDADariDoza EXPORT dadaridozaTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS dadaridoza EXPORT dadaridozaStaticTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
# The front end's header goes with the front end (frontend/).
install(DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/include/dadaridoza
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
  FILES_MATCHING PATTERN "*.h" PATTERN "frontend" EXCLUDE)

set(DADARIDOZA_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/dadaridoza)
install(EXPORT dadaridozaTargets NAMESPACE dadaridoza:: DESTINATION ${DADARIDOZA_CMAKE_DIR})
install(EXPORT dadaridozaStaticTargets NAMESPACE dadaridoza:: DESTINATION ${DADARIDOZA_CMAKE_DIR})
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
foreach(pc dadaridoza dadaridoza-static)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/${pc}.pc.in ${CMAKE_CURRENT_BINARY_DIR}/${pc}.pc @ONLY)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${pc}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endforeach()
