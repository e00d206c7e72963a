# What the scripts in this folder share. Each starts with an empty folder SCRATCH.

file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH})

# Runs a command in SCRATCH, and sets `status`, `out` and `err`.
macro(run)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${SCRATCH}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
endmacro()

macro(must_run)
  run(${ARGN})
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${ARGN} ended with ${status}:\n${out}${err}")
  endif()
endmacro()

function(expect_equal what actual expected)
  if(NOT actual STREQUAL expected)
    message(SEND_ERROR "${what} is '${actual}', not '${expected}'")
  endif()
endfunction()

function(expect_match what actual pattern)
  if(NOT actual MATCHES "${pattern}")
    message(SEND_ERROR "${what} does not match '${pattern}':\n${actual}")
  endif()
endfunction()
