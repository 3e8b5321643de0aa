# cmake -DQUELLE=<folder> -DZIEL=<folder> -P CopyMissingFiles.cmake
# Copies every file of QUELLE into ZIEL that ZIEL does not hold yet, so that a file the user
# changed there (a variant saved from the program) survives the next build.
file(GLOB dateien RELATIVE "${QUELLE}" "${QUELLE}/*")
file(MAKE_DIRECTORY "${ZIEL}")
foreach(datei IN LISTS dateien)
  if(NOT IS_DIRECTORY "${QUELLE}/${datei}" AND NOT EXISTS "${ZIEL}/${datei}")
    file(COPY "${QUELLE}/${datei}" DESTINATION "${ZIEL}")
  endif()
endforeach()
