# Install rules and the Debian package. Programs go to bin/, what they read at run time to
# share/ostrel/ (found from the binary's folder, so the tree can be moved), and the desktop entry,
# metainfo, icons and manual pages where the freedesktop and Debian layouts put them.
set(OSTREL_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
set(OSTREL_APP_ID com.ostrel.MyStay)

install(TARGETS ostrel-console ostrel-sample-service RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The schema, style sheets, pages and brand logos the core reads. The images only the Qt app draws
# are built into it.
install(DIRECTORY ${OSTREL_RESOURCES_DIR}/ DESTINATION ${OSTREL_INSTALL_DATADIR}
  PATTERN images EXCLUDE PATTERN *.pot EXCLUDE)

# The sample service's demo data and pictures, in the data folder's "sample-service" folder.
set(sample_data_dir ${CMAKE_SOURCE_DIR}/apps/sample-service/data)
install(FILES ${sample_data_dir}/demo.json DESTINATION ${OSTREL_INSTALL_DATADIR}/sample-service)
install(DIRECTORY ${sample_data_dir}/media DESTINATION ${OSTREL_INSTALL_DATADIR}/sample-service
  FILES_MATCHING PATTERN *.png)

if(TARGET ostrel-app)
  install(TARGETS ostrel-app RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${OSTREL_PACKAGING_DIR}/${OSTREL_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${OSTREL_PACKAGING_DIR}/${OSTREL_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES ${OSTREL_PACKAGING_DIR}/icons/scalable/${OSTREL_APP_ID}.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  foreach(side 48 64 128 256 512)
    install(FILES ${OSTREL_PACKAGING_DIR}/icons/${side}x${side}/${OSTREL_APP_ID}.png
      DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${side}x${side}/apps)
  endforeach()
  install(FILES ${OSTREL_PACKAGING_DIR}/screenshots/my-stay.png
    DESTINATION ${OSTREL_INSTALL_DATADIR}/screenshots)
endif()

# Manual pages written by help2man from each program's --help. Without help2man the build goes on
# without them (scripts/setup installs it).
find_program(OSTREL_HELP2MAN help2man)
find_program(OSTREL_GZIP gzip)
if(OSTREL_HELP2MAN AND OSTREL_GZIP)
  set(man_pages "")
  set(man_name_ostrel-console "the Ostrel My Stay app in a terminal")
  set(man_name_ostrel-sample-service "the hotel chain's JSON service with demo data, for demos and tests")
  set(man_name_ostrel-app "the Ostrel My Stay app for hotel guests")
  foreach(program ostrel-console ostrel-sample-service ostrel-app)
    if(NOT TARGET ${program})
      continue()
    endif()
    set(page ${CMAKE_BINARY_DIR}/man/${program}.1)
    add_custom_command(OUTPUT ${page}.gz
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
      COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
              ${OSTREL_HELP2MAN} --no-info --no-discard-stderr --version-string=${PROJECT_VERSION}
              "--name=${man_name_${program}}" --output=${page} $<TARGET_FILE:${program}>
      COMMAND ${OSTREL_GZIP} -9nf ${page}
      DEPENDS ${program}
      COMMENT "Writing the manual page of ${program}"
      VERBATIM)
    list(APPEND man_pages ${page}.gz)
  endforeach()
  add_custom_target(ostrel_man_pages ALL DEPENDS ${man_pages})
  install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

# What Debian asks every package to carry: its copyright and a compressed changelog.
set(changelog ${CMAKE_BINARY_DIR}/packaging/changelog.Debian.gz)
add_custom_command(OUTPUT ${changelog}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
  COMMAND ${CMAKE_COMMAND} -E copy ${OSTREL_PACKAGING_DIR}/debian/changelog ${CMAKE_BINARY_DIR}/packaging/changelog.Debian
  COMMAND gzip -9nf ${CMAKE_BINARY_DIR}/packaging/changelog.Debian
  DEPENDS ${OSTREL_PACKAGING_DIR}/debian/changelog
  VERBATIM)
add_custom_target(ostrel_package_changelog ALL DEPENDS ${changelog})
install(FILES ${OSTREL_PACKAGING_DIR}/debian/copyright ${changelog}
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/ostrel)

# One Debian package with all three programs. The shared libraries' packages come from dpkg-shlibdeps;
# the QML modules the window imports, the SVG image plugin and the font it is laid out for are
# loaded at run time, where dpkg-shlibdeps cannot see them, so they are named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ostrel)
set(CPACK_PACKAGE_VENDOR "Ostrel Hotels")
set(CPACK_PACKAGE_CONTACT "Ostrel My Stay developers <mystay@ostrel.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "hotel guest app: check-in, room key and stay services")
set(CPACK_PACKAGE_DESCRIPTION
  "Ostrel My Stay lets a guest of Ostrel hotels sign in, see their\n\
reservations, check in, open the room key, check out and ask for items,\n\
valet, luggage help and rides during the stay. The package holds the Qt\n\
Quick app (ostrel-app), the same app in a terminal (ostrel-console) and a\n\
sample service with demo data (ostrel-sample-service).")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://mystay.ostrel.example/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "qml6-module-qtquick, qml6-module-qtqml, qml6-module-qtqml-workerscript, libqt6svg6, fonts-liberation2")
# A Japanese face: the app speaks Japanese, and the usual desktop fonts have no kana or kanji.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, fonts-ipafont-gothic | fonts-noto-cjk")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
