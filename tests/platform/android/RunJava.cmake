# Runs one Java program and checks its outcome. Called by CTest with:
#   JAVA, LIBRARY_PATH, CLASSPATH, MAIN, ARGS (list), PRELOAD (may be empty),
#   EXPECT (list of texts the output must contain).
# Fails on a non-zero exit and on any complaint of -Xcheck:jni.
set(env_args)
if(PRELOAD)
  # The JVM handles SIGSEGV itself and never frees everything at exit.
  list(APPEND env_args "LD_PRELOAD=${PRELOAD}"
    "ASAN_OPTIONS=detect_leaks=0:handle_segv=0:allow_user_segv_handler=1")
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env ${env_args}
    ${JAVA} -Xcheck:jni -Djava.library.path=${LIBRARY_PATH} -cp ${CLASSPATH} ${MAIN} ${ARGS}
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output
  TIMEOUT 120)
message("${output}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${MAIN} ${ARGS} exited with ${result}")
endif()
if(output MATCHES "WARNING in native method|FATAL ERROR in native method")
  message(FATAL_ERROR "-Xcheck:jni reported misuse of JNI")
endif()
foreach(text IN LISTS EXPECT)
  string(FIND "${output}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "missing from the output: ${text}")
  endif()
endforeach()
