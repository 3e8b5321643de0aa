# Assembles the installation source Setup-Files: the programs under their shipped names
# ("<name>.EX_", execute bits kept), the nesting library, HILFE, the program folders that
# exist beside the program, the installer's texts and the default program settings file.
#   -DZIEL=<folder>  -DPROGRAMME=<file>|<file>...  -DBIBLIOTHEK=<file>  -DHILFE=<folder>
#   -DPROGRAMMORDNER=<folder>  -DTEXTE=<folder>
string(REPLACE "|" ";" programme "${PROGRAMME}")
file(REMOVE_RECURSE "${ZIEL}")
file(MAKE_DIRECTORY "${ZIEL}")
foreach(programm IN LISTS programme)
  get_filename_component(name "${programm}" NAME)
  file(COPY "${programm}" DESTINATION "${ZIEL}")
  file(RENAME "${ZIEL}/${name}" "${ZIEL}/${name}.EX_")
endforeach()
file(COPY "${BIBLIOTHEK}" DESTINATION "${ZIEL}")
file(COPY "${HILFE}/" DESTINATION "${ZIEL}/HILFE")
foreach(ordner BEISPIELE VORLAGEN TEXTE)
  if(IS_DIRECTORY "${PROGRAMMORDNER}/${ordner}")
    file(COPY "${PROGRAMMORDNER}/${ordner}" DESTINATION "${ZIEL}")
  endif()
endforeach()
# The installer's texts and the program settings file with the program's defaults (the
# installer puts the chosen language into it).
file(GLOB texte "${TEXTE}/*.RTF")
file(COPY ${texte} "${TEXTE}/VELTOCAM.INI" DESTINATION "${ZIEL}")
