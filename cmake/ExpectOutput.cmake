# cmake -DEXPECT=REGEX -P ExpectOutput.cmake PROGRAM ARGS...
# Runs the program and passes only when it exits 0 and its output (standard
# output and error together) matches REGEX. CTest's PASS_REGULAR_EXPRESSION
# alone takes a matching line in place of the exit status, so a program that
# prints the line and then reports a fault would pass.
set(command)
set(after_script FALSE)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE 1 ${last})
  if(after_script)
    string(REPLACE ";" "\\;" argument "${CMAKE_ARGV${i}}") # one argument, semicolons and all
    list(APPEND command "${argument}")
  elseif(CMAKE_ARGV${i} STREQUAL "-P")
    math(EXPR script_index "${i} + 1")
  elseif(DEFINED script_index AND i EQUAL script_index)
    set(after_script TRUE)
  endif()
endforeach()
if(NOT command)
  message(FATAL_ERROR "ExpectOutput.cmake: no program to run")
endif()
execute_process(COMMAND ${command} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output
  ECHO_OUTPUT_VARIABLE ECHO_ERROR_VARIABLE)
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "the program exited with ${status}")
endif()
if(NOT output MATCHES "${EXPECT}")
  message(FATAL_ERROR "the output has no line matching: ${EXPECT}")
endif()
