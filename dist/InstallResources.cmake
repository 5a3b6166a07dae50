# Run when installing: copies the files the program reads beside its executable in the
# build folder (QN_BUILD_DIR) to <prefix>/QN_RESOURCE_DEST. Taken as they are found then:
# the pictures, texts and pages at the top, and the folders below. Never the build's own
# files, cfg.ini or a database someone made there.
set(dest "${CMAKE_INSTALL_PREFIX}/${QN_RESOURCE_DEST}")

set(patterns "")
foreach(ext jpg jpeg png gif bmp txt htm html css fr3)
  list(APPEND patterns "${QN_BUILD_DIR}/*.${ext}")
endforeach()
file(GLOB files LIST_DIRECTORIES false ${patterns})
list(FILTER files EXCLUDE REGEX "/(CMakeCache|install_manifest[^/]*)\\.txt$")
if(files)
  file(INSTALL DESTINATION "${dest}" TYPE FILE FILES ${files})
endif()

# a: desktop pictures; help: the manual; db: schema, demo data and the empty database;
# reports: report templates.
foreach(dir a help db reports)
  if(IS_DIRECTORY "${QN_BUILD_DIR}/${dir}")
    file(INSTALL DESTINATION "${dest}" TYPE DIRECTORY FILES "${QN_BUILD_DIR}/${dir}"
         PATTERN "*.new" EXCLUDE PATTERN "*.part" EXCLUDE)
  endif()
endforeach()
