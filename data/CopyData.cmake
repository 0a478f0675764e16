# Copies data/cfgfiles and data/aifiles into the start directory; run at every build.
foreach(folder cfgfiles aifiles)
  file(MAKE_DIRECTORY "${TARGET}/${folder}")
  if(EXISTS "${SOURCE}/${folder}")
    file(COPY "${SOURCE}/${folder}/" DESTINATION "${TARGET}/${folder}")
  endif()
endforeach()
