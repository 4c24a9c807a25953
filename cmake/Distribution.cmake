# What Domora ships, laid out as an installation: the build folder gets share/domora as an
# installed tree has it (so programs run from the build find their fonts and data the same way),
# `cmake --install` installs it with the programs, and the target `dist` lays the whole tree
# into build/dist. The list of the installed files (share/domora/manifest.txt) is what the
# installer copies.

set(DOMORA_SHARE ${CMAKE_BINARY_DIR}/share/domora)
set(DOMORA_DIST_FILES "")
# Relative paths of the tree's files, in the order the installer copies them.
macro(domora_dist_file path)
  list(APPEND DOMORA_DIST_FILES ${path})
endmacro()

# The programs first, then the user's README.
set(DOMORA_DIST_PROGRAMS domora-cli)
if(DOMORA_GUI)
  list(APPEND DOMORA_DIST_PROGRAMS domora domora-install)
endif()
foreach(program ${DOMORA_DIST_PROGRAMS})
  domora_dist_file(bin/${program})
endforeach()
domora_dist_file(share/doc/domora/Liesmich.txt)

# The libraries the program loads at run time.
foreach(library zentel dmr_data domora_pdf domora_print)
  if(TARGET ${library})
    install(TARGETS ${library} LIBRARY DESTINATION lib)
    domora_dist_file(lib/lib${library}.so)
  endif()
endforeach()

# Fonts into the build folder's share/domora.
file(GLOB DOMORA_FONT_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/fonts/*.bdf)
set(shared_fonts "")
foreach(font ${DOMORA_FONT_FILES} ${PROJECT_SOURCE_DIR}/fonts/LICENSE-DejaVu)
  get_filename_component(name ${font} NAME)
  add_custom_command(OUTPUT ${DOMORA_SHARE}/fonts/${name}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${font} ${DOMORA_SHARE}/fonts/${name}
    DEPENDS ${font} VERBATIM)
  list(APPEND shared_fonts ${DOMORA_SHARE}/fonts/${name})
  domora_dist_file(share/domora/fonts/${name})
endforeach()
add_custom_target(domora_shared_fonts ALL DEPENDS ${shared_fonts})

# Data: the INI file of a first installation, the regional prices and the lenders' conditions,
# the program's icon and the sample plan "Beispielplan" as 1.dmr (made from its JSON by the
# command-line tool).
set(shared_data "")
foreach(pair "data/domora.ini|data/domora.ini" "data/DARODO.DAT|data/DARODO.DAT"
             "data/dmr_db.dat|data/dmr_db.dat" "src/gui/shell/icons/app.svg|icons/domora.svg"
             "data/modem.lst|data/modem.lst" "data/btx_konf.DAT|data/btx_konf.DAT")
  string(REPLACE "|" ";" pair ${pair})
  list(GET pair 0 from)
  list(GET pair 1 to)
  add_custom_command(OUTPUT ${DOMORA_SHARE}/${to}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/${from} ${DOMORA_SHARE}/${to}
    DEPENDS ${PROJECT_SOURCE_DIR}/${from} VERBATIM)
  list(APPEND shared_data ${DOMORA_SHARE}/${to})
  domora_dist_file(share/domora/${to})
endforeach()
add_custom_command(OUTPUT ${DOMORA_SHARE}/data/1.dmr
  COMMAND ${CMAKE_COMMAND} -E make_directory ${DOMORA_SHARE}/data
  COMMAND domora-cli plan create ${PROJECT_SOURCE_DIR}/data/sample-plan.json ${DOMORA_SHARE}/data/1.dmr
  DEPENDS domora-cli ${PROJECT_SOURCE_DIR}/data/sample-plan.json VERBATIM)
list(APPEND shared_data ${DOMORA_SHARE}/data/1.dmr)
domora_dist_file(share/domora/data/1.dmr)
add_custom_target(domora_shared_data ALL DEPENDS ${shared_data})


install(TARGETS ${DOMORA_DIST_PROGRAMS} RUNTIME DESTINATION bin)
install(DIRECTORY ${DOMORA_SHARE}/fonts ${DOMORA_SHARE}/data ${DOMORA_SHARE}/icons
  DESTINATION share/domora)
install(FILES ${PROJECT_SOURCE_DIR}/data/Liesmich.txt DESTINATION share/doc/domora)

list(APPEND DOMORA_DIST_FILES share/domora/manifest.txt)
list(JOIN DOMORA_DIST_FILES "\n" manifest)
file(WRITE ${CMAKE_BINARY_DIR}/manifest.txt.new "${manifest}\n")
configure_file(${CMAKE_BINARY_DIR}/manifest.txt.new ${DOMORA_SHARE}/manifest.txt COPYONLY)
install(FILES ${DOMORA_SHARE}/manifest.txt DESTINATION share/domora)

add_custom_target(dist
  COMMAND ${CMAKE_COMMAND} --install ${CMAKE_BINARY_DIR} --prefix ${CMAKE_BINARY_DIR}/dist
  DEPENDS ${DOMORA_DIST_PROGRAMS} domora_shared_fonts domora_shared_data
  COMMENT "Laying the distribution into ${CMAKE_BINARY_DIR}/dist" VERBATIM)
