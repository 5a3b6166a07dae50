# Installation with the usual layout and the Debian package.
#
#   <prefix>/bin/qnlxgl, qnlxgl-db
#   <prefix>/share/qnlxgl/            the files a portable program finds beside itself:
#                                     pictures, texts, help pages, db/ (schema, demo data,
#                                     the empty database a new user starts with)
#   <prefix>/share/applications/, share/metainfo/, share/icons/hicolor/
#
# The program tells an installed copy from a portable one by share/qnlxgl beside bin
# (AppPaths), so the two folders keep the same relation here as in the compiled-in path.

set(QN_APP_ID example.lanyue.qnlxgl)
set(QN_DIST_DIR ${CMAKE_SOURCE_DIR}/dist)
set(QN_RESOURCE_DEST ${CMAKE_INSTALL_DATADIR}/qnlxgl)

# The empty agency database: the schema with its shipped rows, no demo data.
set(QN_EMPTY_DB ${CMAKE_BINARY_DIR}/db/empty.mdb)
add_custom_command(OUTPUT ${QN_EMPTY_DB}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${QN_EMPTY_DB}.new
  COMMAND qnlxgl-db --sqlite ${QN_EMPTY_DB}.new create > /dev/null
  COMMAND ${CMAKE_COMMAND} -E rename ${QN_EMPTY_DB}.new ${QN_EMPTY_DB}
  DEPENDS qnlxgl-db ${CMAKE_SOURCE_DIR}/db/schema-sqlite.sql
  COMMENT "Making the empty database db/empty.mdb")
add_custom_target(qnlxgl_empty_db ALL DEPENDS ${QN_EMPTY_DB})

# Icons: the hand-drawn SVG and PNGs drawn from it at build time.
set(QN_ICON_SVG ${QN_DIST_DIR}/${QN_APP_ID}.svg)
set(QN_ICON_SIZES 16 24 32 48 64 128 256)
find_program(RSVG_CONVERT rsvg-convert)
if(RSVG_CONVERT)
  set(QN_ICON_PNGS "")
  foreach(size ${QN_ICON_SIZES})
    set(dir ${CMAKE_BINARY_DIR}/icons/hicolor/${size}x${size}/apps)
    add_custom_command(OUTPUT ${dir}/${QN_APP_ID}.png
      COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
      COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${dir}/${QN_APP_ID}.png ${QN_ICON_SVG}
      DEPENDS ${QN_ICON_SVG})
    list(APPEND QN_ICON_PNGS ${dir}/${QN_APP_ID}.png)
  endforeach()
  add_custom_target(qnlxgl_icons ALL DEPENDS ${QN_ICON_PNGS})
  install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
else()
  message(WARNING "rsvg-convert (Debian librsvg2-bin) is missing: only the SVG icon is installed")
endif()
install(FILES ${QN_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

if(TARGET qnlxgl)
  # The name of the desktop entry and of the icons, for the program's windows.
  target_compile_definitions(qnlxgl PRIVATE QN_APP_ID="${QN_APP_ID}")
  install(TARGETS qnlxgl RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(TARGETS qnlxgl-db RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${QN_DIST_DIR}/${QN_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${QN_DIST_DIR}/${QN_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The read-only files are taken from the build folder when installing, whatever parts of
# the build put there, so files made at build time come along without a list here.
install(CODE "set(QN_BUILD_DIR \"${CMAKE_BINARY_DIR}\")
set(QN_RESOURCE_DEST \"${QN_RESOURCE_DEST}\")")
install(SCRIPT ${QN_DIST_DIR}/InstallResources.cmake)

# The Debian package. The libraries it needs are read from the programs themselves
# (dpkg-shlibdeps); what they load at run time without linking is named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME qnlxgl)
set(CPACK_PACKAGE_VERSION 1.01.130119)
set(CPACK_PACKAGE_VENDOR "Lanyue")
set(CPACK_PACKAGE_CONTACT "Lanyue <support@lanyue.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Travel agency management system (澜岳旅行社管理系统)")
set(CPACK_PACKAGE_DESCRIPTION "Routes, tour groups, sign-ups, customers, partners, consultations, complaints,
employees, timetables and service directories of a travel agency, with operators
and rights, reports and administration. The data lives in an SQLite file or on a
PostgreSQL server. Includes qnlxgl-db, the tool that makes databases.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.lanyue.example/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The X11/Wayland platform plugins and a font with Chinese characters.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n, fonts-wqy-microhei | fonts-noto-cjk | fonts-wqy-zenhei")
# Opening exported files, web and mail addresses on the desktop; pg_dump and pg_restore
# for backing up and restoring a database on a PostgreSQL server.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, postgresql-client")
include(CPack)
