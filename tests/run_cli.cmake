# Runs tavrinel-cli with ARGS (a ;-list) in the folder DATA and checks its exit status against
# RC and, when EXPECTED names a file, its standard output against that file; when
# EXPECTED_ERR names one, its standard error against that file.
separate_arguments(args UNIX_COMMAND "${ARGS}")
execute_process(COMMAND ${CLI} ${args} WORKING_DIRECTORY ${DATA}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL RC)
  message(FATAL_ERROR "exit status ${rc}, expected ${RC}\n${err}")
endif()
if(EXPECTED)
  file(READ ${DATA}/${EXPECTED} expected)
  if(NOT out STREQUAL expected)
    message(FATAL_ERROR "output differs:\n${out}\nexpected:\n${expected}")
  endif()
endif()
if(EXPECTED_ERR)
  file(READ ${DATA}/${EXPECTED_ERR} expected_err)
  if(NOT err STREQUAL expected_err)
    message(FATAL_ERROR "error output differs:\n${err}\nexpected:\n${expected_err}")
  endif()
endif()
