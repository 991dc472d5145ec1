# What `cmake --install` lays out for a desktop (prefix and DESTDIR honoured):
# the program, its xscreensaver display mode, the settings dialog's and the
# screensaver's desktop entries, the manual page, the package documents and,
# when the folder is there, the help page.
include(GNUInstallDirs)

set(VELMORA_DATA_DIR ${CMAKE_SOURCE_DIR}/data)

install(TARGETS velmora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The display mode is a relative link to the program, made here and
# installed as a link, so that it survives a move of the prefix.
set(velmora_hack_dir ${CMAKE_INSTALL_LIBEXECDIR}/xscreensaver)
file(RELATIVE_PATH velmora_hack_target /prefix/${velmora_hack_dir} /prefix/${CMAKE_INSTALL_BINDIR}/velmora)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/install)
file(CREATE_LINK ${velmora_hack_target} ${CMAKE_BINARY_DIR}/install/velmora SYMBOLIC)
install(FILES ${CMAKE_BINARY_DIR}/install/velmora DESTINATION ${velmora_hack_dir})

install(FILES ${VELMORA_DATA_DIR}/velmora.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/xscreensaver/config)
install(FILES ${VELMORA_DATA_DIR}/velmora.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications/screensavers)
install(FILES ${VELMORA_DATA_DIR}/velmora-settings.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# Manual pages and the changelog go compressed, as Debian wants them.
find_program(GZIP_PROGRAM gzip REQUIRED)
foreach(name velmora.6 changelog)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/install/${name}.gz
    COMMAND ${GZIP_PROGRAM} -9n -c ${VELMORA_DATA_DIR}/${name} > ${CMAKE_BINARY_DIR}/install/${name}.gz
    DEPENDS ${VELMORA_DATA_DIR}/${name} VERBATIM)
endforeach()
add_custom_target(velmora_compressed_docs ALL
  DEPENDS ${CMAKE_BINARY_DIR}/install/velmora.6.gz ${CMAKE_BINARY_DIR}/install/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/install/velmora.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${VELMORA_DATA_DIR}/copyright ${CMAKE_BINARY_DIR}/install/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The help page is written separately; it is installed once it is there.
if(EXISTS ${CMAKE_SOURCE_DIR}/Quilldoc)
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/Quilldoc DESTINATION ${CMAKE_INSTALL_DATADIR}/velmora)
endif()
