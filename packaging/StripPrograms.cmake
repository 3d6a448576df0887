# Run by cpack after the install into its staging folder: strips the programs and
# the modules they load as Debian's dh_strip does, the symbols and debugging sections
# and also the compiler's .comment and .note sections, which installed files have no
# use for; a module also loses the symbols no one links against.
file(GLOB_RECURSE files LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/lib/fatigue-labs/*")
foreach(file ${files})
  get_filename_component(name ${file} NAME)
  if(IS_SYMLINK ${file})
    continue()
  elseif(name MATCHES "^fatigue-labs(-batch)?$")
    set(options)
  elseif(name MATCHES "\\.so$")
    set(options --strip-unneeded)
  else()
    continue()
  endif()
  execute_process(COMMAND ${CPACK_FATIGUE_STRIP} --remove-section=.comment --remove-section=.note ${options} ${file}
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "could not strip ${file}")
  endif()
endforeach()
