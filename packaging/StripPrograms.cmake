# Run by cpack after the install into its staging folder: strips the programs as
# Debian's dh_strip does, the symbols and debugging sections and also the compiler's
# .comment and .note sections, which an installed program has no use for.
file(GLOB_RECURSE programs LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/lib/fatigue-labs/*")
foreach(program ${programs})
  get_filename_component(name ${program} NAME)
  if(IS_SYMLINK ${program} OR NOT name MATCHES "^fatigue-labs(-batch)?$")
    continue()
  endif()
  execute_process(COMMAND ${CPACK_FATIGUE_STRIP} --remove-section=.comment --remove-section=.note ${program}
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "could not strip ${program}")
  endif()
endforeach()
