# Run by CPack on the staged files before they are packed: the program loses its symbols
# and the .comment and .note sections (what lintian calls unneeded sections).
file(GLOB_RECURSE programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/games/fawncare"
                           "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/games/fawncare")
if(NOT programs)
  message(FATAL_ERROR "package: no staged games/fawncare under ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
foreach(program ${programs})
  if(NOT IS_SYMLINK "${program}")
    execute_process(COMMAND "${CPACK_FAWNCARE_STRIP}" --strip-all --remove-section=.comment --remove-section=.note
                            "${program}" RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "package: cannot strip ${program}")
    endif()
  endif()
endforeach()
