# Runs tavrinel-cli with ARGS (a ;-list) in the folder DATA and checks its exit status against
# RC and, when EXPECTED names a file, its standard output against that file; when
# EXPECTED_ERR names one, its standard error against that file.
separate_arguments(args UNIX_COMMAND "${ARGS}")
execute_process(COMMAND ${CLI} ${args} WORKING_DIRECTORY ${DATA}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL RC)
  message(FATAL_ERROR "exit status ${rc}, expected ${RC}\n${err}")
endif()

# Compares a captured output with the file DATA/EXPECTED_FILE, when one is named.
function(check_output what actual expected_file)
  if(expected_file)
    file(READ ${DATA}/${expected_file} expected)
    if(NOT actual STREQUAL expected)
      message(FATAL_ERROR "${what} differs:\n${actual}\nexpected:\n${expected}")
    endif()
  endif()
endfunction()
check_output("output" "${out}" "${EXPECTED}")
check_output("error output" "${err}" "${EXPECTED_ERR}")
